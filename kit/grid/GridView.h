#pragma once

#include <functional>

#include "engine/base/Ref.h"
#include "engine/ui/ScrollView.h"
#include "kit/grid/Adapter.h"

// A clipping, scrolling grid of the item nodes its adapter holds, anchored at its centre.
//
// Layout: every cell has the size of the largest item (its box in the container); item k is
// centred in cell k. Vertical grids fill their columns row by row from the top and scroll up and
// down; horizontal grids fill their rows column by column from the left and scroll sideways.
// Cells are separated, and framed along the scrolling axis, by the spacing; across it the cells
// are centred in the view. The inner container is at least the view's size.
//
// Touch: a touch that begins on an item and ends on it without having gone more than
// kDragThreshold units from where it began is a tap: the adapter hears itemDown, then itemUp, and
// the item callback gets the item's index (from 1). Anything else (a scroll, a wander, a release
// elsewhere, a cancel) ends with itemCancel and no callback.
//
// Offsets count the units scrolled from the start (the first item in view) along the scrolling
// axis. Every layout keeps the offset, clamped to the new content, and puts the container back
// on the view across the axis, so a container moved by hand never shifts the items out of the
// clip for good.
class GridView : public eng::ui::ScrollView {
public:
    using ItemClickCallback = std::function<void(GridView*, long)>;

    // Vertical with one column and no spacing; null for a size that is not positive.
    static GridView* create(const eng::Size& size);
    ~GridView() override;

    // `lines` columns of a vertical grid, rows of a horizontal one; at least one. BOTH is taken
    // as VERTICAL.
    void setDirection(Direction direction, int lines = 1);
    int getLines() const { return lines_; }
    // Gaps between items across and along the rows.
    void setHSpace(float space);
    void setVSpace(float space);
    float getHSpace() const { return hSpace_; }
    float getVSpace() const { return vSpace_; }
    void setOnItemClick(ItemClickCallback callback) { itemClick_ = std::move(callback); }

    Adapter* getAdapter() const { return adapter_.get(); }
    // Takes the adapter's items (items of the layout before leave without cleanup, so the
    // caller's copies keep their children and actions), lays them out and has the adapter view
    // and refresh each.
    void reloadData();

    // Glides to the first item: the top of a vertical grid, the left of a horizontal one.
    void scrollToLeftAndTop(float seconds, bool attenuated);
    // Jumps there at once, clamped to the content, and stops a glide.
    void setContentOffset(float offset);
    float getContentOffset() const;
    float getMaxContentOffset() const;

    // Index from 1 of the item under a world point, or 0.
    long getItemIndexAt(const eng::Vec2& worldPoint) const;

protected:
    GridView() = default;
    friend struct eng::Creation;
    bool initWithSize(const eng::Size& size);

    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void onTouchCancelled(eng::Touch* touch, eng::Event* event) override;

private:
    friend class Adapter;
    // Only an adapter attaches itself, when it is made for this grid.
    void attachAdapter(Adapter* adapter);
    void detachPlacedItems();
    void placeItems();
    eng::Size cellSize() const;
    bool isVertical() const { return getDirection() != Direction::HORIZONTAL; }
    float startContainerY() const;

    bool hasWandered(const eng::Vec2& location) const;
    void cancelTrackedItem();
    void clearTrackedItem();

    eng::RefPtr<Adapter> adapter_;
    Adapter::Items placed_;
    ItemClickCallback itemClick_;
    int lines_ = 1;
    float hSpace_ = 0;
    float vSpace_ = 0;

    eng::RefPtr<eng::Node> trackedItem_;
    long trackedIndex_ = 0;
    bool tapPossible_ = false;
    eng::Vec2 touchStart_;
};
