/*
 * Checks how CMVisibleRect fits a 640 x 960 design into frames of other shapes. Each test opens a
 * Stage and then calls setupVisibleRect, in that order, because the visible size depends on the
 * current frame. The design is scaled to fit whole, and the length left over goes to one axis; a
 * position then stays centred or keeps to the border named by a code for each axis. The
 * parameterised suite compares the nine border pairs with a formula, while the plain tests pin the
 * same rules to written-out numbers.
 */
#include "kit/util/CMVisibleRect.h"

#include <gtest/gtest.h>

#include "engine/platform/Stage.h"
#include "engine/scene/Node.h"

namespace {

// The stage opens with frame, and visible is what setupVisibleRect must make of it in design
// units.
struct FrameCase {
    const char* name;
    eng::Size frame;
    eng::Size visible;
};

struct AnchorCase {
    int borderX;
    int borderY;
};

// The visible size is the frame divided by the smaller of the two scales. For 1500 x 1200 these
// are 1500 / 640 = 2.34 and 1200 / 960 = 1.25, so the result is 1500 / 1.25 by 1200 / 1.25, or
// 1200 x 960.
const FrameCase kFrames[] = {
    {"design", {640, 960}, {640, 960}},
    {"wider", {1280, 960}, {1280, 960}},
    {"taller", {640, 1280}, {640, 1280}},
    {"scaled design", {1280, 1920}, {640, 960}},
    {"wider and scaled", {1500, 1200}, {1200, 960}},
};

// Where the design point (100, 200) lands: the design coordinate, plus half the extra length
// without anchoring, plus all of it against the right or top edge, plus nothing against the
// left or bottom edge.
eng::Vec2 expectedFor(const eng::Size& visible, int borderX, int borderY) {
    // With a visible size of 1200 x 960, extraX is 560 and extraY is 0: x becomes 100 at the left,
    // 660 at the right and 380 centred, while y stays 200.
    const float extraX = visible.width - 640;
    const float extraY = visible.height - 960;
    const float x = borderX == kBorderLeft ? 100 : borderX == kBorderRight ? 100 + extraX : 100 + extraX / 2;
    const float y = borderY == kBorderBottom ? 200 : borderY == kBorderTop ? 200 + extraY : 200 + extraY / 2;
    return {x, y};
}

class CMVisibleRectFrames : public ::testing::TestWithParam<FrameCase> {};

TEST_P(CMVisibleRectFrames, AdaptsEachBorderCode) {
    const FrameCase& frame = GetParam();
    eng::Stage stage(frame.frame);
    CMVisibleRect::setupVisibleRect(640, 960);

    EXPECT_EQ(CMVisibleRect::getVisibleSize(), frame.visible);
    EXPECT_EQ(CMVisibleRect::getVisibleRect(), eng::Rect(eng::Vec2::ZERO, frame.visible));
    // The design centre is half of 640 x 960 in design coordinates, whatever the frame.
    EXPECT_EQ(CMVisibleRect::getDesignCenter(), eng::Vec2(320, 480));

    const AnchorCase anchors[] = {
        {kBorderNone, kBorderNone},   {kBorderLeft, kBorderBottom},  {kBorderRight, kBorderTop},
        {kBorderLeft, kBorderTop},    {kBorderRight, kBorderBottom}, {kBorderNone, kBorderTop},
        {kBorderNone, kBorderBottom}, {kBorderLeft, kBorderNone},    {kBorderRight, kBorderNone},
    };
    for (const AnchorCase& anchor : anchors) {
        // The nine pairs share one expectation, so the trace tells which pair failed.
        SCOPED_TRACE(testing::Message() << "border x " << anchor.borderX << ", border y " << anchor.borderY);
        const eng::Vec2 expected = expectedFor(frame.visible, anchor.borderX, anchor.borderY);
        EXPECT_EQ(CMVisibleRect::getPositionAdapted({100, 200}, anchor.borderX, anchor.borderY), expected);
    }
}

// GoogleTest allows no blanks in test names, so "wider and scaled" becomes "wider_and_scaled".
INSTANTIATE_TEST_SUITE_P(Frames, CMVisibleRectFrames, ::testing::ValuesIn(kFrames), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (c == ' ') c = '_';
    return name;
});

