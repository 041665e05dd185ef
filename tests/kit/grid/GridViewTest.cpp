/*
 * Checks where a grid puts its items, how touches on them turn into clicks or cancels, and how its
 * scroll offset behaves. The tests load icons through a journalling adapter, drive the stage with
 * touches and time, and then compare item positions, the clicks list and the adapter's journal.
 * Positions come in two systems: layout is checked in the inner container, while touches use stage
 * coordinates that hold for an unscrolled grid. The journal is shared by all adapters, so tests
 * clear it before the calls they want to see alone.
 */
#include "kit/grid/GridView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "kit/grid/IAPAdapter.h"
#include "tests/kit/grid/GridTestSupport.h"

namespace {

using Direction = GridView::Direction;
using eng::Size;
using eng::Vec2;
using gridtest::JournalAdapter;

class GridViewTest : public gridtest::GridTest {
protected:
    // A grid centred on (320, 480) in the scene with its adapter.
    GridView* addGrid(const Size& size) {
        GridView* grid = GridView::create(size);
        grid->setPosition(320, 480);
        // The handler reads grid_ only when a click comes, so it does not matter that grid_ is set
        // a few lines further down.
        grid->setOnItemClick([this](GridView* from, long index) {
            EXPECT_EQ(from, grid_);
            clicks.push_back(index);
        });
        scene_->addChild(grid);
        grid_ = grid;
        // Making the adapter for the grid is the whole hookup; the grid needs no further call
        // before data is set.
        adapter = JournalAdapter::create(grid);
        return grid;
    }
    // An item's centre in the inner container.
    static Vec2 centreOf(const eng::Node* item) {
        const eng::Rect box = item->getBoundingBox();
        return {box.getMidX(), box.getMidY()};
    }

