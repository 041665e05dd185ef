/*
 * Turns armature files into bone, display and movement data and checks both the result and the
 * log. Tests go through read, which loads a path below the asset root and caches what it parsed,
 * or through the static parse, which takes the text directly and uses the path for its messages.
 * Faults that spoil the file give null and a log line, while smaller ones are logged and repaired.
 * The reader and the file utilities are shared by the whole process, so the fixture restores the
 * asset root and empties the cache.
 */
#include <gtest/gtest.h>

#include "engine/armature/ArmatureFileReader.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace eng {
namespace {

class ArmatureFileReaderTest : public ::testing::Test {
protected:
    // The old root has to be saved before the body replaces it. The cache is purged because
    // entries are found by path, and one loaded under another root would be returned for the same
    // name.
    ArmatureFileReaderTest() : previousRoot(FileUtils::getInstance().getAssetRoot()) {
        FileUtils::getInstance().setAssetRoot(LUMARELLE_TEST_DATA_DIR "/armature");
        reader.purge();
    }
    ~ArmatureFileReaderTest() override {
        reader.purge();
        FileUtils::getInstance().setAssetRoot(previousRoot);
    }

    std::string previousRoot;
    ArmatureFileReader& reader = ArmatureFileReader::getInstance();
};

TEST_F(ArmatureFileReaderTest, ReadsBonesParentsFirstWithTheirDisplays) {
    const auto data = reader.read("two_bones.ExportJson");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->name, "two_bones");
    EXPECT_EQ(data->pictures.size(), 3u);
    // A parent must come before its children, whatever depends on it, so body is expected at index
    // 0 and arm at 1.
    ASSERT_EQ(data->bones.size(), 2u);

    const BoneData& body = *data->bones[0];
    EXPECT_EQ(body.name, "body");
    EXPECT_EQ(body.parentName, "");
    EXPECT_FLOAT_EQ(body.scaleX, 2);
    ASSERT_EQ(body.displays.size(), 1u);
    EXPECT_EQ(body.displays[0].name, "pictures/body.png");  // a display's name defaults to its picture

    const BoneData& arm = *data->bones[1];
    EXPECT_EQ(arm.parentName, "body");
    EXPECT_FLOAT_EQ(arm.rotation, 90);
    EXPECT_EQ(arm.z, 1);
    EXPECT_EQ(arm.displayIndex, 0);
    ASSERT_EQ(arm.displays.size(), 2u);
    EXPECT_EQ(arm.displays[1].name, "arm_alt");
    EXPECT_FLOAT_EQ(arm.displays[0].x, 10);
}

TEST_F(ArmatureFileReaderTest, DisplayOpacityIsRoundedAndKeptBetween0And255) {
    const auto data = reader.read("drink.ExportJson");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->bones[0]->displays[0].opacity, 255);
    const auto& displays = data->bones[1]->displays;
    ASSERT_EQ(displays.size(), 3u);
    EXPECT_EQ(displays[0].opacity, 0);
    EXPECT_EQ(displays[1].opacity, 128);
    EXPECT_EQ(displays[2].opacity, 255);
}

TEST_F(ArmatureFileReaderTest, ReadsMovementsWithTheFileFrameRateAsDefault) {
    const auto data = reader.read("two_bones.ExportJson");
    ASSERT_TRUE(data);
    ASSERT_EQ(data->movements.size(), 3u);
    const MovementData* wave = data->findMovement("wave");
    ASSERT_TRUE(wave);
    EXPECT_TRUE(wave->loop);
    EXPECT_EQ(wave->duration, 30);
    EXPECT_EQ(wave->blend, 0);
    EXPECT_FLOAT_EQ(wave->frameRate, 60);
    const MovementData* nod = data->findMovement("nod");
    ASSERT_TRUE(nod);
    EXPECT_FALSE(nod->loop);
    EXPECT_EQ(nod->blend, 10);
    EXPECT_FLOAT_EQ(nod->frameRate, 30);
    // An unknown name gives null, so callers have to check before they use the result.
    EXPECT_EQ(data->findMovement("missing"), nullptr);
}

