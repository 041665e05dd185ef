/*
 * Arranges a tool's normal, select and use sprites at layout, at the end of a tap and at the start
 * of use. The effects have no fields of their own: what they leave behind lives in the tool, as
 * sprite visibility, opacity and position, saved origins and the action lock. The click effects
 * jump sprites back to the saved origins, so the layouts that save them do so after placing the
 * sprites. Click and using effects first stop the tool's running action, then start their own.
 */
#include "Classes/mytool_effect/MyDefaultEffect.h"

#include "Classes/mytool_effect/EffectSteps.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/Log.h"
#include "kit/tools/RuntimeObject.h"
#include "kit/tools/Tool.h"

namespace {

constexpr float kShadowPointX = 0.6f;
constexpr float kClickJumpHeight = 30.0f;
constexpr float kUsingTurn = -90.0f;

// Puts the sprite's own point (kShadowPointX, 0) on the tool's point (kShadowPointX, 0).
void standOnShadowPoint(const Tool* tool, eng::Sprite* sprite) {
    // The sprite's 0.6 point lies (0.6 - anchor.x) * width to the right of its anchor, so the
    // anchor goes that far left of the tool's point. With a tool 200 wide, a sprite 100 wide and
    // anchor.x 0.5, x is 120 - 10 = 110; at scale 1 the sprite spans 60 to 160 and its 0.6 point
    // is at 120. In y, anchor.y * height puts the bottom edge at 0.
    const eng::Size& toolSize = tool->getContentSize();
    const eng::Size& size = sprite->getContentSize();
    const eng::Vec2& anchor = sprite->getAnchorPoint();
    sprite->setPosition(kShadowPointX * toolSize.width + (anchor.x - kShadowPointX) * size.width,
                        anchor.y * size.height);
}

// Sets all three, so nothing an earlier effect showed lingers. Effects that call setVisible
// themselves leave the remaining sprite as it was.
void showSprites(Tool* tool, bool normal, bool select, bool use) {
    tool->getNormalSprite()->setVisible(normal);
    tool->getSelectSprite()->setVisible(select);
    tool->getUseSprite()->setVisible(use);
}

}  // namespace

CreateDynamic* DefaultShadow_3_1::DefaultShadow_3_1gd = nullptr;
CreateDynamic* DefaultNext_1::DefaultNext_1gd = nullptr;
CreateDynamic* DefaultShadow_4_1::DefaultShadow_4_1gd = nullptr;
CreateDynamic* DefaultShadow_4_2::DefaultShadow_4_2gd = nullptr;
CreateDynamic* DefaultShadow_4_3::DefaultShadow_4_3gd = nullptr;
CreateDynamic* Default_2_1::Default_2_1gd = nullptr;
CreateDynamic* ClickShadow_1_1::ClickShadow_1_1gd = nullptr;
CreateDynamic* Click_1_1::Click_1_1gd = nullptr;
CreateDynamic* UsingShadow_11_1::UsingShadow_11_1gd = nullptr;
CreateDynamic* UsingShadow_5_1::UsingShadow_5_1gd = nullptr;

void* DefaultShadow_3_1::createRuntime() {
    return createRuntimeObject<DefaultShadow_3_1>();
}

void DefaultShadow_3_1::execute(Tool* tool, bool /*flag*/) {
    standOnShadowPoint(tool, tool->getSelectSprite());
    standOnShadowPoint(tool, tool->getUseSprite());
    // Has to follow the placing: ClickShadow_1_1 jumps the use sprite to its saved origin.
    tool->saveOriginPos();
    showSprites(tool, true, true, true);
}

void* DefaultNext_1::createRuntime() {
    return createRuntimeObject<DefaultNext_1>();
}

void DefaultNext_1::execute(Tool* tool, bool /*flag*/) {
    tool->getNormalSprite()->setVisible(true);
    tool->getSelectSprite()->setVisible(true);
    effectsteps::blinkForever(tool->getSelectSprite());
}

void* DefaultShadow_4_1::createRuntime() {
    return createRuntimeObject<DefaultShadow_4_1>();
}

void DefaultShadow_4_1::execute(Tool* tool, bool /*flag*/) {
    const eng::Sprite* normal = tool->getNormalSprite();
    tool->getNormalSprite()->setVisible(true);
    tool->getSelectSprite()->setVisible(true);
    // For a normal sprite at (100, 80) that is 60 high this gives (120, 60): 20 to the right and,
    // with a middle anchor, 10 above its bottom edge.
    tool->getSelectSprite()->setPosition(
        normal->getPositionX() + 20.0f,
        normal->getPositionY() - 0.5f * normal->getContentSize().height + 10.0f);
    tool->saveOriginPos();
}

void* DefaultShadow_4_2::createRuntime() {
    return createRuntimeObject<DefaultShadow_4_2>();
}

void DefaultShadow_4_2::execute(Tool* tool, bool /*flag*/) {
    tool->getNormalSprite()->setVisible(true);
    tool->getSelectSprite()->setVisible(true);
    tool->getSelectSprite()->setPosition(tool->getNormalSprite()->getPosition());
    tool->saveOriginPos();
}

void* DefaultShadow_4_3::createRuntime() {
    return createRuntimeObject<DefaultShadow_4_3>();
}

