/*
 * Checks two ways of reaching widgets: a search by name that descends through a subtree, and a
 * listing of a parent's direct children. Both tests build small trees that are never added to the
 * scene, so nothing here depends on drawing or touches. The recurring subtlety is the scroll view,
 * whose items hang under an inner container rather than under the view itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Helper.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "tests/engine/ui/UiTestStage.h"

namespace eng::ui {
namespace {

// The default argument is evaluated anew on each call, so the two "twin" calls make two distinct
// widgets.
Widget* named(const std::string& name, Widget* widget = Widget::create()) {
    widget->setName(name);
    return widget;
}

TEST(WidgetLookup, FindsWidgetsDeepInATreeDepthFirst) {
    testing::UiTestStage ui;
    Layout* root = static_cast<Layout*>(named("root", Layout::create()));
    Layout* panel = static_cast<Layout*>(named("panel", Layout::create()));
    ScrollView* scroll = static_cast<ScrollView*>(named("scroll", ScrollView::create()));
    Layout* deep = static_cast<Layout*>(named("deep", Layout::create()));
    Widget* leaf = named("leaf");
    Widget* twinInPanel = named("twin");
    Widget* twinLater = named("twin");
    root->addChild(panel);
    panel->addChild(scroll);
    scroll->addChild(deep);
    deep->addChild(leaf);
    // Added before twinInPanel on purpose of order: a search by time of insertion would return
    // this twin, one in tree order the other.
    root->addChild(twinLater);
    panel->addChild(twinInPanel);

    EXPECT_EQ(Helper::seekWidgetByName(root, "root"), root);
    EXPECT_EQ(Helper::seekWidgetByName(root, "leaf"), leaf);
    EXPECT_EQ(Helper::seekWidgetByName(root, "deep"), deep);
    // The panel comes before the later sibling, so its descendant wins.
    EXPECT_EQ(Helper::seekWidgetByName(root, "twin"), twinInPanel);
    EXPECT_EQ(panel->seekWidgetByName("leaf"), leaf);
    // The search goes down from its receiver, so an ancestor is not found.
    EXPECT_EQ(deep->seekWidgetByName("panel"), nullptr);
    EXPECT_EQ(Helper::seekWidgetByName(root, "absent"), nullptr);
    EXPECT_EQ(Helper::seekWidgetByName(nullptr, "leaf"), nullptr);
}

TEST(WidgetLookup, ChildrenOfAScrollViewAreItsItemsWhateverThePointerType) {
    testing::UiTestStage ui;
    ScrollView* scroll = ScrollView::create();
    Widget* first = named("first");
    Widget* second = named("second");
    scroll->addChild(first);
    scroll->addChild(second);
    const Node* asNode = scroll;
    ASSERT_EQ(asNode->getChildren().size(), 1u);
    EXPECT_EQ(asNode->getChildren().front(), scroll->getInnerContainer());

    EXPECT_EQ(Helper::childrenOf(asNode), (std::vector<Node*>{first, second}));
    Layout* panel = Layout::create();
    panel->addChild(scroll);
    // The listing is one level deep: the scroll view appears, its items do not.
    EXPECT_EQ(Helper::childrenOf(panel), (std::vector<Node*>{scroll}));
    EXPECT_TRUE(Helper::childrenOf(nullptr).empty());
}

}  // namespace
}  // namespace eng::ui
