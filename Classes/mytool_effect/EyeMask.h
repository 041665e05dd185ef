#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "kit/tools/Effect.h"
#include "kit/tools/OperateLogic.h"
#include "kit/tools/RuntimeFactory.h"

namespace eng {
class Armature;
class Bone;
class EventCustom;
class EventListenerCustom;
class Node;
}  // namespace eng

// The eye-mask tools: each carries a left and a right half mask ("LeftEyeMask",
// "RightEyeMask"); the tool's name tells which half is in hand. A half dragged onto a bare eye
// stays as that eye bone's skin (the skin takes the half's name); a tap on a placed mask brings
// it back onto its own tool. The record's bone cell is "{left eye bone,right eye bone}".

inline constexpr const char* kLeftEyeMask = "LeftEyeMask";
inline constexpr const char* kRightEyeMask = "RightEyeMask";
inline constexpr const char* kMaskClickEvent = "MaskClickListener";
// The eyes' hit areas: children of the tool manager with this tag, at local z kHitAreaZ.
inline constexpr int kHitAreaTag = 10086;
inline constexpr int kHitAreaZ = 65534;

// The mask logic. The eyes (names, hit boxes, hit areas on the tool manager, covering tools) are
// shared by every mask tool of the scene: the first logic refreshed with an armature sets them up;
// when the last mask logic goes, the hit areas go and the shared state is empty again, ready for
// the next visit.
class LogicEyeMask_1 : public OperateLogic {
public:
    static constexpr float kCloseEyeFadeSeconds = 0.5f;

    static void* createRuntime();
    static CreateDynamic* LogicEyeMask_1gd;

    static std::string _leftBoneName;
    static std::string _rightBoneName;
    static eng::Rect _leftBoundingBox;
    static eng::Rect _rightBoundingBox;
    // The tool whose mask covers that eye; only ever compared, never followed.
    static Tool* _leftTool;
    static Tool* _rightTool;
    // Names empty, boxes zero, no covering tools.
    static void resetShared();

    LogicEyeMask_1();
    ~LogicEyeMask_1() override;

    void dataRefresh() override;
    void touchMove(const eng::Vec2& previous, const eng::Vec2& current) override;

    // The hit area of the eye (a node on the tool manager over the bone's display); its box in the
    // manager's space, zero when the bone shows no skin.
    eng::Rect getBoundingBox(eng::Bone* bone, bool left);
    // A swallowing touch listener on the hit area: a tap inside sends kMaskClickEvent with the
    // eye's covering tool and bone name.
    void registerEvent(eng::Node* node, const eng::Rect& rect, bool left);
    // The eye whose box holds the world point, or "no_rect".
    std::string isInRect(const eng::Vec2& point) const;
    void maskClicked(eng::EventCustom* event);

private:
    static void removeHitAreas();
    void closeEyesWhenBothBare(const std::string& otherEye) const;

    static int liveLogics_;

    eng::Armature* armature_ = nullptr;
    eng::EventListenerCustom* maskListener_ = nullptr;
};

// At registration: select and use sprites transparent; the two halves from the select picture
// (the right one mirrored) on the tool's centre.
class DefaultEyeMask_1 : public Effect {
public:
    static void* createRuntime();
    static CreateDynamic* DefaultEyeMask_1gd;
    void execute(Tool* tool, bool flag) override;
};

// Use starts: the half under the touch is taken in hand. When it is still on the tool it turns
// transparent and the use sprite (mirrored for the right half) shows on the touch; a half
// already used shows nothing.
class UsingEyeMask_1 : public Effect {
public:
    static void* createRuntime();
    static CreateDynamic* UsingEyeMask_1gd;
    void execute(Tool* tool, bool flag) override;
};

// Use ends with the mask still in hand: the half fades back in on the tool while the use sprite
// drops and fades, then goes home.
class AfterEyeMask_1 : public Effect {
public:
    static constexpr float kReturnSeconds = 0.35f;

    static void* createRuntime();
    static CreateDynamic* AfterEyeMask_1gd;
    void execute(Tool* tool, bool flag) override;
};

// Registers the four under their class names; calling it again changes nothing.
void registerEyeMaskSet();
