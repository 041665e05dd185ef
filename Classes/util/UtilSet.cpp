#include "Classes/util/UtilSet.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"

namespace {

using TouchType = eng::ui::Widget::TouchEventType;

long _delayKeyCounter = 0;

constexpr int kScreenLockTag = 34817;
constexpr float kBoneTouchShare = 0.7f;

void notify(const UtilSet::NodeTouchCallback& callback, eng::Node* node, TouchType type) {
    if (callback) callback(node, type);
}

eng::Vec2 locationInParent(const eng::Node* node, const eng::Touch* touch) {
    const eng::Node* parent = node->getParent();
    return parent ? parent->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
}

// What captureScreen changes on a node and puts back afterwards.
struct NodePlacement {
    float scaleX = 1;
    float scaleY = 1;
    bool ignoreAnchor = false;
    eng::Vec2 position;
    eng::Vec2 anchor;

    static NodePlacement of(const eng::Node* node) {
        return {node->getScaleX(), node->getScaleY(), node->isIgnoreAnchorPointForPosition(),
                node->getPosition(), node->getAnchorPoint()};
    }
    void restore(eng::Node* node) const {
        node->setScale(scaleX, scaleY);
        node->setIgnoreAnchorPointForPosition(ignoreAnchor);
        node->setPosition(position);
        node->setAnchorPoint(anchor);
    }
};

// Every draw comes from the engine's one seedable stream, so a run can be replayed.
int64_t nextRandom() {
    return eng::Random::getInstance().next();
}

void logAssertion(const char* message, const char* function, int line) {
    eng::log("Assert failed: %s (%s, %s, line %d)", message, __FILE__, function, line);
}

constexpr char kMinAboveMax[] = "最小值大于最大值错误";

// Days before the first of each month; index 0 stands for no month.
constexpr int kDaysBeforeMonth[13] = {-1, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr int kDaysBeforeMonthLeap[13] = {-1, 0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335};
constexpr int kMonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysFrom1970To(int year) {
    const int leapDays =
        ((year - 1) / 4 - 1969 / 4) - ((year - 1) / 100 - 1969 / 100) + ((year - 1) / 400 - 1969 / 400);
    return (year - 1970) * 365 + leapDays;
}

}  // namespace

UtilSet* UtilSet::_instance = nullptr;

UtilSet* UtilSet::getInstance() {
    if (!_instance) _instance = new UtilSet();
    return _instance;
}

bool UtilSet::isAncestorsVisible(eng::Node* node) {
    for (const eng::Node* current = node; current; current = current->getParent())
        if (!current->isVisible()) return false;
    return true;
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
    eng::Bone* bone = armature ? armature->getBone(boneName) : nullptr;
    if (!bone) {
        logAssertion("The Bone is nullptr", __func__, __LINE__);
        return;
    }
    eng::Node* display = bone->getDisplayRenderNode();
    if (!display) {
        eng::log("UtilSet: bone \"%s\" shows no display to touch", boneName.c_str());
        return;
    }
    display->setPosition(display->convertToWorldSpace(eng::Vec2::ZERO));
    const eng::Size size = display->getContentSize();
    const eng::BoneData* data = bone->getBoneData();
    display->setContentSize(
        {kBoneTouchShare * size.width * data->scaleX, kBoneTouchShare * size.height * data->scaleY});
    // Displays do not enter the stage with their armature, and the dispatcher skips listeners of
    // nodes that are not running.
    if (!display->isRunning()) display->onEnter();
    setNodeEvent(display, dispatcher, false, callback);
}

void UtilSet::setNodeEvent(eng::Node* node, eng::EventDispatcher* dispatcher, bool movable,
                           const NodeTouchCallback& callback) {
    registerNodeListener(node, dispatcher, movable, nullptr, callback);
}

void UtilSet::setNodeEvent(eng::Node* node, eng::EventDispatcher* dispatcher, bool movable,
                           const eng::Rect& rect, const NodeTouchCallback& callback) {
    registerNodeListener(node, dispatcher, movable, &rect, callback);
}

void UtilSet::registerNodeListener(eng::Node* node, eng::EventDispatcher* dispatcher, bool movable,
                                   const eng::Rect* limit, const NodeTouchCallback& callback) {
    if (!node || !dispatcher) {
        eng::log("UtilSet: a node touch needs a node and a dispatcher");
        return;
    }
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this, node, callback](eng::Touch* touch, eng::Event*) {
        if (!isAncestorsVisible(node)) return false;
        if (!node->getBoundingBox().containsPoint(locationInParent(node, touch))) return false;
        notify(callback, node, TouchType::BEGAN);
        return true;
    };
    if (movable) {
        const std::optional<eng::Rect> bounds = limit ? std::optional<eng::Rect>(*limit) : std::nullopt;
        listener->onTouchMoved = [node, callback, bounds](eng::Touch* touch, eng::Event*) {
            const eng::Vec2 next = node->getPosition() + touch->getDelta();
            if (!bounds || bounds->containsPoint(next)) node->setPosition(next);
            notify(callback, node, TouchType::MOVED);
        };
    }
    listener->onTouchEnded = [node, callback](eng::Touch*, eng::Event*) {
        notify(callback, node, TouchType::ENDED);
    };
    listener->onTouchCancelled = [node, callback](eng::Touch*, eng::Event*) {
        notify(callback, node, TouchType::CANCELED);
    };
    dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
}

