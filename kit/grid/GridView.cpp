/*
 * Lays out an adapter's nodes as equal cells in a scroll view's inner container and turns touches
 * on them into taps or cancels. reloadData is the one layout path: it swaps the items, lets the
 * adapter view them, places them, has them refreshed and restores the offset. Changes of direction
 * or spacing take the same path once an adapter is attached. A touch tracks at most one item,
 * until a tap, a wander, a cancel or a new layout clears it.
 */
#include "kit/grid/GridView.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/event/Touch.h"

GridView* GridView::create(const eng::Size& size) {
    return eng::createWith<GridView>([&](GridView& grid) { return grid.initWithSize(size); });
}

bool GridView::initWithSize(const eng::Size& size) {
    if (size.width <= 0 || size.height <= 0) {
        eng::log("GridView: a grid of %.1f x %.1f cannot show anything; none made", size.width, size.height);
        return false;
    }
    if (!ScrollView::init()) return false;
    setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    setContentSize(size);
    ScrollView::setDirection(Direction::VERTICAL);
    return true;
}

GridView::~GridView() {
    // The adapter can outlive the grid when others hold it, and its pointer back is a plain one,
    // so it is cleared here.
    if (adapter_) adapter_->forgetGrid();
}

void GridView::setDirection(Direction direction, int lines) {
    if (direction == Direction::BOTH) {
        eng::log("GridView: a grid scrolls one way; BOTH is taken as VERTICAL");
        direction = Direction::VERTICAL;
    }
    ScrollView::setDirection(direction);
    // placeItems divides by lines_, so it must not be zero.
    lines_ = std::max(1, lines);
    if (adapter_) reloadData();
}

void GridView::setHSpace(float space) {
    hSpace_ = space;
    if (adapter_) reloadData();
}

void GridView::setVSpace(float space) {
    vSpace_ = space;
    if (adapter_) reloadData();
}

void GridView::attachAdapter(Adapter* adapter) {
    if (adapter_.get() == adapter) return;
    // Runs while adapter_ is still the old adapter, so the one that heard itemDown also hears
    // itemCancel.
    cancelTrackedItem();
    detachPlacedItems();
    if (adapter_) adapter_->forgetGrid();
    adapter_ = adapter;
}

void GridView::detachPlacedItems() {
    for (const auto& item : placed_) {
        // An item that has since moved to another parent is left where it is.
        if (item->getParent() == getInnerContainer()) getInnerContainer()->removeChild(item.get(), false);
    }
    placed_.clear();
}

void GridView::reloadData() {
    // Read before anything moves, because the offset is worked out from the container's present
    // position and size.
    const float offset = getContentOffset();
    cancelTrackedItem();
    detachPlacedItems();
    if (adapter_) placed_ = adapter_->getItems();
    // The hooks are virtual and may start another layout, which would replace placed_ in mid-loop;
    // the copy keeps both the list and its nodes alive.
    const Adapter::Items items = placed_;
    for (const auto& item : items) {
        // A node has one parent at a time, so an item still shown elsewhere is taken from there
        // first.
        if (item->getParent()) item->removeFromParentAndCleanup(false);
        addChild(item.get());
    }
    const eng::RefPtr<Adapter> adapter = adapter_;
    for (size_t i = 0; adapter && i < items.size(); ++i)
        adapter->itemView(items[i].get(), static_cast<long>(i + 1));
    // Placed after itemView, so a size or scale given to an item there counts towards the cell
    // size.
    placeItems();
    for (size_t i = 0; adapter && i < items.size(); ++i)
        adapter->itemRefresh(items[i].get(), static_cast<long>(i + 1));
    setContentOffset(offset);
}

eng::Size GridView::cellSize() const {
    eng::Size cell;
    for (const auto& item : placed_) {
        const eng::Rect box = item->getBoundingBox();
        cell.width = std::max(cell.width, box.size.width);
        cell.height = std::max(cell.height, box.size.height);
    }
    return cell;
}

