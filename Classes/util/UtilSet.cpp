/*
 * Hands touches, captures, random draws and calendar work on to free functions, with little more
 * than a check or a log line, and does widget callbacks, the screen lock, delayed calls and
 * splitting in place. The state kept between calls is the instance and the counter for timer keys;
 * the lock lives in the scene itself, as a tagged child. The clock helpers build on each other,
 * from milliseconds to a date to formatted text.
 */
#include "Classes/util/UtilSet.h"

#include <climits>
#include <cstdio>

#include "Classes/util/NodeTouch.h"
#include "Classes/util/RandomDraws.h"
#include "Classes/util/ScreenCapture.h"
#include "engine/armature/Armature.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"

namespace {

long _delayKeyCounter = 0;

// The only link between lockScreen and unlockScreen, so no other child of a scene may use this
// tag.
constexpr int kScreenLockTag = 34817;
constexpr float kBoneTouchShare = 0.7f;

// The file printed is this one; the function and line come from the caller, so __func__ and
// __LINE__ belong at the call.
void logAssertion(const char* message, const char* function, int line) {
    eng::log("Assert failed: %s (%s, %s, line %d)", message, __FILE__, function, line);
}

constexpr char kMinAboveMax[] = "最小值大于最大值错误";

}  // namespace

UtilSet* UtilSet::_instance = nullptr;

UtilSet* UtilSet::getInstance() {
    if (!_instance) _instance = new UtilSet();
    return _instance;
}

bool UtilSet::isAncestorsVisible(eng::Node* node) {
    return !node || node->isVisibleWithAncestors();
}

void UtilSet::addNodeEvent(eng::Node* node, eng::EventDispatcher* dispatcher,
                           const NodeTouchCallback& callback) {
    setNodeEvent(node, dispatcher, false, callback);
}

void UtilSet::addNodeMoveEvent(eng::Node* node, eng::EventDispatcher* dispatcher,
                               const NodeTouchCallback& callback) {
    setNodeEvent(node, dispatcher, true, callback);
}

void UtilSet::addNodeMoveEventWithRect(eng::Node* node, eng::EventDispatcher* dispatcher,
                                       const eng::Rect& rect, const NodeTouchCallback& callback) {
    setNodeEvent(node, dispatcher, true, rect, callback);
}

void UtilSet::addBoneEvent(eng::Armature* armature, const std::string& boneName,
                           eng::EventDispatcher* dispatcher, const NodeTouchCallback& callback) {
    // A missing armature or bone is reported here; a bone without a display is logged by
    // boneTouchTarget, whose null then skips the registration.
    if (!armature || !armature->getBone(boneName)) {
        logAssertion("The Bone is nullptr", __func__, __LINE__);
        return;
    }
    if (eng::Node* target = boneTouchTarget(armature, boneName, kBoneTouchShare))
        setNodeEvent(target, dispatcher, false, callback);
}

void UtilSet::setNodeEvent(eng::Node* node, eng::EventDispatcher* dispatcher, bool movable,
                           const NodeTouchCallback& callback) {
    registerNodeListener(node, dispatcher, movable, nullptr, callback);
}

void UtilSet::setNodeEvent(eng::Node* node, eng::EventDispatcher* dispatcher, bool movable,
                           const eng::Rect& rect, const NodeTouchCallback& callback) {
    // The address needs to hold only during this call, since listenToNodeTouches copies the rect.
    registerNodeListener(node, dispatcher, movable, &rect, callback);
}

void UtilSet::registerNodeListener(eng::Node* node, eng::EventDispatcher* dispatcher, bool movable,
                                   const eng::Rect* limit, const NodeTouchCallback& callback) {
    listenToNodeTouches(node, dispatcher, movable, limit, callback);
}

eng::RenderTexture* UtilSet::captureScreen(const std::vector<eng::Node*>& nodes, const eng::Size& size) {
    return captureNodes(nodes, size);
}

eng::ui::Widget* UtilSet::findViewByName(eng::ui::Widget* root, const std::string& name,
                                         const eng::ui::Widget::TouchCallback& callback) {
    return eng::ui::Helper::findWidgetByName(root, name, callback);
}

eng::ui::Widget* UtilSet::loadWidgetFromJson(const std::string& path) {
    return eng::ui::LayoutReader::widgetFromJsonFile(path);
}

void UtilSet::setWidgetsEvent(eng::Node* node, const eng::ui::Widget::TouchCallback& callback) {
    if (!node) return;
    // The search goes down only through children that are not widgets. For node > layer > panel >
    // button, with the panel a widget, the panel gets the callback and the button is not visited.
    // The starting node itself is not bound, even if it is a widget.
    for (eng::Node* child : eng::ui::Helper::childrenOf(node)) {
        if (auto* widget = dynamic_cast<eng::ui::Widget*>(child)) {
            widget->addTouchEventListener(callback);
        } else {
            setWidgetsEvent(child, callback);
        }
    }
}

