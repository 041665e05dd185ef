/*
 * Remembers the chosen item of each category and keeps the boxes on the icons in step with it. A
 * layout marks items one by one through itemRefresh, while setChoose updates the marks without a
 * new layout.
 */
#include "kit/grid/IAPAdapter.h"

IAPAdapter* IAPAdapter::create(GridView* grid, const std::string& boxImage) {
    auto* adapter = new IAPAdapter(grid, boxImage);
    adapter->autorelease();
    return adapter;
}

IAPAdapter::IAPAdapter(GridView* grid, std::string boxImage)
    : Adapter(grid), boxImage_(std::move(boxImage)) {}

void IAPAdapter::setData(const Items& icons, const std::string& type) {
    type_ = type;
    // emplace leaves an earlier choice alone. It must precede setDatas, whose layout already asks
    // getChoose.
    chosen_.emplace(type, 1);
    setDatas(icons);
}

void IAPAdapter::defaultChoose() {
    const long chosen = getChoose();
    for (long i = 1; i <= getCount(); ++i) showBox(getItem(i), i == chosen);
}

void IAPAdapter::setChoose(long n) {
    chosen_[type_] = n;
    defaultChoose();
}

long IAPAdapter::getChoose() const {
    const auto found = chosen_.find(type_);
    return found == chosen_.end() ? 0 : found->second;
}

void IAPAdapter::itemRefresh(eng::Node* item, long index) {
    showBox(item, index == getChoose());
}

void IAPAdapter::showBox(eng::Node* item, bool shown) {
    if (!item) return;
    if (eng::Node* box = item->getChildByTag(kChooseBoxTag)) box->setVisible(shown);
}
