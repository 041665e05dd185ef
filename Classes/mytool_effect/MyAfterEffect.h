#pragma once

#include "kit/tools/Effect.h"
#include "kit/tools/RuntimeFactory.h"

// The game's after effects: they bring a tool back to rest when it leaves use. All but
// MyAfterNext lock the tool and stop its actions first, and unlock it when their animation ends.

// The use sprite fades out, goes home hidden at full opacity; the select sprite fades back in.
class MyAfter_1 : public Effect {
public:
    static void* createRuntime();
    static CreateDynamic* MyAfter_1gd;
    void execute(Tool* tool, bool flag) override;
};

// Normal and select shown, the select sprite blinking for ever as a hint.
class MyAfterNext : public Effect {
public:
    static void* createRuntime();
    static CreateDynamic* MyAfterNextgd;
    void execute(Tool* tool, bool flag) override;
};

// The use sprite goes home at once and hides; the normal sprite shows.
class MyAfter_2 : public Effect {
public:
    static void* createRuntime();
    static CreateDynamic* MyAfter_2gd;
    void execute(Tool* tool, bool flag) override;
};

// The use sprite glides onto the select sprite's origin, straightening up, and hides there;
// select and normal come back at full opacity.
class After_6_1 : public Effect {
public:
    static void* createRuntime();
    static CreateDynamic* After_6_1gd;
    void execute(Tool* tool, bool flag) override;
};

// As After_6_1, but the use sprite stays shown on the select origin.
class After_6_2 : public Effect {
public:
    static void* createRuntime();
    static CreateDynamic* After_6_2gd;
    void execute(Tool* tool, bool flag) override;
};

// The use sprite glides back to its own origin, straightening up; it stays as it is there.
class After_5_1 : public Effect {
public:
    static void* createRuntime();
    static CreateDynamic* After_5_1gd;
    void execute(Tool* tool, bool flag) override;
};

// Registers the six under their class names; calling it again changes nothing.
void registerMyAfterEffects();