void UtilSet::setButtonsEvent(eng::Node* node, const eng::ui::Widget::TouchCallback& callback) {
    if (!node) return;
    for (eng::Node* child : eng::ui::Helper::childrenOf(node)) {
        if (auto* button = dynamic_cast<eng::ui::Button*>(child)) {
            button->addTouchEventListener(callback);
        } else {
            // Widgets that are not buttons are searched too, unlike in setWidgetsEvent; a button
            // ends its branch.
            setButtonsEvent(child, callback);
        }
    }
}

void UtilSet::lockScreen() {
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    if (!scene) return;
    const eng::Size visible = eng::Director::getInstance().getVisibleSize();
    eng::LayerColor* cover =
        eng::LayerColor::create(eng::Color4B(255, 0, 0, 0), visible.width, visible.height);
    cover->setAnchorPoint(eng::Vec2::ANCHOR_BOTTOM_LEFT);
    cover->setPosition(0, 0);
    // The highest z-order puts the cover in front of its siblings, and with it the listener, whose
    // priority follows the scene graph. Each call adds one more cover, so two locks need two
    // unlocks.
    scene->addChild(cover, INT_MAX, kScreenLockTag);
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, cover);
}

void UtilSet::unlockScreen() {
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    if (scene) scene->removeChildByTag(kScreenLockTag, true);
}

void UtilSet::setBonesBlendFuncAlpha(eng::Armature* armature) {
    if (armature) armature->setBlendFunc(eng::BlendFunc::ALPHA_PREMULTIPLIED);
}

void UtilSet::delayInvoked(float delay, const std::function<void(float)>& function) {
    char key[32];
    // The timers all hang on this one object, so the key tells them apart, and the counter makes a
    // new one for each call: di_key0, di_key1 and so on. Even the longest key, 6 characters plus
    // 20 for a 64-bit long and the ending zero, takes 27 of the 32 bytes.
    std::snprintf(key, sizeof key, "di_key%ld", _delayKeyCounter);
    ++_delayKeyCounter;
    // Not paused: while the engine stands still no frame runs, so the call waits anyway, and a
    // paused timer of this object would never be resumed.
    eng::Director::getInstance().getScheduler().schedule(function, this, 0, 1, delay, false, key);
}

bool UtilSet::percentToDo(float p) {
    return drawWithChance(p);
}

int UtilSet::random(int min, int max) {
    // Only logs: the draw still runs and returns min, so random(5, 3) gives 5.
    if (min > max) logAssertion(kMinAboveMax, __func__, __LINE__);
    return drawInteger(min, max);
}

float UtilSet::randomF(float min, float max, int precision) {
    if (min > max) logAssertion(kMinAboveMax, __func__, __LINE__);
    return drawInSteps(min, max, precision);
}

int64_t UtilSet::currentTimeMillis() {
    const eng::TimeValue now = eng::Clock::current().now();
    // 12 seconds and 345678 microseconds give 12345; the division drops what is below a
    // millisecond.
    return now.seconds * 1000 + now.microseconds / 1000;
}

std::string UtilSet::currentTimeMillisString() {
    return atos(currentTimeMillis());
}

UtilSet::kDate UtilSet::convertToDate(int64_t milliseconds, int zoneHours) {
    return dateFromMilliseconds(milliseconds, zoneHours);
}

UtilSet::kDate UtilSet::currentTimeDate() {
    return convertToDate(currentTimeMillis(), 8);
}

std::string UtilSet::convertToDateFormat(const kDate& date, const std::string& format) {
    return formatDate(date, format);
}

std::string UtilSet::getCurrentTimeFormat(const std::string& format) {
    return convertToDateFormat(currentTimeDate(), format);
}

int UtilSet::absDay(const kDate& date) {
    return daysSinceYearOne(date);
}

std::vector<std::string> UtilSet::split(const std::string& text, const std::string& separator) {
    if (separator.empty()) return {text};
    // The added separator gives the last piece an end too, so the loop needs no special case:
    // "a,,b" with "," becomes "a,,b," and yields "a", "" and "b". An empty text yields one empty
    // piece.
    const std::string work = text + separator;
    std::vector<std::string> pieces;
    size_t i = 0;
    while (i < work.size()) {
        const size_t pos = work.find(separator, i);
        if (pos == std::string::npos) break;
        pieces.push_back(work.substr(i, pos - i));
        i = pos + separator.size();
    }
    return pieces;
}
