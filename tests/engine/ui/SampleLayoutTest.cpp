/*
 * Loads one layout file, draws it at two frame sizes and checks the result in two ways: by the
 * widgets' bounding boxes and by the colours in the framebuffer. The data root must exist before
 * the file is read, and a step must run before pixels are sampled. At the end the frame is saved
 * as a picture for viewing by eye.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "engine/render/View.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ScrollView.h"
#include "tests/engine/ui/UiTestStage.h"

namespace eng::ui {
namespace {

// The sample layout holds every widget kind, with widgets pinned to all four edges. Each run
// saves what it drew as a PNG in the test temporary folder (or in $LUMARELLE_UI_SHOTS).
class SampleLayoutTest : public ::testing::TestWithParam<Size> {
protected:
    // The world point is mapped to frame pixels and cut down to whole numbers, then read as four
    // bytes, red first. It must lie within the frame, as the row and column are used without a
    // range check.
    Color4B pixelAt(const Vec2& world) const {
        const View& view = *Director::getInstance().getView();
        const Vec2 pixel = view.worldToFrame().apply(world);
        const Surface& frame = view.framebuffer();
        const uint8_t* p = frame.row(static_cast<int>(pixel.y)) + static_cast<int>(pixel.x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    // A point just inside the left edge of a widget's box, halfway up, in world coordinates.
    static Vec2 insideLeftEdge(const Widget* widget) {
        // A bounding box is in the parent's coordinates, so it takes the parent's transform, not
        // the widget's own, to reach the world. The widget therefore needs a parent.
        const Rect box = widget->getParent()->getNodeToWorldTransform().apply(widget->getBoundingBox());
        return {box.getMinX() + 8, box.getMidY()};
    }

    static std::string shotPath(const Size& frame) {
        const char* folder = std::getenv("LUMARELLE_UI_SHOTS");
        // TempDir already ends in a separator, while the folder from the environment gets one
        // added. The frame size in the name, as in ui_sample_640x960.png, keeps the runs from
        // overwriting each other.
        const std::string base = folder ? std::string(folder) + "/" : ::testing::TempDir();
        return base + "ui_sample_" + std::to_string(std::lround(frame.width)) + "x" +
               std::to_string(std::lround(frame.height)) + ".png";
    }
};

// Each colour channel may differ by 2, so 60 matches 58 to 62. Alpha is not compared.
bool near(const Color4B& a, const Color4B& b) {
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}

TEST_P(SampleLayoutTest, EveryWidgetKindDrawsWherePinned) {
    testing::UiTestStage ui(GetParam(), true);
    testing::UiDataRoot data;
    LogCapture logs;
    Widget* root = LayoutReader::widgetFromJsonFile("sample.json");
    ASSERT_NE(root, nullptr);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(logs.lines().empty()) << logs.lines().front();
    ui.scene()->addChild(root);
    // Disabled before the step, so that the frame shows the disabled look whose grey is checked
    // below.
    static_cast<Button*>(Helper::seekWidgetByName(root, "btn_locked"))->setEnabled(false);
    ui.stage().step();

    const Size visible = ui.visibleSize();
    const Widget* home = root->seekWidgetByName("btn_home");
    const Widget* badge = root->seekWidgetByName("img_badge");
    const Widget* sound = root->seekWidgetByName("chk_sound");
    const Widget* bar = root->seekWidgetByName("bar_progress");
    EXPECT_FLOAT_EQ(home->getBoundingBox().getMinX(), 12);
    EXPECT_FLOAT_EQ(home->getBoundingBox().getMaxY(), visible.height - 12);
    EXPECT_FLOAT_EQ(sound->getBoundingBox().getMaxX(), visible.width - 12);
    EXPECT_FLOAT_EQ(badge->getBoundingBox().getMaxX(), visible.width - 12);
    EXPECT_FLOAT_EQ(badge->getBoundingBox().getMinY(), 12);
    EXPECT_FLOAT_EQ(bar->getBoundingBox().getMinY(), 24);

    EXPECT_TRUE(near(pixelAt(insideLeftEdge(home)), {60, 120, 220, 255}));
    EXPECT_TRUE(near(pixelAt(badge->convertToWorldSpace({50, 50})), {240, 140, 30, 255}));
    EXPECT_TRUE(near(pixelAt(insideLeftEdge(root->seekWidgetByName("btn_locked"))), {150, 150, 150, 255}));
    // Past the loading bar's 65 percent the root's own colour shows.
    EXPECT_TRUE(near(pixelAt(bar->convertToWorldSpace({250, 15})), {250, 240, 228, 255}));
    // The panel clips the picture placed on its top-right corner.
    const Widget* panel = root->seekWidgetByName("panel_info");
    // The two points lie on either side of the panel's corner: (390, 290) must show the picture,
    // and (420, 320) must not.
    EXPECT_FALSE(near(pixelAt(panel->convertToWorldSpace({420, 320})), {240, 140, 30, 255}));
    EXPECT_TRUE(near(pixelAt(panel->convertToWorldSpace({390, 290})), {240, 140, 30, 255}));

    const std::string path = shotPath(GetParam());
    // The checks above do not end the test when they fail, so a frame with wrong colours is still
    // saved.
    EXPECT_TRUE(Director::getInstance().saveScreenshot(path));
    std::printf("sample layout drawn to %s\n", path.c_str());
}

INSTANTIATE_TEST_SUITE_P(Frames, SampleLayoutTest, ::testing::Values(Size{640, 960}, Size{768, 1024}));

}  // namespace
}  // namespace eng::ui
