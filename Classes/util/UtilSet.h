#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/util/CalendarDate.h"
#include "Classes/util/NodeTouch.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"

namespace eng {
class Armature;
class EventDispatcher;
class Node;
class RenderTexture;
}  // namespace eng

// The game's grab bag of small services, one instance for the whole run. The node touches, the
// calendar, the random draws and the capture live in their own files (NodeTouch, CalendarDate,
// RandomDraws, ScreenCapture); this class is the one door the game uses.
class UtilSet : public eng::Ref {
public:
    // A calendar date and time of day, with the moment it was made from.
    using kDate = CalendarDate;

    // Told the node and the stage of a touch on it; may be empty.
    using NodeTouchCallback = ::NodeTouchCallback;

    static UtilSet* getInstance();
    ~UtilSet() override = default;

    // True exactly when the node and every ancestor up to the root are visible; true for no node.
    bool isAncestorsVisible(eng::Node* node);

    // Touch on plain nodes: a touch that begins inside the node's box, while the node and its
    // ancestors are visible, is claimed and swallowed, and its stages go to the callback.
    void addNodeEvent(eng::Node* node, eng::EventDispatcher* dispatcher, const NodeTouchCallback& callback);
    // The node also follows the drag.
    void addNodeMoveEvent(eng::Node* node, eng::EventDispatcher* dispatcher,
                          const NodeTouchCallback& callback);
    // The node follows the drag as long as its position stays inside `rect` (edges included).
    void addNodeMoveEventWithRect(eng::Node* node, eng::EventDispatcher* dispatcher, const eng::Rect& rect,
                                  const NodeTouchCallback& callback);
    // The display of the named bone becomes a fixed touch target, sized to 0.7 of its bone-scaled size.
    void addBoneEvent(eng::Armature* armature, const std::string& boneName, eng::EventDispatcher* dispatcher,
                      const NodeTouchCallback& callback);
    void setNodeEvent(eng::Node* node, eng::EventDispatcher* dispatcher, bool movable,
                      const NodeTouchCallback& callback);
    void setNodeEvent(eng::Node* node, eng::EventDispatcher* dispatcher, bool movable, const eng::Rect& rect,
                      const NodeTouchCallback& callback);

    // The nodes, centred and scaled so that the visible area covers the texture, drawn in list
    // order into a new render texture (autoreleased). The nodes are left as they were.
    eng::RenderTexture* captureScreen(const std::vector<eng::Node*>& nodes, const eng::Size& size);

    // The widget of that name in the tree under `root` (the root included), or null; a callback
    // that is not empty becomes its touch callback.
    eng::ui::Widget* findViewByName(eng::ui::Widget* root, const std::string& name,
                                    const eng::ui::Widget::TouchCallback& callback = nullptr);
    // The same, as the given kind (text, image view, check box, button); null, and nothing bound,
    // for a widget of another kind.
    template <std::derived_from<eng::ui::Widget> T>
    T* findViewByName(eng::ui::Widget* root, const std::string& name,
                      const eng::ui::Widget::TouchCallback& callback = nullptr) {
        return eng::ui::Helper::findWidgetByName<T>(root, name, callback);
    }
    // The widget tree of a layout file, or null.
    eng::ui::Widget* loadWidgetFromJson(const std::string& path);
    // The callback goes to the topmost widgets below the node: a widget's own children keep theirs.
    // Below a scroll view they are its items, not its inner container.
    void setWidgetsEvent(eng::Node* node, const eng::ui::Widget::TouchCallback& callback);
    // The callback goes to every button below the node, however deep.
    void setButtonsEvent(eng::Node* node, const eng::ui::Widget::TouchCallback& callback);

    // Covers the running scene with a transparent layer that takes every touch.
    void lockScreen();
    // Takes one cover away.
    void unlockScreen();

    // Every bone's displays draw with premultiplied alpha.
    void setBonesBlendFuncAlpha(eng::Armature* armature);

    // Runs `function` once the delay has passed and once more on the following frame.
    void delayInvoked(float delay, const std::function<void(float)>& function);

    // True with probability p.
    bool percentToDo(float p);
    // Uniform over min .. max, both included; min when max is below min.
    int random(int min, int max);
    // Uniform over min .. max, both included, in steps of 10^-precision; min when max is below min.
    float randomF(float min, float max, int precision);

    int64_t currentTimeMillis();
    std::string currentTimeMillisString();
    kDate convertToDate(int64_t milliseconds, int zoneHours);
    // Now, in the zone UTC+8.
    kDate currentTimeDate();
    // `format` gets year, month, day, hour, minute and second as six ints, printf-style, through
    // the checked conversions of formatDate (others are copied as they stand). The result is cut
    // to 63 characters.
    std::string convertToDateFormat(const kDate& date, const std::string& format);
    std::string getCurrentTimeFormat(const std::string& format);
    // Days since 1 January of year 1 (day 0).
    int absDay(const kDate& date);

    // 0 when the text does not begin with a number.
    template <typename T>
    T stoa(const std::string& text) {
        T value{};
        std::istringstream stream(text);
        stream >> value;
        return value;
    }
    template <typename T>
    std::string atos(const T& value) {
        std::ostringstream stream;
        stream << value;
        return stream.str();
    }
    // One piece per separator-ended run, empty pieces included; an empty separator gives the
    // whole text as the one piece.
    std::vector<std::string> split(const std::string& text, const std::string& separator);

    bool isAndroidSystem() { return true; }
    bool isiPhoneSystem() { return false; }

private:
    UtilSet() = default;
    void registerNodeListener(eng::Node* node, eng::EventDispatcher* dispatcher, bool movable,
                              const eng::Rect* limit, const NodeTouchCallback& callback);

    static UtilSet* _instance;
};
