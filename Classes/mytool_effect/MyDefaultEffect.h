#pragma once

#include "kit/tools/Effect.h"
#include "kit/tools/RuntimeFactory.h"

// The game's default effects (the tool's layout when it is registered), click effects (the end
// of a tap) and using effects (use starts). Positions are in the tool's own coordinates.

// Select and use sprites stand with their point (0.6, 0) on the tool's point (0.6, 0); origins
// saved; all three shown.
class DefaultShadow_3_1 : public Effect {
public:
    static void* createRuntime();
    static CreateDynamic* DefaultShadow_3_1gd;
    void execute(Tool* tool, bool flag) override;
};

// Normal and select shown, the select sprite blinking for ever; no origins saved.
class DefaultNext_1 : public Effect {
public:
    static void* createRuntime();
    static CreateDynamic* DefaultNext_1gd;
    void execute(Tool* tool, bool flag) override;
};

// The select sprite as a shadow to the lower right of the normal one; origins saved.
class DefaultShadow_4_1 : public Effect {
public:
    static void* createRuntime();
    static CreateDynamic* DefaultShadow_4_1gd;
    void execute(Tool* tool, bool flag) override;
};

// The select sprite on the normal one; origins saved.
class DefaultShadow_4_2 : public Effect {
public:
    static void* createRuntime();
    static CreateDynamic* DefaultShadow_4_2gd;
    void execute(Tool* tool, bool flag) override;
};

// Normal and use shown, the use sprite low under the normal one, select hidden; origins saved.
class DefaultShadow_4_3 : public Effect {
public:
    static void* createRuntime();
    static CreateDynamic* DefaultShadow_4_3gd;
    void execute(Tool* tool, bool flag) override;
};

// Normal and use shown, the use sprite standing on the tool's right edge; no origins saved.
class Default_2_1 : public Effect {
public:
    static void* createRuntime();
    static CreateDynamic* Default_2_1gd;
    void execute(Tool* tool, bool flag) override;
};

// Normal and use hop home (the normal sprite in downward arcs), then all three shown.
class ClickShadow_1_1 : public Effect {
public:
    static void* createRuntime();
    static CreateDynamic* ClickShadow_1_1gd;
    void execute(Tool* tool, bool flag) override;
};

// A shown select sprite hops home. Without one to hop the tool is unlocked at once, since
// nothing else would ever unlock a tool that is not in use.
class Click_1_1 : public Effect {
public:
    static void* createRuntime();
    static CreateDynamic* Click_1_1gd;
    void execute(Tool* tool, bool flag) override;
};

// The normal sprite fades; the use sprite shows and turns to -90 degrees, gliding onto the
// touch when there is one.
class UsingShadow_11_1 : public Effect {
public:
    static void* createRuntime();
    static CreateDynamic* UsingShadow_11_1gd;
    void execute(Tool* tool, bool flag) override;
};

// The use sprite shows at full opacity on the touch; select fades, normal hides.
class UsingShadow_5_1 : public Effect {
public:
    static void* createRuntime();
    static CreateDynamic* UsingShadow_5_1gd;
    void execute(Tool* tool, bool flag) override;
};

// Registers the ten under their class names; calling it again changes nothing.
void registerMyDefaultEffects();
