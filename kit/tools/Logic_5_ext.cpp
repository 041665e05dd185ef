/*
 * Leaves sprites at intervals while the tool moves over a chosen bone's box. dataRefresh derives
 * the spacing from the picture, touchDown forgets the last mark, and touchMove checks the box and
 * the distance before leaving a new one. The spacing doubles as the on/off switch, with 0 meaning
 * that no marks are made.
 */
#include "kit/tools/Logic_5_ext.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "kit/tools/LogicData.h"
#include "kit/tools/LogicResults.h"
#include "kit/tools/RuntimeObject.h"
#include "kit/tools/ToolBean.h"

CreateDynamic* Logic_5_ext::Logic_5_extgd = nullptr;

void* Logic_5_ext::createRuntime() {
    return createRuntimeObject<Logic_5_ext>();
}

void Logic_5_ext::dataRefresh() {
    OperateLogic_rect::dataRefresh();
    markImage_ = bean_ ? bean_->targetPath : "";
    spacing_ = 0;
    if (markImage_.empty()) return;
    const eng::Texture* picture = eng::TextureCache::getInstance().addImage(markImage_);
    if (!picture) {
        eng::log("Logic_5_ext: the picture \"%s\" cannot be loaded; the tool leaves nothing",
                 markImage_.c_str());
        return;
    }
    // A picture of 60 by 40 gives 20. The floor of 1 keeps a tiny picture from yielding a spacing
    // near 0, which would let marks pile up almost on one spot.
    spacing_ =
        std::max(1.0f, std::min(picture->getContentSize().width, picture->getContentSize().height) / 2);
}

void Logic_5_ext::touchDown(const eng::Vec2& point) {
    OperateLogic_rect::touchDown(point);
    // The first move inside a box can then leave a mark at once, however near the previous touch's
    // last one.
    hasLastMark_ = false;
}

void Logic_5_ext::touchMove(const eng::Vec2& previous, const eng::Vec2& current) {
    OperateLogic_rect::touchMove(previous, current);
    if (spacing_ <= 0 || isInRect(current) == kNoRect) return;
    // The distance is measured from the last mark, not from the previous point, so slow short
    // moves add up. A single long move still leaves one mark at most, at its end.
    if (hasLastMark_ && std::hypot(current.x - lastMark_.x, current.y - lastMark_.y) < spacing_) return;
    leaveMark(current);
}

void Logic_5_ext::touchEnd(const eng::Vec2& point) {
    OperateLogic_rect::touchEnd(point);
    dispatchLogicEvent(kLogicDoneEvent, bean_ ? bean_->boneName : "");
}

void Logic_5_ext::clearResults() {
    for (const auto& mark : results_) LogicResults::fadeAway(mark);
    results_.clear();
}

void Logic_5_ext::leaveMark(const eng::Vec2& point) {
    eng::Sprite* mark = eng::Sprite::create(markImage_);
    if (!mark || !LogicResults::addAtWorldPoint(mark, point, armature_)) return;
    addResult(mark);
    // Recorded only after the mark was placed, so a failed attempt does not hold back the next
    // move.
    hasLastMark_ = true;
    lastMark_ = point;
}