TEST_F(ArmatureFileReaderTest, SamplesKeyFramesLinearlyAndHoldsTheEnds) {
    const auto data = reader.read("two_bones.ExportJson");
    ASSERT_TRUE(data);
    const MovementBoneData* body = data->findMovement("nod")->findBone("body");
    ASSERT_TRUE(body);
    struct Case {
        double frame;
        float x, y, opacity;
        // This is the index of the last key frame at or before the given frame, or 0 when the
        // frame lies before the first.
        size_t keyFrame;
    };
    // The key frames are at 0, 10 and 20. Frame 15 lies halfway between the last two, so x goes
    // from 10 to 5, y from 0 to -2 and opacity from 0 to 127.5. Frames -3 and 99 hold the first
    // and last pose instead of extrapolating.
    const Case cases[] = {{-3, 0, 0, 255, 0}, {0, 0, 0, 255, 0},      {5, 5, 0, 127.5f, 0},
                          {10, 10, 0, 0, 1},  {15, 5, -2, 127.5f, 1}, {20, 0, -4, 255, 2},
                          {99, 0, -4, 255, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        const BoneTween tween = body->sample(c.frame);
        EXPECT_FLOAT_EQ(tween.x, c.x);
        EXPECT_FLOAT_EQ(tween.y, c.y);
        EXPECT_FLOAT_EQ(tween.opacity, c.opacity);
        // The key frames of this track leave the scale at 1, the value that changes nothing.
        EXPECT_FLOAT_EQ(tween.scaleX, 1);
        EXPECT_EQ(body->keyFrameIndexAt(c.frame), c.keyFrame);
    }
    const MovementBoneData* arm = data->findMovement("nod")->findBone("arm");
    ASSERT_TRUE(arm);
    EXPECT_EQ(arm->frames[0].displayIndex, 1);
    // A key frame without a display index is kept apart from one that asks for display 0, so the
    // optional must stay empty here.
    EXPECT_FALSE(body->frames[0].displayIndex.has_value());
}

TEST_F(ArmatureFileReaderTest, MalformedTextGivesNullAndALogLineWithThePath) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    // The texts go from broken JSON through wrong structure, missing or repeated names and a
    // parent cycle, which has no parents-first order, to numbers out of range. A whole number such
    // as -2147483648 fits an int but still exceeds the limit of 1000000, and 1e300 is a valid
    // double but too large for a float.
    const Case cases[] = {
        {"{ not json", "malformed"},
        {"[1, 2]", "the armature is not an object"},
        {R"({"bones": []})", "the armature has no name"},
        {R"({"name": "a", "bones": {}})", "is not a list"},
        {R"({"name": "a", "bones": [{"x": 1}]})", "a bone has no name"},
        {R"({"name": "a", "bones": [{"name": "b", "x": "left"}]})", "malformed"},
        {R"({"name": "a", "bones": [{"name": "b"}, {"name": "b"}]})", "bone 'b' is given twice"},
        {R"({"name": "a", "bones": [{"name": "b", "parent": "c"}, {"name": "c", "parent": "b"}]})", "cycle"},
        {R"({"name": "a", "movements": [{"name": "m", "duration": -1}]})", "negative duration"},
        {R"({"name": "a", "movements": [{"name": "m", "frameRate": 0}]})", "frame rate"},
        {R"({"name": "a", "movements": [{"name": "m"}, {"name": "m"}]})", "movement 'm' is given twice"},
        {R"({"name": "a", "bones": [{"name": "b"}], "movements": [{"name": "m", "bones": {"b": 3}}]})",
         "no list of key frames"},
        {R"({"name": "a", "bones": [{"name": "b"}], "movements": [{"name": "m", "bones": {"b": [{"frame": 1e90}]}}]})",
         "\"frame\" is beyond 1000000 either way"},
        {R"({"name": "a", "bones": [{"name": "b"}], "movements": [{"name": "m", "bones": {"b": [{"frame": -2147483648}]}}]})",
         "\"frame\" is beyond"},
        {R"({"name": "a", "bones": [{"name": "b"}], "movements": [{"name": "m", "bones": {"b": [{"displayIndex": 1e12}]}}]})",
         "\"displayIndex\" is beyond"},
        {R"({"name": "a", "movements": [{"name": "m", "duration": 3e9}]})", "\"duration\" is beyond"},
        {R"({"name": "a", "movements": [{"name": "m", "blend": -1e20}]})", "\"blend\" is beyond"},
        {R"({"name": "a", "bones": [{"name": "b", "z": 1e10}]})", "\"z\" is beyond"},
        {R"({"name": "a", "bones": [{"name": "b", "x": 1e300}]})", "\"x\" is too large"},
        {R"({"name": "a", "frameRate": 1e200})", "\"frameRate\" is too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new capture for each case keeps a line logged by an earlier one from satisfying the
        // checks.
        LogCapture logs;
        EXPECT_EQ(ArmatureFileReader::parse(c.text, "broken.ExportJson"), nullptr);
        // The first log line is added to the failure message only if there is one, since indexing
        // an empty list is undefined.
        EXPECT_TRUE(logs.contains("broken.ExportJson")) << (logs.lines().empty() ? "" : logs.lines()[0]);
        EXPECT_TRUE(logs.contains(c.fragment)) << (logs.lines().empty() ? "" : logs.lines().back());
    }
}

TEST_F(ArmatureFileReaderTest, TweensBetweenKeyFramesAtTheEndsOfTheFrameRange) {
    const auto data = ArmatureFileReader::parse(R"({"name": "a", "bones": [{"name": "b"}],
        "movements": [{"name": "m", "duration": 10,
                       "bones": {"b": [{"frame": -1000000, "x": 0}, {"frame": 1000000, "x": 100}]}}]})",
                                                "wide.ExportJson");
    ASSERT_NE(data, nullptr);
    const MovementBoneData* track = data->findMovement("m")->findBone("b");
    ASSERT_NE(track, nullptr);
    // The key frames are 2000000 frames apart and frame 0 is exactly in the middle, so x is 50.
    // They may lie far outside the movement's duration of 10.
    EXPECT_FLOAT_EQ(track->sample(0).x, 50);
    EXPECT_FLOAT_EQ(track->sample(1000000).x, 100);
}