TEST(CMVisibleRect, WiderFrameNumbers) {
    eng::Stage stage({1280, 960});
    CMVisibleRect::setupVisibleRect(640, 960);
    // The extra width is 1280 - 640 = 640. Half of it moves the centred point to 420 and all of it
    // moves the right-anchored one to 740; the height fits exactly, so y stays 200.
    EXPECT_EQ(CMVisibleRect::getPositionAdapted({100, 200}), eng::Vec2(420, 200));
    EXPECT_EQ(CMVisibleRect::getPositionAdapted({100, 200}, kBorderLeft, kBorderBottom), eng::Vec2(100, 200));
    EXPECT_EQ(CMVisibleRect::getPositionAdapted({100, 200}, kBorderRight, kBorderTop), eng::Vec2(740, 200));
    EXPECT_EQ(CMVisibleRect::getDesignOffset(), eng::Vec2(320, 0));
}

TEST(CMVisibleRect, TallerFrameNumbers) {
    eng::Stage stage({640, 1280});
    CMVisibleRect::setupVisibleRect(640, 960);
    // The extra height is 1280 - 960 = 320, so y 200 becomes 360 when centred, stays 200 at the
    // bottom and becomes 520 at the top.
    EXPECT_EQ(CMVisibleRect::getPositionAdapted({100, 200}), eng::Vec2(100, 360));
    EXPECT_EQ(CMVisibleRect::getPositionAdapted({100, 200}, kBorderNone, kBorderBottom), eng::Vec2(100, 200));
    EXPECT_EQ(CMVisibleRect::getPositionAdapted({100, 200}, kBorderNone, kBorderTop), eng::Vec2(100, 520));
    // Anchoring keeps the distance to the design's edge: y 0 lies 960 below the design's top, and
    // 1280 - 960 is 320.
    EXPECT_EQ(CMVisibleRect::getPositionAdapted({320, 0}, kBorderNone, kBorderTop), eng::Vec2(320, 320));
}

TEST(CMVisibleRect, SetsNodePositionsAndAdaptsRectOrigins) {
    eng::Stage stage({960, 960});
    CMVisibleRect::setupVisibleRect(640, 960);
    ASSERT_EQ(CMVisibleRect::getVisibleSize(), eng::Size(960, 960));

    eng::Node* node = eng::Node::create();
    // The snow of the loading layer: on the top edge, centred.
    CMVisibleRect::setPosition(node, 320, 0, kBorderNone, kBorderTop);
    // Unlike getPositionAdapted, setPosition reads an anchored coordinate as the distance from its
    // border, so 0 from the top is y 960. The unanchored x still gets half the extra width, 320 +
    // 160 = 480.
    EXPECT_EQ(node->getPosition(), eng::Vec2(480, 960));
    CMVisibleRect::setPosition(node, 12, 30, kBorderRight, kBorderBottom);
    // 12 in from the right edge is 960 - 12 = 948, and 30 up from the bottom stays 30.
    EXPECT_EQ(node->getPosition(), eng::Vec2(948, 30));
    CMVisibleRect::setPositionAdapted(node, CMVisibleRect::getDesignCenter());
    EXPECT_EQ(node->getPosition(), eng::Vec2(480, 480));

    const eng::Rect rect = CMVisibleRect::getRectAdapted({61, 479, 134, 231});
    // Only the origin moves, 61 + 160 = 221; the width and height are kept.
    EXPECT_EQ(rect, eng::Rect(221, 479, 134, 231));
    // A null node must be accepted without a crash; there is no result to compare.
    CMVisibleRect::setPositionAdapted(nullptr, {1, 1});
}

TEST(CMVisibleRect, RealDesignScaleIsOneOverTheViewScale) {
    {
        eng::Stage stage({1280, 1920});
        CMVisibleRect::setupVisibleRect(640, 960);
        EXPECT_FLOAT_EQ(CMVisibleRect::getRealDesignScale(), 0.5f);
    }
    {
        eng::Stage stage({320, 960});
        CMVisibleRect::setupVisibleRect(640, 960);
        // The view scale is the smaller of 320 / 640 and 960 / 960, which is 0.5. Its inverse is
        // 2, and the visible height is 960 / 0.5 = 1920.
        EXPECT_FLOAT_EQ(CMVisibleRect::getRealDesignScale(), 2.0f);
        EXPECT_EQ(CMVisibleRect::getVisibleSize(), eng::Size(640, 1920));
    }
}

}  // namespace