void DefaultShadow_4_3::execute(Tool* tool, bool /*flag*/) {
    showSprites(tool, true, false, true);
    const eng::Vec2& normal = tool->getNormalSprite()->getPosition();
    // The height follows the normal sprite's y and not its size: y = 100 gives 0.4 * 100 - 3 = 37.
    tool->getUseSprite()->setPosition(normal.x, 0.4f * normal.y - 3.0f);
    tool->saveOriginPos();
}

void* Default_2_1::createRuntime() {
    return createRuntimeObject<Default_2_1>();
}

void Default_2_1::execute(Tool* tool, bool /*flag*/) {
    eng::Sprite* use = tool->getUseSprite();
    tool->getNormalSprite()->setVisible(true);
    use->setVisible(true);
    // Height times anchor puts the bottom edge on y = 0 whatever the anchor is. In x it is the
    // anchor, not the left edge, that lies on the tool's right edge.
    use->setPosition(tool->getContentSize().width, use->getContentSize().height * use->getAnchorPoint().y);
    eng::log("==== the mormalsprite's X = %f ====", tool->getNormalSprite()->getPositionX());
}

void* ClickShadow_1_1::createRuntime() {
    return createRuntimeObject<ClickShadow_1_1>();
}

void ClickShadow_1_1::execute(Tool* tool, bool /*flag*/) {
    tool->setActionLock(true);
    tool->stopToolAction();
    // UsingShadow_11_1 fades this sprite out, so without the reset it could hop unseen.
    tool->getNormalSprite()->setOpacity(255);
    showSprites(tool, true, false, true);
    effectsteps::jumpTo(tool->getUseSprite(), tool->getOriginUse(), kClickJumpHeight);
    // The lock is released only in this callback, when the normal sprite's jump ends; the jump of
    // the use sprite reports nothing.
    effectsteps::jumpTo(tool->getNormalSprite(), tool->getOriginDefault(), -kClickJumpHeight, [tool] {
        showSprites(tool, true, true, true);
        tool->setActionLock(false);
    });
}

void* Click_1_1::createRuntime() {
    return createRuntimeObject<Click_1_1>();
}

void Click_1_1::execute(Tool* tool, bool /*flag*/) {
    tool->setActionLock(true);
    tool->stopToolAction();
    tool->getNormalSprite()->setOpacity(255);
    // Tested after the opacity reset, so the normal sprite is opaque again even when nothing hops.
    if (!tool->getSelectSprite()->isVisible()) {
        tool->setActionLock(false);
        return;
    }
    effectsteps::jumpTo(tool->getSelectSprite(), tool->getOriginSelect(), kClickJumpHeight,
                        [tool] { tool->setActionLock(false); });
}

void* UsingShadow_11_1::createRuntime() {
    return createRuntimeObject<UsingShadow_11_1>();
}

void UsingShadow_11_1::execute(Tool* tool, bool /*flag*/) {
    tool->stopToolAction();
    tool->getNormalSprite()->runAction(eng::FadeOut::create(effectsteps::kUsingSeconds));
    tool->getUseSprite()->setVisible(true);
    effectsteps::glideUseSpriteToTouch(tool, kUsingTurn);
}

void* UsingShadow_5_1::createRuntime() {
    return createRuntimeObject<UsingShadow_5_1>();
}

void UsingShadow_5_1::execute(Tool* tool, bool /*flag*/) {
    tool->stopToolAction();
    eng::Sprite* use = tool->getUseSprite();
    use->setOpacity(255);
    use->setVisible(true);
    tool->getSelectSprite()->runAction(eng::FadeOut::create(effectsteps::kUsingSeconds));
    tool->getNormalSprite()->setVisible(false);
    eng::Vec2 touch;
    // The point is used only when touchInTool returns true; otherwise the use sprite appears where
    // it last stood.
    if (effectsteps::touchInTool(tool, touch)) use->setPosition(touch);
}

// Each line ties a class to its own static pointer and to its name as text. The compiler does not
// compare the text with the class, so a rename or a copied line needs it changed by hand.
void registerMyDefaultEffects() {
    registerRuntimeClass<DefaultShadow_3_1>(DefaultShadow_3_1::DefaultShadow_3_1gd, "DefaultShadow_3_1");
    registerRuntimeClass<DefaultNext_1>(DefaultNext_1::DefaultNext_1gd, "DefaultNext_1");
    registerRuntimeClass<DefaultShadow_4_1>(DefaultShadow_4_1::DefaultShadow_4_1gd, "DefaultShadow_4_1");
    registerRuntimeClass<DefaultShadow_4_2>(DefaultShadow_4_2::DefaultShadow_4_2gd, "DefaultShadow_4_2");
    registerRuntimeClass<DefaultShadow_4_3>(DefaultShadow_4_3::DefaultShadow_4_3gd, "DefaultShadow_4_3");
    registerRuntimeClass<Default_2_1>(Default_2_1::Default_2_1gd, "Default_2_1");
    registerRuntimeClass<ClickShadow_1_1>(ClickShadow_1_1::ClickShadow_1_1gd, "ClickShadow_1_1");
    registerRuntimeClass<Click_1_1>(Click_1_1::Click_1_1gd, "Click_1_1");
    registerRuntimeClass<UsingShadow_11_1>(UsingShadow_11_1::UsingShadow_11_1gd, "UsingShadow_11_1");
    registerRuntimeClass<UsingShadow_5_1>(UsingShadow_5_1::UsingShadow_5_1gd, "UsingShadow_5_1");
}
