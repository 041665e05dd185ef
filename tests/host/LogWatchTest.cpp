/*
 * Checks how LogWatch tells a loader's failure report from other log lines, first by passing text
 * to its static test, then by logging while a watch exists and reading its count.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "host/LogWatch.h"

namespace host {
namespace {

TEST(LogWatchTest, OnlyTheLoadersReportsCountAsMissingAssets) {
    struct Case {
        std::string line;
        bool missing;
    };
    // The accepted lines share the words "cannot load asset" after differing prefixes.
    const Case cases[] = {
        {"Image: cannot load asset \"content/bg/home_bg.jpg\": no such file", true},
        {"audio: cannot load asset \"sound/x.mp3\": no such sound file", true},
        // Words that merely sound like a missing file are not a loader's report.
        {"audio: cannot open the audio device (no device)", false},
        {"HomeScene: studio/ui/home.json has no image widget named molly", false},
        {"layout: missing widget", false},
        {"lumarelle: seed 1", false},
    };
    for (const Case& c : cases) EXPECT_EQ(LogWatch::reportsMissingAsset(c.line), c.missing) << c.line;
}

TEST(LogWatchTest, CountsTheReportsItSees) {
    // The watch is created before anything is logged, since it counts what it sees. Of the four
    // lines, the two from logAssetNotLoaded count; "not found" in plain text does not.
    LogWatch watch;
    eng::logAssetNotLoaded("Image", "a.png", "no such file");
    eng::log("all good");
    eng::log("texture b.png not found");
    eng::logAssetNotLoaded("CSVParse", "c.csv", "no such file or unreadable");
    EXPECT_EQ(watch.missingAssetLines(), 2u);
}

}  // namespace
}  // namespace host
