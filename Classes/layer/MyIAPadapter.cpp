/*
 * Places a hidden box picture behind the centre of a grid icon and tags it, so that an icon passed
 * in again is recognised by the tag and gets no second box.
 */
#include "Classes/layer/MyIAPadapter.h"

#include "engine/scene/Sprite.h"

MyIAPadapter* MyIAPadapter::create(GridView* grid, const std::string& boxImage) {
    auto* adapter = new MyIAPadapter(grid, boxImage);
    adapter->autorelease();
    return adapter;
}

void MyIAPadapter::itemView(eng::Node* item, long) {
    if (!item || getBoxImage().empty() || item->getChildByTag(kChooseBoxTag)) return;
    eng::Sprite* box = eng::Sprite::create(getBoxImage());
    if (!box) return;
    const eng::Size& size = item->getContentSize();
    box->setPosition(size.width / 2, size.height / 2);
    box->setVisible(false);
    item->addChild(box, -1, kChooseBoxTag);
}
