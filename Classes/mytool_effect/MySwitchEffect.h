#pragma once

#include "kit/tools/Effect.h"
#include "kit/tools/RuntimeFactory.h"

// "tool_switch": sent with the Tool* when Click_Switch_1 has turned its flame on or off.
inline constexpr const char* kToolSwitchEvent = "tool_switch";
// The tool's child that Click_Switch_1 turns on and off.
inline constexpr int kFlameTag = 255;

// Turns the tool's flame (child tag kFlameTag) on or off over 0.3 s, the tool locked meanwhile;
// then "tool_switch" with the flame already in its new state and the tool unlocked. A tool
// without a flame is logged, left unlocked and sends nothing.
class Click_Switch_1 : public Effect {
public:
    static constexpr float kSwitchSeconds = 0.3f;

    static void* createRuntime();
    static CreateDynamic* Click_Switch_1gd;
    void execute(Tool* tool, bool flag) override;
};

// Normal and select both hop onto the use sprite's origin (select up, normal down), then unlock.
class MyClickShadow_1 : public Effect {
public:
    static void* createRuntime();
    static CreateDynamic* MyClickShadow_1gd;
    void execute(Tool* tool, bool flag) override;
};

// A shown normal sprite hops onto the use sprite's origin. Without one to hop the tool is
// unlocked at once, since nothing else would ever unlock a tool that is not in use.
class MyClick_1 : public Effect {
public:
    static void* createRuntime();
    static CreateDynamic* MyClick_1gd;
    void execute(Tool* tool, bool flag) override;
};

// Normal and select shown, the select sprite blinking for ever.
class MyClick_2 : public Effect {
public:
    static void* createRuntime();
    static CreateDynamic* MyClick_2gd;
    void execute(Tool* tool, bool flag) override;
};

// Tilts the whole tool to -45 degrees (for good: no after effect turns it back); select fades;
// the use sprite shows and turns to -15 degrees, gliding onto the touch when there is one.
class UsingShadow_3_ext : public Effect {
public:
    static void* createRuntime();
    static CreateDynamic* UsingShadow_3_extgd;
    void execute(Tool* tool, bool flag) override;
};

// Registers the five under their class names; calling it again changes nothing.
void registerMySwitchEffects();
