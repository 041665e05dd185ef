#pragma once

#include <map>
#include <string>

#include "kit/grid/Adapter.h"

// The adapter of the item grids: the icons of one category at a time, one of them chosen. The
// chosen item shows its box, the child with tag kChooseBoxTag that a subclass's itemView puts on
// each icon from the box picture; the base puts none. The choice is kept per category, so a
// category opened again shows the item chosen last; a category opened for the first time starts
// with item 1.
class IAPAdapter : public Adapter {
public:
    static constexpr int kChooseBoxTag = 10;

    static IAPAdapter* create(GridView* grid, const std::string& boxImage);

    // The icons become the grid's items and the category the current one. The icons of the
    // category before leave the grid without cleanup; whoever keeps them can show them again.
    void setData(const Items& icons, const std::string& type);
    // Shows the box of the current category's chosen item and hides every other box.
    void defaultChoose();
    // Chooses item n (from 1) of the current category and marks it; an n without an item hides
    // every box, and is still remembered.
    void setChoose(long n);
    // The current category's chosen item; 0 before any category.
    long getChoose() const;
    const std::string& getType() const { return type_; }
    const std::string& getBoxImage() const { return boxImage_; }

    // Every layout marks the chosen item again.
    void itemRefresh(eng::Node* item, long index) override;

protected:
    IAPAdapter(GridView* grid, std::string boxImage);

private:
    static void showBox(eng::Node* item, bool shown);

    std::string boxImage_;
    std::string type_;
    std::map<std::string, long> chosen_;
};
