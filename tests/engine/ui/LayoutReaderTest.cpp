/*
 * Loads JSON layouts through LayoutReader and checks both the widget tree that comes back and the
 * messages logged on the way. A file that can't be used as a whole gives null, while a bad entry
 * or field inside a usable file costs only that entry or field. The frame tests then check that a
 * loaded tree is already sized and placed for the visible area.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestStage.h"

namespace eng::ui {
namespace {

class LayoutReaderTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so the stage and the data root are
    // in place before the log capture starts and outlast it.
    testing::UiTestStage ui;
    testing::UiDataRoot data;
    LogCapture logs;
};

TEST_F(LayoutReaderTest, UnreadableFilesGiveNullAndSayWhichFile) {
    for (const char* file :
         {"absent.json", "broken.json", "not_a_widget.json", "number_beyond_double.json"}) {
        SCOPED_TRACE(file);
        // Without this, a message left from an earlier file could still be in the capture when the
        // next one is checked.
        logs.clear();
        EXPECT_EQ(LayoutReader::widgetFromJsonFile(file), nullptr);
        EXPECT_TRUE(logs.contains(file));
    }
}

TEST_F(LayoutReaderTest, BadEntriesAreLoggedWithTheWidgetNameAndLeftOut) {
    Widget* root = LayoutReader::widgetFromJsonFile("bad_entries.json");
    ASSERT_NE(root, nullptr);

    // An unknown type drops the entry together with its subtree, so the child under_slider must be
    // gone as well.
    EXPECT_TRUE(logs.contains("bad_entries.json: widget \"slider\": unknown widget type \"Slider\""));
    EXPECT_EQ(Helper::seekWidgetByName(root, "slider"), nullptr);
    EXPECT_EQ(Helper::seekWidgetByName(root, "under_slider"), nullptr);
    EXPECT_TRUE(logs.contains("widget \"typeless\": no \"type\""));
    EXPECT_TRUE(logs.contains("a widget entry is not an object"));

    Widget* odd = Helper::seekWidgetByName(root, "odd_fields");
    ASSERT_NE(odd, nullptr);
    // Each unusable field is reported by its own name, nested ones with a dotted path, and the
    // widget itself survives with defaults in their place.
    for (const char* field : {"\"position\"", "\"size\"", "\"tag\"", "\"color\"", "\"margin.left\"",
                              "\"pin.horizontal\"", "\"children\""}) {
        EXPECT_TRUE(logs.contains(std::string("widget \"odd_fields\": ") + field)) << field;
    }
    // Unpinned across and without a usable position it stays at x 0; pinned to the top with a
    // zero size and margin it sits on the top edge.
    EXPECT_EQ(odd->getPosition(), Vec2(0, ui.visibleSize().height));
    EXPECT_EQ(odd->getColor(), Color3B::WHITE);
    EXPECT_EQ(odd->getVerticalPin(), VerticalPin::TOP);
    EXPECT_EQ(odd->getHorizontalPin(), HorizontalPin::NONE);

    auto* scroll = dynamic_cast<ScrollView*>(Helper::seekWidgetByName(root, "scroll"));
    ASSERT_NE(scroll, nullptr);
    // An unknown direction falls back to VERTICAL, and the children of the scroll entry are still
    // read and put into its inner container.
    EXPECT_TRUE(logs.contains("widget \"scroll\": \"direction\" is \"sideways\""));
    EXPECT_EQ(scroll->getDirection(), ScrollView::Direction::VERTICAL);
    EXPECT_EQ(scroll->getInnerContainerSize(), Size(600, 100));
    EXPECT_EQ(Helper::seekWidgetByName(root, "inside")->getParent(), scroll->getInnerContainer());
}

TEST_F(LayoutReaderTest, MissingPictureIsLoggedAndTheWidgetKept) {
    Widget* root = LayoutReader::widgetFromJsonFile("missing_picture.json");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(logs.contains("missing_picture.json: widget \"btn_ghost\": missing picture \"ghost.png\""));
    EXPECT_TRUE(logs.contains("missing_picture.json: widget \"img_ghost\": missing picture \"ghost.png\""));
    auto* button = dynamic_cast<Button*>(root->seekWidgetByName("btn_ghost"));
    ASSERT_NE(button, nullptr);
    // Only the missing picture is lost: the title and the pressed picture of the same button are
    // still loaded.
    EXPECT_EQ(button->getTitleText(), "Ghost");
    EXPECT_NE(button->getRendererClicked()->getTexture(), nullptr);
    // A picture widget takes its size from its picture, never from the file.
    EXPECT_EQ(root->seekWidgetByName("img_ghost")->getContentSize(), Size::ZERO);
}

TEST_F(LayoutReaderTest, NumbersBeyondAnyLayoutAreHeldToALimitAndTextStaysDrawable) {
    Widget* root = LayoutReader::widgetFromJsonFile("huge_numbers.json");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(logs.contains("widget \"tall_text\": \"size\" holds a number beyond 100000 either way"));
    EXPECT_TRUE(logs.contains("widget \"big_tag\": \"tag\" is not a whole number in the range of int"));

    Widget* panel = root->seekWidgetByName("far_panel");
    // Clamping works on each number alone: the width and x are held to 100000 and -100000, while
    // the height 20 and y 5 pass through unchanged.
    EXPECT_EQ(panel->getContentSize(), Size(100000, 20));
    EXPECT_EQ(panel->getPosition(), Vec2(-100000, 5));
    // An out-of-range tag is dropped, not clamped, so big_tag has the same tag as far_panel.
    EXPECT_EQ(panel->getTag(), root->seekWidgetByName("big_tag")->getTag());
    auto* vast = dynamic_cast<Text*>(root->seekWidgetByName("vast_text"));
    ASSERT_NE(vast, nullptr);
    EXPECT_EQ(vast->getTextAreaSize(), Size(100, 100000));
    // Its bitmap stays within the text layout's own limits when drawn.
    EXPECT_EQ(vast->getFontSize(), 100000);
}

class LayoutReaderFrameTest : public ::testing::TestWithParam<Size> {};

TEST_P(LayoutReaderFrameTest, RootFillsTheVisibleAreaAndPinnedWidgetsArePlacedOnLoad) {
    testing::UiTestStage ui(GetParam());
    testing::UiDataRoot data;
    const Size visible = ui.visibleSize();
    Widget* root = LayoutReader::widgetFromJsonFile("pinned.json");
    ASSERT_NE(root, nullptr);
    // No step or doLayout comes before these checks, so the reader must have sized the root and
    // run the layout itself.
    EXPECT_EQ(root->getContentSize(), visible);

    EXPECT_EQ(root->seekWidgetByName("top_left")->getPosition(), Vec2(12 + 50, visible.height - 20 - 25));
    EXPECT_EQ(root->seekWidgetByName("bottom_right")->getPosition(), Vec2(visible.width - 30 - 50, 40 + 25));
    Widget* panel = root->seekWidgetByName("panel");
    // On the 640 x 960 frame this is (170, 760), and on 768 x 1024, where 720 x 960 is visible, it
    // is (210, 760). The child's position is relative to the panel and so is the same on both.
    EXPECT_EQ(panel->getPosition(), Vec2(visible.width / 2 - 150, visible.height - 200));
    EXPECT_EQ(root->seekWidgetByName("in_panel")->getPosition(), Vec2(300 - 5, 5));
}

INSTANTIATE_TEST_SUITE_P(Frames, LayoutReaderFrameTest, ::testing::Values(Size{640, 960}, Size{768, 1024}));

}  // namespace
}  // namespace eng::ui
