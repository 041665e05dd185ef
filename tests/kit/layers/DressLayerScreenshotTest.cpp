#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/render/View.h"
#include "engine/scene/Director.h"
#include "tests/kit/layers/DressTestSupport.h"

namespace {

using eng::Color4B;
using eng::Vec2;

constexpr Color4B kBackdrop{60, 70, 90, 255};
constexpr Color4B kPanel{235, 225, 240, 255};
constexpr Color4B kBox{250, 200, 40, 255};
constexpr Color4B kIcon1{230, 80, 80, 255};
constexpr Color4B kIcon2{240, 150, 60, 255};
constexpr Color4B kIcon5{60, 180, 150, 255};
constexpr Color4B kVeilCap{255, 255, 255, 255};
constexpr Color4B kVeilTrain{245, 245, 255, 255};
constexpr Color4B kGown{240, 120, 170, 255};

// The dress fixture on a frame: the doll in gown 3 in the middle, the item panel on the right
// edge with a dozen veil icons in its grid, the second tapped (so the doll wears veil 2 and the
// second icon shows its box). The shot is saved in the test temporary folder (or $LUMARELLE_UI_SHOTS).
class DressLayerScreenshotTest : public dresstest::DressTest,
                                 public ::testing::WithParamInterface<eng::Size> {
protected:
    DressLayerScreenshotTest() : DressTest(GetParam(), true) {}

    Color4B pixelAt(const Vec2& world) const {
        const eng::View& view = *eng::Director::getInstance().getView();
        const Vec2 pixel = view.worldToFrame().apply(world);
        return view.framebuffer().pixelAt(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    }
    static std::string shotPath(const eng::Size& frame) {
        const char* folder = std::getenv("LUMARELLE_UI_SHOTS");
        const std::string base = folder ? std::string(folder) + "/" : ::testing::TempDir();
        return base + "kit_dress_grid_" + std::to_string(std::lround(frame.width)) + "x" +
               std::to_string(std::lround(frame.height)) + ".png";
    }
};

TEST_P(DressLayerScreenshotTest, ADozenIconsInTheGridTheTappedOneBoxedAndWorn) {
    const eng::Size visible = eng::Director::getInstance().getVisibleSize();
    scene_->addChild(eng::LayerColor::create(kBackdrop, visible.width, visible.height), -1);
    dresstest::FixtureDressLayer* layer = addLayer();
    layer->changeClothes("dress", 3, true);
    layer->changeGridData("veil");
    ASSERT_EQ(layer->getGrid()->getChildrenCount(), 12u);

    // The grid stands in the middle of the panel, 10 from the right edge: its view spans 530
    // units from y 215, and icon k is centred 678 - 107 (k - 1) up.
    const float x = visible.width - 10 - 80;
    const auto iconCentre = [x](int k) { return Vec2{x, 678 - 107.0f * static_cast<float>(k - 1)}; };
    stage_.tap(iconCentre(2));
    stage_.step();
    ASSERT_TRUE(eng::Director::getInstance().saveScreenshot(shotPath(GetParam())));

    // The box rings the tapped icon only.
    EXPECT_TRUE(painttest::near(pixelAt(iconCentre(2) + Vec2{46, 0}), kBox));
    EXPECT_TRUE(painttest::near(pixelAt(iconCentre(1) + Vec2{46, 0}), kPanel));
    EXPECT_TRUE(painttest::near(pixelAt(iconCentre(3) + Vec2{46, 0}), kPanel));
    EXPECT_TRUE(painttest::near(pixelAt(iconCentre(1) - Vec2{30, 0}), kIcon1));
    EXPECT_TRUE(painttest::near(pixelAt(iconCentre(2) - Vec2{30, 0}), kIcon2));
    // Icon 5 is cut off by the grid's bottom edge.
    EXPECT_TRUE(painttest::near(pixelAt({x - 30, 220}), kIcon5));
    EXPECT_TRUE(painttest::near(pixelAt({x - 30, 212}), kPanel));
    // The doll at the middle of the screen wears the gown and veil 2 on both veil bones, the
    // train behind her.
    const float middle = visible.width / 2;
    EXPECT_TRUE(painttest::near(pixelAt({middle, 608}), kVeilCap));
    EXPECT_TRUE(painttest::near(pixelAt({middle + 50, 500}), kVeilTrain));
    EXPECT_TRUE(painttest::near(pixelAt({middle - 30, 542}), {250, 214, 186, 255}));
    EXPECT_TRUE(painttest::near(pixelAt({middle, 420}), kGown));
    EXPECT_TRUE(painttest::near(pixelAt({middle - 150, 480}), kBackdrop));
}

INSTANTIATE_TEST_SUITE_P(Frames, DressLayerScreenshotTest,
                         ::testing::Values(eng::Size{640, 960}, eng::Size{768, 1024}),
                         [](const ::testing::TestParamInfo<eng::Size>& info) {
                             return std::to_string(std::lround(info.param.width)) + "x" +
                                    std::to_string(std::lround(info.param.height));
                         });

}  // namespace
