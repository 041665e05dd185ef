/*
 * Runs a care scene: it routes tool and logic events to overridable handlers, clears logic results
 * when the tool page changes, and shows, hides, fades or re-skins the model's bones. Tool
 * callbacks come and go with the stage, whereas the logic listeners are added once in
 * initWithFile. The bone operations look the bone up by name on each call and share the display's
 * opacity as their only record of whether it is shown.
 */
#include "kit/layers/SpaLayer.h"

#include "engine/action/IntervalActions.h"
#include "engine/armature/Skin.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "kit/paint/ScribbleNode.h"
#include "kit/tools/LogicData.h"
#include "kit/tools/OperateLogic.h"
#include "kit/tools/ToolManager.h"
#include "kit/tools/ToolSlot.h"
#include "kit/tools/ToolTableReader.h"

bool SpaLayer::initWithFile(const std::string& layoutPath) {
    if (!StudioLayer::initWithFile(layoutPath)) return false;
    initModel();
    replaceModel();
    preHideModel();
    // Listening starts after the three scene hooks, so a logic event sent while they run does not
    // reach the handlers.
    listenToLogics();
    return true;
}

// Tied to the layer: an event sent after the layer is gone reaches nobody.
void SpaLayer::listenToLogics() {
    eng::EventDispatcher& dispatcher = eng::Director::getInstance().getEventDispatcher();
    dispatcher.addCustomEventListener(
        kLogicDoneEvent, [this](eng::EventCustom* event) { logicDone(event); }, this);
    dispatcher.addCustomEventListener(
        kLogicBeginEvent, [this](eng::EventCustom* event) { logicBegin(event); }, this);
    dispatcher.addCustomEventListener(
        kLogicMoveEvent, [this](eng::EventCustom* event) { logicMove(event); }, this);
}

void SpaLayer::onEnter() {
    StudioLayer::onEnter();
    ToolManager* manager = ToolManager::getInstance();
    manager->setToolBeginCallback([this](Tool* tool) { toolBegin(tool); });
    manager->setToolMoveCallback([this](Tool* tool) { toolMove(tool); });
    manager->setToolEndCallback([this](Tool* tool) { toolEnd(tool); });
    manager->setToolCallbackOwner(this);
}

void SpaLayer::onExit() {
    ToolManager::getInstance()->clearToolfnCallOf(this);
    StudioLayer::onExit();
}

SpaLayer::~SpaLayer() {
    ToolManager::getInstance()->clearToolfnCallOf(this);
}

ToolPageControl* SpaLayer::loadTools(const std::string& path, float stripHeight, float marginBottom) {
    ToolPageControl* strip = ToolTableReader::loadPageTools(path, stripHeight, marginBottom, model);
    strip->setPageChaneCallback([this](long page) { pageChange(page); });
    // Taken from the strip so that the first page callback is compared with the page really on
    // show.
    lastPage = strip->getCurPageIndex();
    return strip;
}

void SpaLayer::pageChange(long page) {
    // A callback for the page already current must not wipe its results.
    if (page == lastPage) return;
    if (pageControl) {
        // Tool indexes start at 1 and the loop stops at the first null tool. Going from page 0 to
        // page 2 clears the tools of page 0 only, because `lastPage` is moved on after the loop.
        for (long index = 1; Tool* tool = pageControl->getTool(lastPage, index); ++index) {
            if (OperateLogic* logic = tool->getLogic()) logic->clearResults();
        }
    }
    lastPage = page;
}

eng::Bone* SpaLayer::findBone(const std::string& boneName) const {
    if (!model) return nullptr;
    const auto& bones = model->getBoneDic();
    const auto found = bones.find(boneName);
    return found == bones.end() ? nullptr : found->second;
}

eng::Node* SpaLayer::displayOf(const std::string& boneName) const {
    const eng::Bone* bone = findBone(boneName);
    return bone ? bone->getDisplayRenderNode() : nullptr;
}

// Works on display 0 even when the bone is showing another one, and does not switch to it. Unlike
// MakeUpLayer's method of the same name, it adds no skin when there is none.
void SpaLayer::changeBoneSkin(const std::string& boneName, const std::string& file) {
    const eng::Bone* bone = findBone(boneName);
    auto* skin = bone ? dynamic_cast<eng::Skin*>(bone->getDisplay(0)) : nullptr;
    if (!skin) return;
    eng::Texture* texture = eng::TextureCache::getInstance().addImage(file);
    if (!texture) {
        eng::log("SpaLayer::changeBoneSkin: %s not loaded; bone %s keeps its picture", file.c_str(),
                 boneName.c_str());
        return;
    }
    skin->setTexture(texture);
    skin->setTextureRect({eng::Vec2::ZERO, texture->getContentSize()});
}

// Hiding by opacity keeps the display on the bone, so displayOf still finds it when showBone or a
// fade needs it.
void SpaLayer::hideBone(const std::string& boneName) {
    if (eng::Node* display = displayOf(boneName)) display->setOpacity(0);
}

void SpaLayer::showBone(const std::string& boneName) {
    if (eng::Node* display = displayOf(boneName)) display->setOpacity(255);
}

// A display in the middle of a fade counts as shown: opacity 1 is enough.
bool SpaLayer::isBoneShow(const std::string& boneName) const {
    const eng::Node* display = displayOf(boneName);
    return display && display->getOpacity() != 0;
}

void SpaLayer::fadeBoneSkinIn(const std::string& boneName, float seconds) {
    eng::Bone* bone = findBone(boneName);
    eng::Node* display = bone ? bone->getDisplayRenderNode() : nullptr;
    if (!display || dynamic_cast<ScribbleNode*>(display)) return;
    // An earlier fade still running would go on setting the opacity against the new one.
    bone->stopDisplayActions();
    bone->runDisplayAction(eng::FadeTo::create(seconds, 255));
}

void SpaLayer::fadeBoneSkinOut(const std::string& boneName, float seconds) {
    // Passing this test proves that the model, the bone and its display exist, which is why the
    // pointers below are used without null checks.
    if (!isBoneShow(boneName)) return;
    eng::Bone* bone = findBone(boneName);
    eng::Node* display = bone->getDisplayRenderNode();
    // A painting must also lose its strokes, which a plain fade of the opacity would leave in
    // place.
    if (auto* painting = dynamic_cast<ScribbleNode*>(display)) {
        painting->fadeAndClear(seconds);
        return;
    }
    bone->stopDisplayActions();
    bone->runDisplayAction(eng::FadeTo::create(seconds, 0));
}

bool SpaLayer::isToolAt(const Tool* tool, long page, long index) const {
    return ::isToolAt(pageControl, tool, page, index);
}