eng::RenderTexture* UtilSet::captureScreen(const std::vector<eng::Node*>& nodes, const eng::Size& size) {
    eng::RenderTexture* texture =
        eng::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!texture) return nullptr;
    const eng::Size visible = eng::Director::getInstance().getVisibleSize();
    const float scale = std::max(size.width / visible.width, size.height / visible.height);

    std::vector<NodePlacement> saved;
    for (eng::Node* node : nodes) saved.push_back(NodePlacement::of(node));
    for (eng::Node* node : nodes) {
        node->setIgnoreAnchorPointForPosition(false);
        node->setScale(scale);
        node->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
        node->setPosition(size.width / 2, size.height / 2);
    }

    eng::Renderer& renderer = eng::Director::getInstance().getRenderer();
    texture->begin(renderer);
    for (eng::Node* node : nodes) node->visit(renderer, eng::AffineTransform::identity());
    texture->end(renderer);
    renderer.render();

    for (size_t i = 0; i < nodes.size(); ++i) saved[i].restore(nodes[i]);
    return texture;
}

eng::ui::Widget* UtilSet::findViewByName(eng::ui::Widget* root, const std::string& name,
                                         const eng::ui::Widget::TouchCallback& callback) {
    eng::ui::Widget* widget = eng::ui::Helper::seekWidgetByName(root, name);
    if (widget && callback) widget->addTouchEventListener(callback);
    return widget;
}

eng::ui::Widget* UtilSet::loadWidgetFromJson(const std::string& path) {
    return eng::ui::LayoutReader::widgetFromJsonFile(path);
}

void UtilSet::setWidgetsEvent(eng::Node* node, const eng::ui::Widget::TouchCallback& callback) {
    if (!node) return;
    for (eng::Node* child : node->getChildren()) {
        if (auto* widget = dynamic_cast<eng::ui::Widget*>(child)) {
            widget->addTouchEventListener(callback);
        } else {
            setWidgetsEvent(child, callback);
        }
    }
}

void UtilSet::setButtonsEvent(eng::Node* node, const eng::ui::Widget::TouchCallback& callback) {
    if (!node) return;
    for (eng::Node* child : node->getChildren()) {
        if (auto* button = dynamic_cast<eng::ui::Button*>(child)) {
            button->addTouchEventListener(callback);
        } else {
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
    std::snprintf(key, sizeof key, "di_key%ld", _delayKeyCounter);
    ++_delayKeyCounter;
    // Not paused: while the engine stands still no frame runs, so the call waits anyway, and a
    // paused timer of this object would never be resumed.
    eng::Director::getInstance().getScheduler().schedule(function, this, 0, 1, delay, false, key);
}

bool UtilSet::percentToDo(float p) {
    const int64_t roll = nextRandom() % 100 + 1;
    return static_cast<float>(roll) <= 100 * p;
}

int UtilSet::random(int min, int max) {
    if (min > max) logAssertion(kMinAboveMax, __func__, __LINE__);
    const int64_t count = static_cast<int64_t>(max) - min + 1;
    if (count <= 0) return min;
    return static_cast<int>(nextRandom() % count + min);
}

float UtilSet::randomF(float min, float max, int precision) {
    if (min > max) logAssertion(kMinAboveMax, __func__, __LINE__);
    const float steps = static_cast<float>(std::pow(10.0, precision));
    const int64_t count = static_cast<int64_t>((max - min) * steps) + 1;
    if (count <= 0) return min;
    const int64_t k = nextRandom() % count;
    return (static_cast<float>(k) + min * steps) / steps;
}

int64_t UtilSet::currentTimeMillis() {
    const eng::TimeValue now = eng::Clock::current().now();
    return now.seconds * 1000 + now.microseconds / 1000;
}

std::string UtilSet::currentTimeMillisString() {
    return atos(currentTimeMillis());
}

UtilSet::kDate UtilSet::convertToDate(int64_t milliseconds, int zoneHours) {
    const int seconds = static_cast<int>(static_cast<int64_t>(zoneHours) * 3600 + milliseconds / 1000);
    kDate date;
    date.second = seconds % 60;
    date.minute = seconds / 60 % 60;
    date.hour = seconds / 3600 % 24;
    const int days = seconds / 86400;

    int year = 1970 + days / 366;
    int rest = days - daysFrom1970To(year);
    while (rest >= (isLeapYear(year) ? 366 : 365)) {
        ++year;
        rest = days - daysFrom1970To(year);
    }
    date.year = year;

    const int* table = rest > 58 && isLeapYear(year) ? kDaysBeforeMonthLeap : kDaysBeforeMonth;
    int month = 12;
    while (month > 1 && table[month] > rest) --month;
    date.month = month;
    date.day = rest - table[month] + 1;
    date.timestamp = milliseconds;
    return date;
}

UtilSet::kDate UtilSet::currentTimeDate() {
    return convertToDate(currentTimeMillis(), 8);
}

std::string UtilSet::convertToDateFormat(const kDate& date, const std::string& format) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format.c_str(), date.year, date.month, date.day, date.hour,
                  date.minute, date.second);
    return buffer;
}

std::string UtilSet::getCurrentTimeFormat(const std::string& format) {
    return convertToDateFormat(currentTimeDate(), format);
}

int UtilSet::absDay(const kDate& date) {
    const int before = date.year - 1;
    int days = before * 365 + before / 4 - before / 100 + before / 400;
    for (int month = 1; month < date.month && month <= 12; ++month) {
        days += kMonthLengths[month - 1];
        if (month == 2 && isLeapYear(date.year)) ++days;
    }
    return days + date.day - 1;
}

std::vector<std::string> UtilSet::split(const std::string& text, const std::string& separator) {
    if (separator.empty()) return {text};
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
