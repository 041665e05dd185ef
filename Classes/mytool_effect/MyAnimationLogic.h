#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "kit/tools/OperateLogic_rect.h"
#include "kit/tools/RuntimeFactory.h"

// Rectangle logics of the drink-mixing tools: they report the bone the tool passes over and
// carry, from the tool's row, the name of a movement of the model (aniName) and the bones to
// re-skin (boneList, the row's brace list), which the mixing scene reads after "logic_done".
class Logic_playAni : public OperateLogic_rect {
public:
    static void* createRuntime();
    static CreateDynamic* Logic_playAnigd;

    void dataRefresh() override;

    std::string aniName;
    std::vector<std::string> boneList;
};

// Plays aniName (when it names one) and sends "logic_done" on every move over a rectangle.
class Logic_playAni_1 : public Logic_playAni {
public:
    static void* createRuntime();
    static CreateDynamic* Logic_playAni_1gd;

    void touchMove(const eng::Vec2& previous, const eng::Vec2& current) override;
};

// Sends "logic_done" on every move over a rectangle; the scene plays what it wants.
class Logic_playAni_2 : public Logic_playAni {
public:
    static void* createRuntime();
    static CreateDynamic* Logic_playAni_2gd;

    void touchMove(const eng::Vec2& previous, const eng::Vec2& current) override;
};
