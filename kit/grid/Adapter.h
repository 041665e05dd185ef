#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

class GridView;

// Hands a grid its items and hears what happens to them. It keeps the item nodes; the grid keeps
// the adapter, and the adapter knows its grid without keeping it (a grid that goes first leaves
// the adapter without one, and then a refresh does nothing).
class Adapter : public eng::Ref {
public:
    using Items = std::vector<eng::RefPtr<eng::Node>>;

    ~Adapter() override;

    // Each of the three changes the items and then lays the grid out again.
    virtual void setDatas(const Items& items);
    virtual void addDatas(const Items& items);
    virtual void addData(eng::Node* item);
    // Lays the grid out again from the items.
    virtual void refresh();
    virtual long getCount() const;
    virtual bool isEmpty() const;
    // A touch began on the item, ended on it as a tap, or turned into anything else.
    virtual void itemDown(eng::Node* item);
    virtual void itemUp(eng::Node* item);
    virtual void itemCancel(eng::Node* item);
    // For every item of a layout, index from 1: first the view (decorations an item needs once),
    // then the refresh (its state now). Nothing in the base.
    virtual void itemView(eng::Node* item, long index);
    virtual void itemRefresh(eng::Node* item, long index);

    const Items& getItems() const { return items_; }
    // Index from 1; null outside the list.
    eng::Node* getItem(long index) const;
    GridView* getGridView() const { return grid_; }

protected:
    // Becomes the grid's adapter.
    explicit Adapter(GridView* grid);

private:
    friend class GridView;
    void forgetGrid() { grid_ = nullptr; }
    // Null items are left out.
    void append(const Items& items);

    GridView* grid_ = nullptr;
    Items items_;
};
