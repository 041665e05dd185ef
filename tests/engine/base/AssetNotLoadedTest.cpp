/*
 * Makes one loader after another fail and checks the log line it leaves. A table pairs each loader
 * with an asset root and the path its report must name; the loop sets the root, captures the log,
 * runs the loader and inspects the lines that isAssetNotLoadedLine recognises. Two further tests
 * mark the limits of that line: a font family name must not produce it, and its exact wording is
 * fixed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/ArmatureFileReader.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/particle/ParticleConfig.h"
#include "engine/particle/ParticleTexture.h"
#include "engine/platform/Stage.h"
#include "engine/render/Texture.h"
#include "engine/scene/Label.h"
#include "engine/text/Font.h"
#include "engine/ui/LayoutReader.h"

namespace eng {
namespace {

// Every loader reports an asset it could not find or read in the one recognisable line that
// names the file, whatever the kind of file.
class AssetNotLoadedTest : public ::testing::Test {
protected:
    // The asset root is a setting shared by the process, so it is remembered here and restored in
    // the destructor.
    AssetNotLoadedTest() : previousRoot_(FileUtils::getInstance().getAssetRoot()), stage_({640, 960}) {}
    ~AssetNotLoadedTest() override {
        ArmatureDataManager::getInstance().removeAll();
        ArmatureFileReader::getInstance().purge();
        FileUtils::getInstance().setAssetRoot(previousRoot_);
    }

    std::string previousRoot_;
    // Members are destroyed after the destructor body has run, so the armature data is cleared
    // while the stage still exists.
    Stage stage_;
};

TEST_F(AssetNotLoadedTest, EachLoaderReportsTheFileItCouldNotUse) {
    struct Case {
        const char* what;
        const char* root;  // under the test data
        std::string path;  // what the report names
        // Run only after the case's root is set and capturing has begun. The loader's result is
        // ignored, since the log is what counts.
        std::function<void()> load;
    };
    const Case cases[] = {
        {"picture", "assets", "nowhere/picture.png",
         [] { Image().initWithImageFile("nowhere/picture.png"); }},
        {"picture that is no picture", "assets", "not_a_picture.png",
         [] { Image().initWithImageFile("not_a_picture.png"); }},
        {"layout", "assets", "nowhere/layout.json",
         [] { ui::LayoutReader::widgetFromJsonFile("nowhere/layout.json"); }},
        {"armature file", "assets", "nowhere/body.ExportJson",
         [] { ArmatureFileReader::getInstance().read("nowhere/body.ExportJson"); }},
        {"bone picture", "armature", "pictures/nowhere.png",
         [] {
             // Two steps are needed: the armature file is registered first, and then an armature
             // is created from it. The report has to name the bone picture, not the ExportJson
             // file.
             ArmatureDataManager::getInstance().addArmatureFileInfo("missing_picture.ExportJson");
             Armature::create("missing_picture");
         }},
        {"particle file", "assets", "nowhere/snow.plist", [] { loadParticleConfig("nowhere/snow.plist"); }},
        {"particle texture", "assets", "nowhere/flake.png",
         [] { loadParticleTexture("nowhere/flake.png", "snow.plist"); }},
        {"particle texture that is no picture", "assets", "not_a_picture.png",
         [] { loadParticleTexture("not_a_picture.png", "snow.plist"); }},
        {"font file", "assets", "/nowhere/Missing.ttf", [] { Font::open("/nowhere/Missing.ttf"); }},
        {"font file a label names", "assets", "fonts/nowhere.ttf",
         [] { Label::createWithSystemFont("hello", "fonts/nowhere.ttf", 20); }},
        {"sound", "assets", "nowhere/ding.mp3",
         [] { AudioEngine::getInstance().playEffect("nowhere/ding.mp3"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FileUtils::getInstance().setAssetRoot(std::string(LUMARELLE_TEST_DATA_DIR) + "/" + c.root);
        // A new capture for each case keeps one loader's lines out of the next one's count.
        LogCapture capture;
        c.load();
        size_t reports = 0;
        for (const std::string& line : capture.lines()) {
            // Loaders may log other things as well; those lines are passed over.
            if (!isAssetNotLoadedLine(line)) continue;
            // Matches the end of the quoted path together with the quote and colon after it. For
            // nowhere/snow.plist, a report naming /data/nowhere/snow.plist also fits, but one
            // naming nowhere/snow.plist.bak does not.
            ++reports;
            // Some loaders name the file by its full path.
            EXPECT_NE(line.find(c.path + "\": "), std::string::npos) << line;
        }
        // A loader may report more than once, but each report has to pass the path check above.
        EXPECT_GE(reports, 1u);
    }
}

// A label may ask for a font by family name, which is no path into the assets. The log must still
// mention it, but in different words from those used for fonts/nowhere.ttf above.
TEST_F(AssetNotLoadedTest, AFontFamilyThatIsNoFileHereIsNoMissingAsset) {
    LogCapture capture;
    Label::createWithSystemFont("hello", "Rounded Comic", 20);
    for (const std::string& line : capture.lines()) EXPECT_FALSE(isAssetNotLoadedLine(line)) << line;
    EXPECT_TRUE(capture.contains("font: Rounded Comic is not a font file here"));
}

// Needs neither stage nor asset root, so it is a plain TEST.
TEST(AssetNotLoadedLineTest, TheReportNamesReaderPathAndReason) {
    LogCapture capture;
    logAssetNotLoaded("Image", "content/bg/home_bg.jpg", "no such file");
    // Guards the indexing below, which would be undefined on an empty list.
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0], "Image: cannot load asset \"content/bg/home_bg.jpg\": no such file");
    EXPECT_TRUE(isAssetNotLoadedLine(capture.lines()[0]));
    // Naming a picture and saying it was not found is not enough; the recogniser depends on the
    // wording that logAssetNotLoaded writes.
    EXPECT_FALSE(isAssetNotLoadedLine("Image: content/bg/home_bg.jpg not found"));
}

}  // namespace
}  // namespace eng
