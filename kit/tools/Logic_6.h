#pragma once

#include "engine/base/Geometry.h"
#include "kit/tools/OperateLogic_rect.h"
#include "kit/tools/RuntimeFactory.h"

// Hides bones by passing over them: a move whose previous point lies in the rectangle of one of
// the record's bones (OperateLogic_rect) makes that bone's display transparent and sends
// "logic_done" with the bone's name, on every such move.
class Logic_6 : public OperateLogic_rect {
public:
    static void* createRuntime();
    static CreateDynamic* Logic_6gd;

    void touchMove(const eng::Vec2& previous, const eng::Vec2& current) override;
};
