/*
 * Checks that an adapter remembers one chosen item per category and shows it through the box
 * behind the icon. Tests switch categories with setData, choose with setChoose or defaultChoose,
 * and then read the visible boxes directly from the icons. The icons are held by the fixture's
 * lists, so they outlive their time in the grid and can be inspected or put back later. The boxes
 * themselves come from the journalling adapter, not from the base class.
 */
#include "kit/grid/IAPAdapter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/action/IntervalActions.h"
#include "tests/kit/grid/GridTestSupport.h"

namespace {

using gridtest::JournalAdapter;

// Two categories of three icons each in a one-column grid on the stage.
class IAPAdapterTest : public gridtest::GridTest {
public:
    void SetUp() override {
        GridTest::SetUp();
        grid = GridView::create({128, 530});
        grid->setPosition(320, 480);
        scene_->addChild(grid);
        adapter = JournalAdapter::create(grid);
        a = icons(3);
        b = icons(3);
    }

    // Which items of the list show their box, by place from 1.
    static std::vector<long> marked(const Adapter::Items& items) {
        std::vector<long> shown;
        for (size_t i = 0; i < items.size(); ++i) {
            // An icon that was never laid out has no box yet and counts as unmarked, the same as
            // one whose box is hidden.
            const eng::Node* box = items[i]->getChildByTag(IAPAdapter::kChooseBoxTag);
            if (box && box->isVisible()) shown.push_back(static_cast<long>(i + 1));
        }
        return shown;
    }

    // Public because the step lambdas reach these through an IAPAdapterTest reference, which the
    // subclass made by TEST_F could not do with protected members.
    GridView* grid = nullptr;
    JournalAdapter* adapter = nullptr;
    Adapter::Items a, b;
};

TEST_F(IAPAdapterTest, TheChoiceIsKeptPerCategory) {
    struct Case {
        const char* what;
        std::function<void(IAPAdapterTest&)> steps;
        std::string type;
        long chosen;
        std::vector<long> markedA, markedB;
    };
    const Case cases[] = {
        {"a category seen first starts with item 1",
         [](IAPAdapterTest& t) {
             t.adapter->setData(t.a, "veil");
             t.adapter->defaultChoose();
         },
         "veil",
         1,
         {1},
         {}},
        {"a choice stays with its category",
         [](IAPAdapterTest& t) {
             t.adapter->setData(t.a, "veil");
             t.adapter->setChoose(3);
             t.adapter->setData(t.b, "shoes");
             // The new category has no choice yet and so gets item 1. The veil icons have left the
             // grid by now, but the box of icon 3 stays visible on them.
             t.adapter->defaultChoose();
         },
         "shoes",
         1,
         {3},
         {1}},
        {"and comes back with it",
         [](IAPAdapterTest& t) {
             t.adapter->setData(t.a, "veil");
             t.adapter->setChoose(3);
             t.adapter->setData(t.b, "shoes");
             t.adapter->setChoose(2);
             t.adapter->setData(t.a, "veil");
             // With a remembered choice, defaultChoose restores it: 3 comes back, not 1.
             t.adapter->defaultChoose();
         },
         "veil",
         3,
         {3},
         {2}},
        {"a layout marks the chosen item again",
         [](IAPAdapterTest& t) {
             t.adapter->setData(t.a, "veil");
             t.adapter->setChoose(2);
             // The layout refreshes every item, and the mark must come through on item 2 alone.
             t.adapter->refresh();
         },
         "veil",
         2,
         {2},
         {}},
        {"a choice without an item hides every box and is kept",
         [](IAPAdapterTest& t) {
             t.adapter->setData(t.a, "hair_style");
             // There are only three icons, so no box can show, yet the number 4 must survive the
             // refresh.
             t.adapter->setChoose(4);
             t.adapter->refresh();
         },
         "hair_style",
         4,
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The adapter remembers choices and the icons keep their boxes, so each case needs a new
        // set of both; the call made by the test framework covers only the start of the test.
        SetUp();
        c.steps(*this);
        EXPECT_EQ(adapter->getType(), c.type);
        EXPECT_EQ(adapter->getChoose(), c.chosen);
        EXPECT_EQ(marked(a), c.markedA);
        EXPECT_EQ(marked(b), c.markedB);
        grid->removeFromParent();
    }
}

TEST_F(IAPAdapterTest, TheIconsOfTheCategoryBeforeLeaveTheGridWhole) {
    adapter->setData(a, "veil");
    // The action tells whether leaving the grid strips an icon. No stage step runs until the icon
    // is back, so any rotation seen at the end must come from an action that survived the removal.
    a[0]->runAction(eng::RotateBy::create(10, 360));
    adapter->setData(b, "shoes");
    EXPECT_EQ(a[0]->getParent(), nullptr);
    EXPECT_EQ(a[0]->getChildrenCount(), 1u);  // its box
    EXPECT_EQ(grid->getChildrenCount(), 3u);
    EXPECT_EQ(grid->getChildren()[0], b[0].get());

    adapter->setData(a, "veil");
    // The view call finds the box by its tag and does not add a second one.
    EXPECT_EQ(a[0]->getChildrenCount(), 1u);
    stage_.step(30);
    EXPECT_GT(a[0]->getRotation(), 0);
}

TEST_F(IAPAdapterTest, TheBaseAddsNoBoxItself) {
    IAPAdapter* plain = IAPAdapter::create(grid, "grid/box.png");
    EXPECT_EQ(grid->getAdapter(), plain);
    // A grid has one adapter at a time: making the plain one detaches the fixture's.
    EXPECT_EQ(adapter->getGridView(), nullptr);
    plain->setData(a, "veil");
    plain->setChoose(2);
    EXPECT_EQ(plain->getBoxImage(), "grid/box.png");
    // Choosing must work on icons without a box; the choice is recorded and nothing is drawn for
    // it.
    EXPECT_EQ(a[1]->getChildByTag(IAPAdapter::kChooseBoxTag), nullptr);
    EXPECT_EQ(plain->getChoose(), 2);
}

}  // namespace