void GridView::placeItems() {
    const eng::Size cell = cellSize();
    const long count = static_cast<long>(placed_.size());
    const long lines = lines_;
    // Rounds up so that a part-filled last line gets its step: 7 items on 3 lines give 9 / 3 = 3,
    // and no items give 2 / 3 = 0.
    const long steps = (count + lines - 1) / lines;
    const bool vertical = isVertical();
    // Across the scrolling axis: `lines` cells with gaps between them, centred in the view.
    const float acrossExtent =
        vertical ? lines * cell.width + (lines - 1) * hSpace_ : lines * cell.height + (lines - 1) * vSpace_;
    // Along it: the cells framed by the spacing.
    const float alongExtent =
        vertical ? steps * cell.height + (steps + 1) * vSpace_ : steps * cell.width + (steps + 1) * hSpace_;
    // Seven cells of 100 x 80 in 3 columns with spacing 10 need 3 * 100 + 2 * 10 = 320 across and
    // 3 * 80 + 4 * 10 = 280 along. A 400 x 200 view then gets a 400 x 280 container, and
    // acrossStart becomes 40.
    const eng::Size inner = vertical ? eng::Size{std::max(contentSize_.width, acrossExtent),
                                                 std::max(contentSize_.height, alongExtent)}
                                     : eng::Size{std::max(contentSize_.width, alongExtent),
                                                 std::max(contentSize_.height, acrossExtent)};
    setInnerContainerSize(inner);
    const float acrossStart = ((vertical ? inner.width : inner.height) - acrossExtent) / 2;

    for (long i = 0; i < count; ++i) {
        // The row of a vertical grid or the column of a horizontal one, and the place in it.
        const long along = i / lines, across = i % lines;
        // Rows count down from the top while y grows upwards, hence the subtraction from
        // inner.height. In the example above, i = 4 is row 1, column 1: x = 40 + 110 + 50 = 200
        // and y = 280 - (10 + 90 + 40) = 140.
        const eng::Vec2 centre =
            vertical ? eng::Vec2{acrossStart + across * (cell.width + hSpace_) + cell.width / 2,
                                 inner.height - (vSpace_ + along * (cell.height + vSpace_) + cell.height / 2)}
                     : eng::Vec2{
                           hSpace_ + along * (cell.width + hSpace_) + cell.width / 2,
                           inner.height - (acrossStart + across * (cell.height + vSpace_) + cell.height / 2)};
        eng::Node* item = placed_[static_cast<size_t>(i)].get();
        const eng::Rect box = item->getBoundingBox();
        // Moves the item by the distance from its box centre to the cell centre, so its anchor
        // point does not matter.
        item->setPosition(item->getPosition() + centre - eng::Vec2{box.getMidX(), box.getMidY()});
    }
}

float GridView::startContainerY() const {
    // The y at which the container's top meets the view's top: a 200 high view and a 280 high
    // container give -80.
    return contentSize_.height - getInnerContainerSize().height;
}

float GridView::getContentOffset() const {
    const eng::Vec2& position = getInnerContainerPosition();
    // Vertically, y running from -80 up to 0 means offsets 0 to 80; horizontally the container
    // moves left, so x is negated.
    return isVertical() ? position.y - startContainerY() : -position.x;
}

float GridView::getMaxContentOffset() const {
    const eng::Size& inner = getInnerContainerSize();
    return isVertical() ? inner.height - contentSize_.height : inner.width - contentSize_.width;
}

void GridView::setContentOffset(float offset) {
    stopAutoScroll();
    // std::clamp needs an upper bound no lower than 0; placeItems ensures it by never making the
    // container smaller than the view.
    offset = std::clamp(offset, 0.0f, getMaxContentOffset());
    setInnerContainerPosition(isVertical() ? eng::Vec2{0, startContainerY() + offset}
                                           : eng::Vec2{-offset, startContainerY()});
}