TEST_F(ArmatureFileReaderTest, RecoverableFaultsAreLoggedAndTheRestIsKept) {
    LogCapture logs;
    const auto data = ArmatureFileReader::parse(R"({"name": "a",
        "bones": [{"name": "b", "parent": "ghost", "displayIndex": 2, "displays": [{"picture": "p.png"}]}],
        "movements": [{"name": "m", "duration": 5, "bones": {"ghost": [{"frame": 0}], "b": [{"frame": 0}]}}]})",
                                                "odd.ExportJson");
    ASSERT_TRUE(data);
    // The unknown parent is cleared, which makes the bone a root.
    EXPECT_EQ(data->bones[0]->parentName, "");
    // With one display only index 0 exists, so 2 is replaced by -1, the index that shows no
    // display.
    EXPECT_EQ(data->bones[0]->displayIndex, -1);
    // The track of the unknown bone comes first in the text, so finding b at index 0 shows that it
    // was dropped and not left as an empty entry.
    ASSERT_EQ(data->movements[0].bones.size(), 1u);
    EXPECT_EQ(data->movements[0].bones[0].boneName, "b");
    EXPECT_TRUE(logs.contains("'odd.ExportJson': bone 'b' names an unknown parent 'ghost'"));
    EXPECT_TRUE(logs.contains("bone 'b' starts with display 2 of 1"));
    EXPECT_TRUE(logs.contains("movement 'm' names an unknown bone 'ghost'"));
}

TEST_F(ArmatureFileReaderTest, CachesParsedFilesUntilTheCopyIsDropped) {
    const auto first = reader.read("two_bones.ExportJson");
    EXPECT_TRUE(reader.isCached("two_bones.ExportJson"));
    // This compares pointers: a second read has to hand out the same object and not an equal copy.
    EXPECT_EQ(reader.read("two_bones.ExportJson"), first);
    reader.removeCachedFile("two_bones.ExportJson");
    EXPECT_FALSE(reader.isCached("two_bones.ExportJson"));
    const auto second = reader.read("two_bones.ExportJson");
    ASSERT_TRUE(second);
    // first still holds the old data, so its address cannot have been reused, and a different
    // pointer proves that the file was parsed again.
    EXPECT_NE(second, first);
    EXPECT_EQ(first->name, "two_bones");  // handed-out data outlives the cache entry
}

TEST_F(ArmatureFileReaderTest, MissingAndBrokenFilesAreLoggedAndNotCached) {
    for (const char* path : {"missing.ExportJson", "broken.ExportJson"}) {
        SCOPED_TRACE(path);
        LogCapture logs;
        EXPECT_EQ(reader.read(path), nullptr);
        EXPECT_TRUE(logs.contains(path));
        // A failure leaves no entry behind, so a later read tries the file again.
        EXPECT_FALSE(reader.isCached(path));
    }
}

}  // namespace
}  // namespace eng
