#pragma once

#include <string>

#include "kit/grid/IAPAdapter.h"

// The adapter of every item grid of the game: each icon gets the box picture behind it, hidden
// until its item is chosen.
class MyIAPadapter : public IAPAdapter {
public:
    static MyIAPadapter* create(GridView* grid, const std::string& boxImage);

    void itemView(eng::Node* item, long index) override;

protected:
    MyIAPadapter(GridView* grid, const std::string& boxImage) : IAPAdapter(grid, boxImage) {}
};
