/*
 * Opens a pop-up of people buttons that grows out of a given point and shrinks back to it once a
 * button is released. Entering the stage starts the growth and fades in the shade. A release looks
 * up the picture path by the button's name, locks out further clicks and starts the closing
 * animation, whose last step hands the path to the callback and removes the layer. A button that
 * stands for no person closes it too, with an empty path.
 */
#include "Classes/layer/SelectLayer.h"

#include "Classes/util/UtilSet.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/EaseActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Director.h"
#include "kit/layers/StudioLayer.h"

namespace {

constexpr const char* kLayoutFile = "studio/ui/show_select.json";
constexpr const char* kButtonGroup = "select_abs";
constexpr float kGrowSeconds = 0.5f;
constexpr float kShadeSeconds = 0.4f;
constexpr uint8_t kShadeOpacity = 120;

}  // namespace

SelectLayer* SelectLayer::create(const eng::Vec2& origin) {
    auto* layer = new SelectLayer();
    if (!layer->init()) {
        // Deleted directly because the layer has not been given to autorelease yet.
        delete layer;
        return nullptr;
    }
    // Must follow init, which creates the content layer whose size is used here.
    layer->setOriginPos(origin);
    layer->autorelease();
    return layer;
}

bool SelectLayer::init() {
    if (!eng::Layer::init()) return false;
    shadeLayer = eng::LayerColor::create(eng::Color4B(0, 0, 0, 0));
    shadeLayer->setOpacity(0);
    addChild(shadeLayer);
    contentLayer = eng::Layer::create();
    contentLayer->setScale(0);
    addChild(contentLayer);
    initUI();
    return true;
}

void SelectLayer::initUI() {
    const auto callback = [this](eng::Ref* sender, eng::ui::Widget::TouchEventType type) {
        btnClickBack(sender, type);
    };
    if (eng::ui::Widget* root = UtilSet::getInstance()->loadWidgetFromJson(kLayoutFile)) {
        contentLayer->addChild(root);
        StudioLayer::setBtnClickCall(root, callback);
        if (eng::ui::Widget* group = StudioLayer::findViewByName(root, kButtonGroup))
            StudioLayer::setBtnClickCall(group, callback);
    } else {
        eng::log("SelectLayer: %s cannot be read; only closing is left", kLayoutFile);
    }
    // Takes the touches that miss the buttons. It has no release handler, so such a tap does not
    // close the pop-up.
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
}

void SelectLayer::setOriginPos(const eng::Vec2& point) {
    const eng::Size& size = contentLayer->getContentSize();
    // The content scales about its centre, so half its size is taken off. For a size of 640 x 960
    // and the point (100, 300) this gives (-220, -180), which puts the centre exactly on the
    // point.
    originPos = {point.x - size.width / 2, point.y - size.height / 2};
}

void SelectLayer::onEnter() {
    eng::Layer::onEnter();
    // Position and scale are reset on each entry, so the growth starts at the point every time.
    contentLayer->setScale(0);
    contentLayer->setPosition(originPos);
    // The back easing carries the content slightly past full size before it settles.
    contentLayer->runAction(eng::EaseBackOut::create(eng::Spawn::create(
        eng::ScaleTo::create(kGrowSeconds, 1), eng::MoveTo::create(kGrowSeconds, {0, 0}))));
    shadeLayer->setOpacity(0);
    shadeLayer->runAction(eng::FadeTo::create(kShadeSeconds, kShadeOpacity));
}

std::string SelectLayer::picturePathFor(const std::string& buttonName) {
    static const char* const kPeople[][2] = {
        {"btn_people1", "studio/ui/studio_ui/show/people_1.png"},
        {"btn_people2", "studio/ui/studio_ui/show/people_2.png"},
        {"btn_people3", "studio/ui/studio_ui/show/people_3.png"},
        {"btn_people4", "studio/ui/studio_ui/show/people_4.png"},
    };
    for (const auto& person : kPeople)
        if (buttonName == person[0]) return person[1];
    // "btn_no" is the expected refusal and stays silent; an unknown name is logged, but both give
    // the empty path.
    if (buttonName != "btn_no") eng::log("==== Undefine Button : %s ====", buttonName.c_str());
    return "";
}

void SelectLayer::btnClickBack(eng::Ref* sender, eng::ui::Widget::TouchEventType type) {
    // Without the flag a second tap during the 0.5 s of closing would start another sequence and
    // could report a second choice.
    if (type != eng::ui::Widget::TouchEventType::ENDED || closing) return;
    auto* button = dynamic_cast<eng::ui::Widget*>(sender);
    if (!button) return;
    closing = true;
    const std::string path = picturePathFor(button->getName());
    // This runs on the whole layer, shade included, while the opening moved only the content. The
    // path is captured by value because this method has long returned when the last step runs.
    runAction(eng::Sequence::create(
        eng::EaseBackIn::create(eng::Spawn::create(eng::ScaleTo::create(kGrowSeconds, 0),
                                                   eng::MoveTo::create(kGrowSeconds, originPos))),
        eng::CallFunc::create([this, path] { afterClose(path); })));
    shadeLayer->runAction(eng::FadeOut::create(kShadeSeconds));
}

void SelectLayer::afterClose(const std::string& picturePath) {
    // The removal may drop the last reference while this call is still running.
    eng::RefPtr<SelectLayer> self(this);
    // The callback comes first, while the layer is still in the scene.
    if (selectCallback) selectCallback(picturePath);
    removeFromParent();
}
