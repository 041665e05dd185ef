#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "host/LogWatch.h"

namespace host {
namespace {

TEST(LogWatchTest, MissingFileLinesAreRecognisedInAnyCase) {
    struct Case {
        std::string line;
        bool missing;
    };
    const Case cases[] = {
        {"Sprite: image content/bath/tub.png not found", true},
        {"audio: sound file sound/x.mp3 Not Found", true},
        {"layout studio/ui/home.json: missing widget file", true},
        {"FileUtils: cannot open content/a.csv", true},
        {"reader: Can't open particle/snow.plist", true},
        {"==== HomeScene ====", false},
        {"lumarelle: seed 1", false},
        {"found it", false},
    };
    for (const Case& c : cases) EXPECT_EQ(LogWatch::reportsMissingAsset(c.line), c.missing) << c.line;
}

TEST(LogWatchTest, CountsTheMissingFileLinesItSees) {
    LogWatch watch;
    eng::log("texture %s not found", "a.png");
    eng::log("all good");
    eng::log("cannot open b.json");
    EXPECT_EQ(watch.missingAssetLines(), 2u);
}

}  // namespace
}  // namespace host
