/*
 * Keeps the list of nodes behind a grid and has the grid lay itself out after each change. The
 * data setters go through append and then refresh, which calls the grid's reloadData; the grid in
 * turn reads the items and calls the hooks, which are empty here.
 */
#include "kit/grid/Adapter.h"

#include "engine/base/Log.h"
#include "kit/grid/GridView.h"

Adapter::Adapter(GridView* grid) : grid_(grid) {
    if (grid_) {
        // The grid only stores the pointer here; the first layout waits for a refresh.
        grid_->attachAdapter(this);
    } else {
        eng::log("Adapter: made without a grid; its items are shown nowhere");
    }
}

Adapter::~Adapter() = default;

void Adapter::setDatas(const Items& items) {
    items_.clear();
    append(items);
    refresh();
}

void Adapter::addDatas(const Items& items) {
    append(items);
    refresh();
}

void Adapter::addData(eng::Node* item) {
    append({item});
    refresh();
}

void Adapter::append(const Items& items) {
    for (const auto& item : items) {
        if (item) items_.push_back(item);
    }
}

void Adapter::refresh() {
    if (grid_) grid_->reloadData();
}

long Adapter::getCount() const {
    return static_cast<long>(items_.size());
}

bool Adapter::isEmpty() const {
    return items_.empty();
}

void Adapter::itemDown(eng::Node*) {}

void Adapter::itemUp(eng::Node*) {}

void Adapter::itemCancel(eng::Node*) {}

void Adapter::itemView(eng::Node*, long) {}

void Adapter::itemRefresh(eng::Node*, long) {}

eng::Node* Adapter::getItem(long index) const {
    // With three items, 1 to 3 are valid, and 0 or 4 give null.
    if (index < 1 || index > getCount()) return nullptr;
    return items_[static_cast<size_t>(index - 1)].get();
}
