#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "kit/tools/OperateLogic_rect.h"
#include "kit/tools/RuntimeFactory.h"

// A cleanser that leaves its mark: while the tool moves over the rectangle of one of the record's
// bones (OperateLogic_rect), it leaves a sprite of the record's target picture at the current
// point, in the scene's content layer over the model, whenever the point is at least half the
// picture's smaller side away from the last one it left in this touch. The left sprites are the
// logic's results (a washing logic can take them, Logic_2_ext); clearing them fades them out.
// The end of a touch in use sends "logic_done" with the record's bone name.
class Logic_5_ext : public OperateLogic_rect {
public:
    static void* createRuntime();
    static CreateDynamic* Logic_5_extgd;

    void dataRefresh() override;
    void touchDown(const eng::Vec2& point) override;
    void touchMove(const eng::Vec2& previous, const eng::Vec2& current) override;
    void touchEnd(const eng::Vec2& point) override;
    void clearResults() override;

    // How far apart the left sprites are; 0 while the picture cannot be loaded.
    float getSpacing() const { return spacing_; }

private:
    void leaveMark(const eng::Vec2& point);

    std::string markImage_;
    float spacing_ = 0;
    bool hasLastMark_ = false;
    eng::Vec2 lastMark_;
};