void GridView::scrollToLeftAndTop(float seconds, bool attenuated) {
    stopAutoScroll();
    const eng::Vec2& position = getInnerContainerPosition();
    if (isVertical()) {
        // Resets only the position across the axis; the one along it stays, so the glide starts
        // from the current place.
        setInnerContainerPosition({0, position.y});
        scrollToTop(seconds, attenuated);
    } else {
        setInnerContainerPosition({position.x, startContainerY()});
        scrollToLeft(seconds, attenuated);
    }
}

long GridView::getItemIndexAt(const eng::Vec2& worldPoint) const {
    // Checked first because an item scrolled out of view still has a box in the container and
    // would be found there.
    if (!hitTest(worldPoint)) return 0;
    const eng::Vec2 local = getInnerContainer()->convertToNodeSpace(worldPoint);
    for (size_t i = 0; i < placed_.size(); ++i) {
        const eng::Node* item = placed_[i].get();
        if (item->isVisible() && item->getBoundingBox().containsPoint(local)) return static_cast<long>(i + 1);
    }
    return 0;
}

bool GridView::onTouchBegan(eng::Touch* touch, eng::Event* event) {
    if (!ScrollView::onTouchBegan(touch, event)) return false;
    clearTrackedItem();
    touchStart_ = touch->getLocation();
    tapPossible_ = true;
    trackedIndex_ = getItemIndexAt(touchStart_);
    if (trackedIndex_ > 0) {
        trackedItem_ = placed_[static_cast<size_t>(trackedIndex_ - 1)];
        if (adapter_) adapter_->itemDown(trackedItem_.get());
    }
    return true;
}

void GridView::onTouchMoved(eng::Touch* touch, eng::Event* event) {
    ScrollView::onTouchMoved(touch, event);
    // Cancelling also clears tapPossible_, so a finger that returns to the item makes no tap and
    // itemCancel is sent once.
    if (tapPossible_ && hasWandered(touch->getLocation())) cancelTrackedItem();
}

void GridView::onTouchEnded(eng::Touch* touch, eng::Event* event) {
    ScrollView::onTouchEnded(touch, event);
    const eng::Vec2 end = touch->getLocation();
    // The item is looked up again at the release point, as the content may have moved under the
    // finger.
    if (!trackedItem_ || !tapPossible_ || hasWandered(end) || getItemIndexAt(end) != trackedIndex_) {
        cancelTrackedItem();
        return;
    }
    // The callbacks may lay the grid out again or take it off the stage.
    const eng::RefPtr<GridView> keepAlive(this);
    const eng::RefPtr<eng::Node> item = trackedItem_;
    const eng::RefPtr<Adapter> adapter = adapter_;
    const long index = trackedIndex_;
    // Cleared before the callbacks: a layout they start would otherwise send itemCancel to an item
    // that has just had itemUp.
    clearTrackedItem();
    if (adapter) adapter->itemUp(item.get());
    if (itemClick_) itemClick_(this, index);
}

void GridView::onTouchCancelled(eng::Touch* touch, eng::Event* event) {
    ScrollView::onTouchCancelled(touch, event);
    cancelTrackedItem();
}

bool GridView::hasWandered(const eng::Vec2& location) const {
    return (location - touchStart_).length() > kDragThreshold;
}

void GridView::cancelTrackedItem() {
    // Local copies survive the clearing below, which comes before the hook so that a nested layout
    // cannot cancel the same item twice.
    const eng::RefPtr<eng::Node> item = trackedItem_;
    const eng::RefPtr<Adapter> adapter = adapter_;
    clearTrackedItem();
    if (item && adapter) adapter->itemCancel(item.get());
}

void GridView::clearTrackedItem() {
    trackedItem_.reset();
    trackedIndex_ = 0;
    tapPossible_ = false;
}
