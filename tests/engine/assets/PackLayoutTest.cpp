/*
 * Loads the pack's user interface layouts and checks what scene code takes for granted about them:
 * which widgets exist, of which type, under which parent, and with which margins and pins. A test
 * holds the loaded tree by a reference and searches it for widgets by name, without putting it on
 * a scene. The first tests run over whole sets of files; the later ones check the numbers and the
 * orders that single scenes rely on.
 */
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/Stage.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "tests/engine/assets/PackFixture.h"

namespace eng {
namespace {

class PackLayoutTest : public PackTest {
protected:
    // The base class sets the asset root before this member is built, and the stage is gone before
    // the base puts the old root back.
    Stage stage;
};

enum class Kind { BUTTON, CHECK_BOX, IMAGE, TEXT };

// Tells the type by cast, so a class derived from the wanted one also passes, and a null widget is
// of no kind at all.
bool isKind(ui::Widget* widget, Kind kind) {
    switch (kind) {
        case Kind::BUTTON:
            return dynamic_cast<ui::Button*>(widget) != nullptr;
        case Kind::CHECK_BOX:
            return dynamic_cast<ui::CheckBox*>(widget) != nullptr;
        case Kind::IMAGE:
            return dynamic_cast<ui::ImageView*>(widget) != nullptr;
        case Kind::TEXT:
            return dynamic_cast<ui::Text*>(widget) != nullptr;
    }
    return false;
}

struct NamedWidget {
    std::string name;
    Kind kind;
    bool directChild;  // bound by the bar scenes, which reach only the root's direct children
};

// An empty widget list still checks that the layout loads.
struct LayoutCase {
    std::string file;
    std::vector<NamedWidget> widgets;
};

// Names have to match the layout files letter by letter, so the "pubic_" and "public_" spellings
// both stay as they are; correcting one here alone makes its search fail. The table is built on
// the first call and lives until the program ends, so the returned reference stays valid.
const std::vector<LayoutCase>& layoutsTheCodeUses() {
    static const std::vector<LayoutCase> cases = {
        {"studio/ui/popup_ice.json",
         {{"pubic_btn_yes", Kind::BUTTON, false},
          {"pubic_btn_no", Kind::BUTTON, false},
          {"text", Kind::TEXT, false}}},
        {"studio/ui/btn_common.json",
         {{"pubic_btn_close", Kind::CHECK_BOX, false},
          {"pubic_btn_home", Kind::BUTTON, true},
          {"pubic_btn_music", Kind::CHECK_BOX, false},
          {"pubic_btn_rate", Kind::BUTTON, true},
          {"pubic_btn_more", Kind::BUTTON, true},
          {"pubic_btn_map", Kind::BUTTON, true}}},
        {"studio/ui/show_photo.json", {{"mail_2", Kind::BUTTON, false}, {"show_frame", Kind::IMAGE, false}}},
        {"studio/ui/home.json",
         {{"jade", Kind::IMAGE, false},
          {"molly", Kind::IMAGE, false},
          {"eva", Kind::IMAGE, false},
          {"Isabel", Kind::IMAGE, false}}},
        {"studio/ui/btn_map.json", {}},
        {"studio/ui/bath.json", {}},
        {"studio/ui/dress.json",
         {{"next", Kind::BUTTON, false},
          {"dress_btn_up", Kind::CHECK_BOX, false},
          {"desk", Kind::IMAGE, false},
          {"dress_item_bg", Kind::IMAGE, false}}},
        {"studio/ui/show.json",
         {{"btn_painting", Kind::BUTTON, true},
          {"btn_people", Kind::BUTTON, true},
          {"btn_particle", Kind::BUTTON, true},
          {"btn_camera", Kind::BUTTON, true},
          {"btn_partical_1", Kind::CHECK_BOX, false},
          {"btn_partical_2", Kind::CHECK_BOX, false},
          {"btn_partical_3", Kind::CHECK_BOX, false},
          {"btn_partical_4", Kind::CHECK_BOX, false},
          {"btn_partical_5", Kind::CHECK_BOX, false},
          {"btn_partical_6", Kind::CHECK_BOX, false},
          {"people_1", Kind::IMAGE, false}}},
        {"studio/ui/show_select.json",
         {{"select_abs", Kind::IMAGE, true},
          {"btn_people1", Kind::BUTTON, false},
          {"btn_people2", Kind::BUTTON, false},
          {"btn_people3", Kind::BUTTON, false},
          {"btn_people4", Kind::BUTTON, false},
          {"btn_no", Kind::BUTTON, false}}},
        {"studio/ui/minigame2.json",
         {{"pubic_btn_done", Kind::BUTTON, true},
          {"icon_1", Kind::IMAGE, false},
          {"icon_2", Kind::IMAGE, false},
          {"icon_3", Kind::IMAGE, false},
          {"progress_bar", Kind::IMAGE, false},
          {"mini2_box", Kind::IMAGE, false}}},
        {"studio/ui/make.json", {{"item_bg", Kind::IMAGE, false}}},
        {"studio/ui/minigame_1.json",
         {{"public_btn_done", Kind::BUTTON, false},
          {"desk", Kind::IMAGE, false},
          {"design_iteam2_bg_0", Kind::IMAGE, false},
          {"wall_paper", Kind::CHECK_BOX, false},
          {"curtain", Kind::CHECK_BOX, false}}},
        {"studio/ui/minigame_1_2.json",
         {{"pubic_btn_next", Kind::BUTTON, false}, {"camera", Kind::BUTTON, false}}},
    };
    return cases;
}

TEST_F(PackLayoutTest, EveryLayoutLoadsWithoutComplaint) {
    const auto files = packFiles("studio/ui", ".json");
    EXPECT_FALSE(files.empty());
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        // A fresh capture for each file charges a complaint to the layout that caused it.
        LogCapture log;
        RefPtr<ui::Widget> root = ui::LayoutReader::widgetFromJsonFile(file);
        EXPECT_TRUE(root);
        // The streamed text is evaluated only when the expectation fails, so front() is not called
        // on an empty list.
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    }
}

TEST_F(PackLayoutTest, LayoutsHoldTheWidgetsTheCodeLooksUp) {
    for (const LayoutCase& layout : layoutsTheCodeUses()) {
        SCOPED_TRACE(layout.file);
        RefPtr<ui::Widget> root = ui::LayoutReader::widgetFromJsonFile(layout.file);
        ASSERT_TRUE(root);
        for (const NamedWidget& expected : layout.widgets) {
            // The search goes through the whole tree, so finding a widget says nothing about its
            // depth; where a scene reaches direct children alone, the parent is compared as well.
            // A missing widget ends the test before it is used.
            ui::Widget* widget = ui::Helper::seekWidgetByName(root.get(), expected.name);
            ASSERT_TRUE(widget) << expected.name;
            EXPECT_TRUE(isKind(widget, expected.kind)) << expected.name;
            if (expected.directChild) {
                EXPECT_EQ(widget->getParent(), root.get()) << expected.name;
            }
        }
    }
}

// The bar folds its items to these margins and, when it opens, moves them by fixed offsets and then
// hands them the layout's own margins: those must be where the moves end.
TEST_F(PackLayoutTest, TheBarsOpenMarginsAreItsFoldedMarginsPlusTheOffsets) {
    // Margins are given as left, top, right, bottom. The home button folds at left 12 and opens at
    // 12 + 101 = 113; the more button folds at top 113 and opens at 113 + 204 = 317.
    const struct {
        const char* name;
        ui::Margin folded;
        float dx, dy;
    } items[] = {{"pubic_btn_home", {12, 12, 0, 0}, 101, 0},
                 {"pubic_btn_music", {12, 12, 0, 0}, 0, -101},
                 {"pubic_btn_rate", {12, 12, 0, 0}, 0, -204},
                 {"pubic_btn_more", {12, 113, 0, 0}, 0, -204}};
    RefPtr<ui::Widget> root = ui::LayoutReader::widgetFromJsonFile("studio/ui/btn_common.json");
    ASSERT_TRUE(root);
    for (const auto& item : items) {
        SCOPED_TRACE(item.name);
        ui::Widget* widget = ui::Helper::seekWidgetByName(root.get(), item.name);
        ASSERT_TRUE(widget);
        const ui::Margin& open = widget->getLayoutMargin();
        EXPECT_FLOAT_EQ(open.left, item.folded.left + item.dx);
        // Positions grow upwards but the top margin grows downwards, so dy is subtracted: the
        // music button gives 12 - (-101) = 113.
        EXPECT_FLOAT_EQ(open.top, item.folded.top - item.dy) << "a move down grows the top margin";
        EXPECT_EQ(widget->getHorizontalPin(), ui::HorizontalPin::LEFT);
        EXPECT_EQ(widget->getVerticalPin(), ui::VerticalPin::TOP);
    }
    ui::Widget* close = ui::Helper::seekWidgetByName(root.get(), "pubic_btn_close");
    ASSERT_TRUE(close);
    // This is the same place, left 12 and top 12, that the home, music and rate buttons fold to.
    EXPECT_EQ(close->getLayoutMargin(), ui::Margin(12, 12, 0, 0)) << "folded items hide under the switch";
    ui::Widget* map = ui::Helper::seekWidgetByName(root.get(), "pubic_btn_map");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->getHorizontalPin(), ui::HorizontalPin::RIGHT);
}