    GridView* grid_ = nullptr;
    JournalAdapter* adapter = nullptr;
    std::vector<long> clicks;
};

TEST_F(GridViewTest, LaysItemsOutInCellsOfTheLargestItemFramedBySpacing) {
    struct Case {
        const char* what;
        Size view;
        Direction direction;
        int lines;
        float hSpace, vSpace;
        std::vector<Size> items;
        Size inner;
        std::vector<Vec2> centres;  // in the inner container
    };
    // Along the scroll axis, spacing stands before, between and after the cells; across it, the
    // lines are centred as a block. Eight items of 100 with spacing 27 need 8 * 100 + 9 * 27 =
    // 1043, and the first is centred at 1043 - 27 - 50 = 966. Three need only 408, so the
    // container keeps the view's 530 and they start from the top at 453. Two columns of 100 with
    // spacing 20 take 220 of 300, which leaves 40 on each side and centres at 90 and 210.
    const Case cases[] = {
        {"one column shorter than the view",
         {128, 530},
         Direction::VERTICAL,
         1,
         0,
         27,
         {{100, 100}, {100, 100}, {100, 100}},
         {128, 530},
         {{64, 453}, {64, 326}, {64, 199}}},
        {"one column taller than the view",
         {128, 530},
         Direction::VERTICAL,
         1,
         0,
         27,
         std::vector<Size>(8, Size{100, 100}),
         {128, 1043},
         {{64, 966}, {64, 839}, {64, 712}, {64, 585}, {64, 458}, {64, 331}, {64, 204}, {64, 77}}},
        {"one row",
         {400, 120},
         Direction::HORIZONTAL,
         1,
         20,
         0,
         std::vector<Size>(5, Size{80, 100}),
         {520, 120},
         {{60, 60}, {160, 60}, {260, 60}, {360, 60}, {460, 60}}},
        {"two columns, cells of the largest item",
         {300, 400},
         Direction::VERTICAL,
         2,
         20,
         10,
         {{100, 80}, {60, 60}, {100, 80}, {100, 80}, {40, 20}},
         {300, 400},
         {{90, 350}, {210, 350}, {90, 260}, {210, 260}, {90, 170}}},
        {"two rows filled column by column",
         {200, 300},
         Direction::HORIZONTAL,
         2,
         10,
         20,
         std::vector<Size>(3, Size{100, 100}),
         {230, 300},
         {{60, 210}, {60, 90}, {170, 210}}},
        {"no items", {128, 530}, Direction::VERTICAL, 1, 0, 27, {}, {128, 530}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GridView* grid = addGrid(c.view);
        grid->setDirection(c.direction, c.lines);
        grid->setHSpace(c.hSpace);
        grid->setVSpace(c.vSpace);
        Adapter::Items items;
        for (const Size& size : c.items) items.emplace_back(icon(size.width, size.height));
        adapter->setDatas(items);

        EXPECT_EQ(grid->getInnerContainerSize(), c.inner);
        ASSERT_EQ(grid->getChildrenCount(), c.items.size());
        for (size_t i = 0; i < c.centres.size(); ++i) {
            EXPECT_EQ(grid->getChildren()[i], items[i].get());
            EXPECT_EQ(centreOf(items[i].get()), c.centres[i]) << "item " << i + 1;
        }
        // The view starts on the first item.
        EXPECT_FLOAT_EQ(grid->getContentOffset(), 0);
        // With y pointing up, a taller container has to hang below the view to show its top: 530 -
        // 1043 gives -513 for the eight items. In a horizontal grid the heights match, and the
        // result is 0.
        EXPECT_EQ(grid->getInnerContainerPosition(), (Vec2{0, c.view.height - c.inner.height}));
        // Each case adds a grid of its own at the same place, so the finished one has to go.
        grid->removeFromParent();
    }
}

TEST_F(GridViewTest, ViewsAndRefreshesEveryItemOfEachLayout) {
    addGrid({128, 530});
    const Adapter::Items items = icons(2);
    adapter->setDatas(items);
    // A layout runs the view call for all items before the first refresh call, so a refresh can
    // count on every item having its box.
    EXPECT_EQ(journal(), (std::vector<std::string>{"view:1", "view:2", "refresh:1", "refresh:2"}));
    gridtest::adapterJournal().clear();
    adapter->addData(icon(100, 100));
    // Adding one item lays out the whole list again, which is why items 1 and 2 are viewed a
    // second time.
    EXPECT_EQ(journal(), (std::vector<std::string>{"view:1", "view:2", "view:3", "refresh:1", "refresh:2",
                                                   "refresh:3"}));
    EXPECT_EQ(adapter->getCount(), 3);
    EXPECT_FALSE(adapter->isEmpty());
    // The views keep one box per item however often they run.
    EXPECT_EQ(items[0]->getChildrenCount(), 1u);
}

// Eight 100 x 100 items, vertical spacing 27, in a 128 x 530 view centred on (320, 480): the view
// spans y 215 .. 745 and item k is centred on (320, 668 - 127 (k - 1)); items 5 and on are below it.
class GridTouchTest : public GridViewTest {
protected:
    void SetUp() override {
        GridViewTest::SetUp();
        addGrid({128, 530});
        grid_->setVSpace(27);
        adapter->setDatas(icons(8));
        // Loading has already written view and refresh entries; without this the touch tests would
        // find them ahead of their own.
        gridtest::adapterJournal().clear();
    }
    // Valid at offset 0 only. The first centre is the view's top less spacing and half an item:
    // 745 - 27 - 50 = 668. Item 4 lies at 287, while item 5 lies at 160 with its top at 210, just
    // under the view's lower edge of 215.
    static Vec2 itemCentre(int k) { return {320, 668 - 127.0f * static_cast<float>(k - 1)}; }
};

TEST_F(GridTouchTest, ATapCallsBackAndAnythingElseCancels) {
    struct Case {
        const char* what;
        std::vector<Vec2> path;  // down, moves, up
        std::vector<long> clicks;
        std::vector<std::string> journal;
        float offset;
    };
    const Vec2 third = itemCentre(3);
    // A touch stays a tap up to 10 units from where it began. One move of 12 passes that limit and
    // scrolls by all 12. In three moves of 10, the first is still within the limit and scrolls
    // nothing, so the offset ends at 20, not 30. Movement across the axis cancels without
    // scrolling, and the release point is tested even if no move came before it. The point 63.5
    // below item 3 is the middle of the gap, half of the 127 pitch.
    const Case cases[] = {
        {"tap", {third, third}, {3}, {"down:3", "up:3"}, 0},
        {"wobble within 10 units",
         {third, third + Vec2{6, -4}, third + Vec2{6, 0}},
         {3},
         {"down:3", "up:3"},
         0},
        {"drag of 12 units along the axis",
         {third, third + Vec2{0, 12}, third + Vec2{0, 12}},
         {},
         {"down:3", "cancel:3"},
         12},
        {"drag of 30 units in three moves",
         {third, third + Vec2{0, 10}, third + Vec2{0, 20}, third + Vec2{0, 30}, third + Vec2{0, 30}},
         {},
         {"down:3", "cancel:3"},
         20},
        {"released 12 units away without a move",
         {third, third + Vec2{0, 12}},
         {},
         {"down:3", "cancel:3"},
         0},
        {"30 units across the axis",
         {third, third + Vec2{30, 0}, third + Vec2{30, 0}},
         {},
         {"down:3", "cancel:3"},
         0},
        {"released over another item", {third, itemCentre(4)}, {}, {"down:3", "cancel:3"}, 0},
        {"between two items", {third - Vec2{0, 63.5f}, third - Vec2{0, 63.5f}}, {}, {}, 0},
        {"on an item clipped away", {itemCentre(5), itemCentre(5)}, {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The drag cases leave the grid scrolled, and itemCentre would then point at the wrong
        // items.
        grid_->setContentOffset(0);
        clicks.clear();
        gridtest::adapterJournal().clear();
        stage_.touchDown(c.path.front());
        stage_.step();
        // The first point is the touch down and the last the release, so only those in between are
        // moves; a path of two points has none.
        for (size_t i = 1; i + 1 < c.path.size(); ++i) {
            stage_.touchMove(c.path[i]);
            stage_.step();
        }
        stage_.touchUp(c.path.back());
        stage_.step();
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(journal(), c.journal);
        EXPECT_FLOAT_EQ(grid_->getContentOffset(), c.offset);
    }
}

TEST_F(GridTouchTest, ACancelledTouchCancelsTheItem) {
    stage_.touchDown(itemCentre(2));
    stage_.touchCancel();
    EXPECT_EQ(journal(), (std::vector<std::string>{"down:2", "cancel:2"}));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(GridTouchTest, AClickMayReloadTheGrid) {
    grid_->setOnItemClick([this](GridView*, long index) {
        clicks.push_back(index);
        // This replaces the tapped item while its own click is still being delivered, so the grid
        // must not depend on the old items once the handler returns.
        adapter->setDatas(icons(2));
    });
    stage_.tap(itemCentre(4));
    EXPECT_EQ(clicks, std::vector<long>{4});
    EXPECT_EQ(adapter->getCount(), 2);
    EXPECT_EQ(grid_->getChildrenCount(), 2u);
}

TEST_F(GridTouchTest, OffsetsCountFromTheFirstItemAndAreClamped) {
    // The content is 1043 high, so it scrolls 513 units at most.
    EXPECT_FLOAT_EQ(grid_->getMaxContentOffset(), 513);
    // An offset of 127 is one item plus one spacing, which brings item 2 to where item 1 was.
    grid_->setContentOffset(127);
    EXPECT_EQ(grid_->getItemIndexAt(itemCentre(1)), 2);
    grid_->setContentOffset(10000);
    EXPECT_FLOAT_EQ(grid_->getContentOffset(), 513);
    grid_->setContentOffset(-5);
    EXPECT_FLOAT_EQ(grid_->getContentOffset(), 0);

    // Fewer items later: the offset shrinks with the content.
    grid_->setContentOffset(513);
    adapter->setDatas(icons(6));
    // Six items need 6 * 100 + 7 * 27 = 789, so 259 remain to scroll; three need 408, less than
    // the view, and leave nothing.
    EXPECT_FLOAT_EQ(grid_->getMaxContentOffset(), 259);
    EXPECT_FLOAT_EQ(grid_->getContentOffset(), 259);
    adapter->setDatas(icons(3));
    EXPECT_FLOAT_EQ(grid_->getContentOffset(), 0);
    EXPECT_EQ(grid_->getItemIndexAt(itemCentre(1)), 1);
}

TEST_F(GridTouchTest, ScrollingToTheStartGlidesThereAndAnOffsetStopsAGlide) {
    grid_->setContentOffset(300);
    grid_->scrollToLeftAndTop(0.5f, false);
    stage_.advance(0.25);
    // Half the time covers half the way from 300; the tolerance allows for time advancing in whole
    // frames.
    EXPECT_NEAR(grid_->getContentOffset(), 150, 10);
    stage_.advance(0.3);
    EXPECT_FLOAT_EQ(grid_->getContentOffset(), 0);

    grid_->scrollToPercentVertical(100, 1.0f, false);
    stage_.advance(0.2);
    EXPECT_GT(grid_->getContentOffset(), 0);
    grid_->setContentOffset(0);
    // The glide must be dropped along with the move, or the second that follows would carry the
    // grid on to its end.
    EXPECT_FALSE(grid_->isAutoScrolling());
    stage_.advance(1.0);
    EXPECT_FLOAT_EQ(grid_->getContentOffset(), 0);
    stage_.tap(itemCentre(1));
    EXPECT_EQ(clicks, std::vector<long>{1});
}

TEST_F(GridTouchTest, AContainerParkedByHandComesBackOnTheNextLayout) {
    // Parked at the grid's own x in its parent, below its place.
    grid_->setInnerContainerPosition({320, -200});
    // Shifted 320 to the right, the items lie outside the 128 wide view, and 0 stands for no item.
    EXPECT_EQ(grid_->getItemIndexAt(itemCentre(1)), 0);
    adapter->refresh();
    EXPECT_FLOAT_EQ(grid_->getInnerContainerPosition().x, 0);
    // The layout repairs x but keeps the scroll position: -200 is 313 above the -513 that belongs
    // to offset 0. Item 4 is then found 313 higher, at 287 + 313 = 600.
    EXPECT_FLOAT_EQ(grid_->getContentOffset(), 313);
    EXPECT_EQ(grid_->getItemIndexAt(itemCentre(4) + Vec2{0, 313}), 4);

    grid_->setInnerContainerPosition({320, -200});
    grid_->scrollToLeftAndTop(0.5f, true);
    stage_.advance(0.5);
    // Setting the offset after the glide must also leave item 1 back under its usual point, this
    // time with no refresh call.
    grid_->setContentOffset(0);
    stage_.tap(itemCentre(1));
    EXPECT_EQ(clicks, std::vector<long>{1});
}

TEST(GridViewMaking, RefusesASizeThatShowsNothingAndTakesBothAsVertical) {
    eng::Stage stage;
    eng::LogCapture logs;
    EXPECT_EQ(GridView::create({0, 100}), nullptr);
    EXPECT_TRUE(logs.contains("GridView: a grid of 0.0 x 100.0"));
    GridView* grid = GridView::create({100, 100});
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->getAnchorPoint(), eng::Vec2::ANCHOR_MIDDLE);
    EXPECT_TRUE(grid->isClippingEnabled());
    // Both arguments are corrected, not refused: BOTH falls back to vertical and 0 lines become 1.
    grid->setDirection(Direction::BOTH, 0);
    EXPECT_EQ(grid->getDirection(), Direction::VERTICAL);
    EXPECT_EQ(grid->getLines(), 1);
}

TEST(GridViewMaking, AnAdapterOutlivingItsGridRefreshesNothing) {
    eng::Stage stage;
    eng::RefPtr<IAPAdapter> adapter;
    {
        GridView* grid = GridView::create({100, 100});
        grid->retain();
        adapter = IAPAdapter::create(grid, "");
        EXPECT_EQ(grid->getAdapter(), adapter.get());
        EXPECT_EQ(adapter->getGridView(), grid);
        grid->release();
    }
    // The grid is gone only after this step, while the RefPtr keeps the adapter. From then on the
    // adapter must report no grid, and setData must still record the category.
    stage.step();
    EXPECT_EQ(adapter->getGridView(), nullptr);
    adapter->setData({}, "veil");
    EXPECT_EQ(adapter->getType(), "veil");
}

}  // namespace
