/*
 * Builds a tool from three pictures and works out the geometry the touch cycle needs: whether a
 * touch hits the tool, and where its action point lies in the world. A tool and its logic point at
 * each other, so a change of logic and the tool's destruction both unhook the old link. Leaving
 * the stage is reported to the manager, which ends a use in progress.
 */
#include "kit/tools/Tool.h"

#include <algorithm>

#include "kit/tools/ToolManager.h"

namespace {

eng::Sprite* spriteOrEmpty(const std::string& file) {
    eng::Sprite* sprite = file.empty() ? nullptr : eng::Sprite::create(file);
    return sprite ? sprite : eng::Sprite::create();
}

}  // namespace

Tool* Tool::create(const std::string& defaultImg, const std::string& selectImg, const std::string& useImg) {
    Tool* tool = new Tool();
    tool->initWithImages(defaultImg, selectImg, useImg);
    tool->autorelease();
    return tool;
}

Tool::~Tool() {
    if (logic_) logic_->setTool(nullptr);
}

void Tool::onExit() {
    eng::Node::onExit();
    ToolManager::getInstance()->toolLeftStage(this);
}

bool Tool::initWithImages(const std::string& defaultImg, const std::string& selectImg,
                          const std::string& useImg) {
    normalSprite_ = spriteOrEmpty(defaultImg);
    selectSprite_ = spriteOrEmpty(selectImg);
    useSprite_ = spriteOrEmpty(useImg);
    const eng::Size size = normalSprite_->getContentSize();
    setContentSize(size);
    const eng::Vec2 centre{size.width / 2, size.height / 2};
    addChild(normalSprite_, 0);
    addChild(selectSprite_, 1);
    addChild(useSprite_, 2);
    for (eng::Sprite* sprite : {normalSprite_, selectSprite_, useSprite_}) sprite->setPosition(centre);
    useSprite_->setVisible(false);
    // Saved last, once the sprites are centred: a normal picture of 100 by 80 gives all three the
    // origin (50, 40).
    saveOriginPos();
    return true;
}

void Tool::saveOriginPos() {
    originDefault_ = normalSprite_->getPosition();
    originSelect_ = selectSprite_->getPosition();
    originUse_ = useSprite_->getPosition();
}

void Tool::setDragPoint(const eng::Vec2& point) {
    dragPoint_ = point;
    useSprite_->setAnchorPoint(point);
}

eng::Vec2 Tool::getWorldActionPoint() const {
    const eng::Size size = useSprite_->getContentSize();
    // With a use picture of 80 by 40, the action point (0.25, 0.5) is the local point (20, 20).
    return useSprite_->convertToWorldSpace({actionPoint_.x * size.width, actionPoint_.y * size.height});
}

void Tool::setLogic(OperateLogic* logic) {
    // Unhooked before the assignment, which may drop the last reference to the old logic.
    if (logic_) logic_->setTool(nullptr);
    logic_ = logic;
    if (logic_) logic_->setTool(this);
}

void Tool::addSlefChild(eng::Node* node, bool touchable) {
    if (!node) return;
    addChild(node);
    if (touchable) touchableChildren_.emplace_back(node);
}

bool Tool::isTouchOnTool(const eng::Vec2& world) const {
    const eng::Vec2 local = convertToNodeSpace(world);
    const eng::Size& size = getContentSize();
    if (eng::Rect(0, 0, size.width, size.height).containsPoint(local)) return true;
    return std::any_of(touchableChildren_.begin(), touchableChildren_.end(), [&](const auto& child) {
        // A child taken out of the tool stays in the list, hence the parent check. Bounding boxes
        // are in the tool's space, as `local` is.
        return child->getParent() == this && child->isVisible() &&
               child->getBoundingBox().containsPoint(local);
    });
}

void Tool::setLogicData(const ToolBean& record) {
    // This destroys the earlier record, so the logic is handed the new pointer at once.
    bean_ = record.clone();
    if (logic_) logic_->setData(bean_.get());
}

void Tool::stopToolAction() {
    stopAllActions();
    normalSprite_->stopAllActions();
    selectSprite_->stopAllActions();
    useSprite_->stopAllActions();
}