// The pop-up saves what lies inside the frame's box, so the photo must fit in it and the mail
// button must stay out of it.
TEST_F(PackLayoutTest, ThePhotoFitsItsFrameAndTheMailButtonStaysOutside) {
    RefPtr<ui::Widget> root = ui::LayoutReader::widgetFromJsonFile("studio/ui/show_photo.json");
    ASSERT_TRUE(root);
    ui::Widget* frame = ui::Helper::seekWidgetByName(root.get(), "show_frame");
    ui::Widget* mail = ui::Helper::seekWidgetByName(root.get(), "mail_2");
    ASSERT_TRUE(frame && mail);
    const Rect frameBox = frame->getBoundingBox();
    // The bride's photo and the wedding room's, as the two scenes scale and place them.
    for (const Rect& photo : {Rect{317 - 251, 465 - 372, 502, 744}, Rect{317 - 248, 467 - 372, 496, 744}}) {
        // Each photo is written as centre minus half its size: the first, 502 x 744 around (317,
        // 465), runs from (66, 93) to (568, 837). Both boxes are upright, so two opposite corners
        // inside the frame put the whole photo inside.
        EXPECT_TRUE(frameBox.containsPoint(photo.origin));
        EXPECT_TRUE(frameBox.containsPoint({photo.getMaxX(), photo.getMaxY()}));
    }
    EXPECT_FALSE(frameBox.intersectsRect(mail->getBoundingBox()));
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// The dress-up's row holds one tab per category, named after it; the item panel stands at x 83.5
// in its holder whatever the screen's width, which the tab code compares with.
// The studio binds every direct button of its root as a side button, and every direct button of the
// picker's group as a choice; the check boxes unfold leftwards from the folded place (right 12).
TEST_F(PackLayoutTest, TheStudioHasOnlyItsSideButtonsOnTopAndTheBoxesOpenLeftOfTheFold) {
    RefPtr<ui::Widget> root = ui::LayoutReader::widgetFromJsonFile("studio/ui/show.json");
    ASSERT_TRUE(root);
    int buttons = 0;
    for (Node* child : root->getChildren()) buttons += dynamic_cast<ui::Button*>(child) ? 1 : 0;
    // The four are the painting, people, particle and camera buttons, which the table above also
    // requires to be direct children. A fifth would be bound as a side button too.
    EXPECT_EQ(buttons, 4);
    for (int i = 1; i <= 6; ++i) {
        // The boxes are spelled "partical" and the button below "particle"; the search needs both
        // just as the file has them.
        ui::Widget* box = ui::Helper::seekWidgetByName(root.get(), "btn_partical_" + std::to_string(i));
        ASSERT_TRUE(box);
        // The margin counts from the right edge, so more than 12 means further left than the
        // folded place, while bottom 110 keeps all six level with the particle button.
        EXPECT_GT(box->getLayoutMargin().right, 12) << i;
        EXPECT_EQ(box->getLayoutMargin().bottom, 110) << i;
    }
    ui::Widget* particle = ui::Helper::seekWidgetByName(root.get(), "btn_particle");
    ASSERT_TRUE(particle);
    EXPECT_EQ(particle->getLayoutMargin(), ui::Margin(0, 0, 12, 110));
}

TEST_F(PackLayoutTest, TheDressUpRowHoldsEveryCategoryAndThePanelStandsAtItsHomeX) {
    RefPtr<ui::Widget> root = ui::LayoutReader::widgetFromJsonFile("studio/ui/dress.json");
    ASSERT_TRUE(root);
    auto* row = dynamic_cast<ui::ScrollView*>(ui::Helper::seekWidgetByName(root.get(), "dress_Scroll"));
    ASSERT_TRUE(row);
    std::vector<std::string> tabs;
    for (Node* child : row->getChildren())
        if (auto* tab = dynamic_cast<ui::CheckBox*>(child)) tabs.push_back(tab->getName());
    // Comparing whole lists checks the order of the tabs as well as their names, and one check box
    // too many fails as well. Children of other types are passed over.
    EXPECT_EQ(tabs,
              (std::vector<std::string>{"dress", "mini_skirt", "veil", "wraps", "shoes", "gloves",
                                        "accessories", "hair_style", "headwear", "earings", "necklace"}));
    ui::Widget* panel = ui::Helper::seekWidgetByName(root.get(), "dress_item_bg");
    ASSERT_TRUE(panel);
    // Read straight after loading, with no frame run in between, so this is where the layout
    // itself puts the panel.
    EXPECT_FLOAT_EQ(panel->getPositionX(), 83.5f);
    EXPECT_EQ(panel->getHorizontalPin(), ui::HorizontalPin::RIGHT);
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// The room's row holds one box per category, named after it, inside the desk so that no layout
// re-pins it while it slides; the grid's placeholder takes no touches from the grid.
TEST_F(PackLayoutTest, TheWeddingRoomRowHoldsEveryCategoryAndThePlaceholderIsQuiet) {
    RefPtr<ui::Widget> root = ui::LayoutReader::widgetFromJsonFile("studio/ui/minigame_1.json");
    ASSERT_TRUE(root);
    ui::Widget* desk = ui::Helper::seekWidgetByName(root.get(), "desk");
    ASSERT_TRUE(desk);
    // Searching from the desk rather than from the root makes the test fail if the row is moved
    // out of the desk.
    auto* row = dynamic_cast<ui::ScrollView*>(ui::Helper::seekWidgetByName(desk, "minigame1_Scroll"));
    ASSERT_TRUE(row);
    std::vector<std::string> boxes;
    for (Node* child : row->getChildren())
        if (auto* box = dynamic_cast<ui::CheckBox*>(child)) boxes.push_back(box->getName());
    EXPECT_EQ(boxes, (std::vector<std::string>{"wall_paper", "floor", "carpet", "bed", "cabinet",
                                               "ceiling_lamp", "painting", "bear", "curtain"}));
    ui::Widget* done = ui::Helper::seekWidgetByName(root.get(), "public_btn_done");
    ASSERT_TRUE(done);
    // The table of layouts accepts this button anywhere in the tree; here it also has to hang
    // directly on the root.
    EXPECT_EQ(done->getParent(), root.get());
    ui::Widget* placeholder = ui::Helper::seekWidgetByName(root.get(), "wall_paper_Scroll");
    ASSERT_TRUE(placeholder);
    // Being hidden and taking touches are separate settings, so both are checked.
    EXPECT_FALSE(placeholder->isVisible());
    EXPECT_FALSE(placeholder->isTouchEnabled());
}

}  // namespace
}  // namespace eng
