/*
 * Runs the drink mixing from the first dropped tool to the filled jar. A drop reaches logicDone,
 * which puts up a blocker and hands the tool to the choose method of its level; a choice ends in
 * stepIsFinished, at once or when the bottle's movement completes. With all three steps chosen a
 * stick flies in, its moves fade the final drink in, and lifting it once the fade is complete
 * brings in the jar. Carrying the bottle onto the jar starts the pour, whose end shows the done
 * button. The busy flag holds back the hints that noticeUpdate plays.
 */
#include "Classes/scene/MixDrinkLayer.h"

#include "Classes/GameData.h"
#include "Classes/GameTables.h"
#include "Classes/layer/FindPosSprite.h"
#include "Classes/layer/GuideLayer.h"
#include "Classes/mytool_effect/MyAnimationLogic.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/Bone.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "kit/tools/LogicData.h"
#include "kit/tools/ToolManager.h"
#include "kit/util/CMAudioUtil.h"
#include "kit/util/CMVisibleRect.h"

namespace {

// Indexed by step, 0 to 2, as part of the icon's file name in stepIsFinished: step 1 with item 2
// loads content/mix/tool/ice_2.png.
constexpr const char* kStepNames[3] = {"magic_water", "ice", "particle"};
constexpr float kHintSeconds = 4.0f;
constexpr int kPulseTag = 31;
// Tied to kStirStep: a drink going from opacity 0 to 255 in steps of 3 takes 85 moves, and 85 x
// 1.177 is about 100 percent, so bar and drink finish together. Changing one constant means
// changing the other.
constexpr float kStirPercent = 1.177f;
constexpr int kStirStep = 3;

GameData* record() {
    return SingleTon<GameData>::getInstance();
}

CMAudioUtil* audio() {
    return CMAudioUtil::getInstance();
}

eng::Vec2 adapted(float x, float y) {
    return CMVisibleRect::getPositionAdapted({x, y}, kBorderNone, kBorderNone);
}

}  // namespace

// The timer is static, so it outlives the layer and the next one goes on from the value left
// behind. It starts at 3 against a threshold of 4, which brings the very first hint after one idle
// second instead of four.
float& MixDrinkLayer::noticeTimer() {
    static float noticeTime = 3.0f;
    return noticeTime;
}

eng::Scene* MixDrinkLayer::createScene() {
    eng::Scene* scene = eng::Scene::create();
    // A layer that fails to set itself up is left out, and the caller gets a scene without it
    // rather than null.
    if (MixDrinkLayer* layer = MixDrinkLayer::create()) scene->addChild(layer);
    return scene;
}

MixDrinkLayer* MixDrinkLayer::create() {
    return eng::create<MixDrinkLayer>();
}

bool MixDrinkLayer::init() {
    // The layout has to load first, because initUI looks up its widgets under rootWidget_.
    if (!initWithFile(kLayoutFile)) return false;
    setBackground("content/bg/mini2_bg_2.jpg");
    initUI();
    initTool();
    audio()->playRandomEffect(GameTables::voiceList(GameTables::mixDrinkVoices));
    return true;
}

// A name missing from the layout is logged and gives null, so a caller has to test the result
// before using it.
eng::ui::Widget* MixDrinkLayer::widget(const char* name) const {
    eng::ui::Widget* found = findViewByName(rootWidget_, name);
    if (!found) eng::log("==== %s : no widget %s ====", "MixDrinkLayer", name);
    return found;
}

void MixDrinkLayer::initModel() {
    // The cached entry is dropped before the file is added again, so the armature data is loaded
    // afresh for this screen.
    eng::ArmatureDataManager::getInstance().removeArmatureFileInfo(kArmatureFile);
    eng::ArmatureDataManager::getInstance().addArmatureFileInfo(kArmatureFile);
    model = eng::Armature::create(kArmatureName);
    if (model) {
        model->getAnimation()->setMovementEventCallFunc(
            [this](eng::Armature* armature, eng::MovementEventType type, const std::string& name) {
                animationCallback(armature, type, name);
            });
        model->getAnimation()->playWithIndex(kRestMovement);
        model->setName("mix_bottle");
        model->setPosition(adapted(324, 170));
        addToUILayer(model, 50, 0);
    }
    jar = eng::Sprite::create("content/mix/jar_stand_2/jar.png");
    // An empty sprite stands in when the picture is missing: the hints, jarRect and the pour use
    // jar without a null test.
    if (!jar) jar = eng::Sprite::create();
    jar->setName("mix_pour_jar");
    jar->setScaleX(-1);
    // The visible flag matters beyond drawing: playHint and takeHintBack read it to tell the
    // stirring phase from the pouring phase.
    jar->setVisible(false);
    jar->setPosition(adapted(-jar->getContentSize().width, 191));
    addToUILayer(jar, 49, 0);
}

void MixDrinkLayer::initUI() {
    doneButton = dynamic_cast<eng::ui::Button*>(widget("pubic_btn_done"));
    if (doneButton) {
        doneButton->addTouchEventListener(
            [this](eng::Ref* sender, eng::ui::Widget::TouchEventType type) { btnClickBack(sender, type); });
        doneButton->setVisible(false);
        startPulse();
    }
    for (int i = 1; i <= 3; ++i) {
        const std::string name = "icon_" + std::to_string(i);
        auto* icon = dynamic_cast<eng::ui::ImageView*>(widget(name.c_str()));
        if (icon) icon->setVisible(false);
        // A missing icon is stored as null as well, which keeps the index equal to the step
        // number; stepIsFinished tests for the null.
        stepIcons.emplace_back(icon);
    }
    if (eng::ui::Widget* bar = widget("progress_bar")) bar->setOpacity(0);
    progressBar = dynamic_cast<eng::ui::LoadingBar*>(widget("progress_sroll"));
    if (progressBar) progressBar->setPercent(0);

    bottleListener = eng::EventListenerTouchOneByOne::create();
    bottleListener->setSwallowTouches(true);
    bottleListener->onTouchBegan = [this](eng::Touch* touch, eng::Event*) {
        return onBottleTouchBegan(touch);
    };
    bottleListener->onTouchMoved = [this](eng::Touch* touch, eng::Event*) { onBottleTouchMoved(touch); };
    bottleListener->onTouchEnded = [this](eng::Touch* touch, eng::Event*) { onBottleTouchEnded(touch); };
    // A cancelled touch is treated as a release, otherwise the bottle would hang where the finger
    // left it and busy would stay set.
    bottleListener->onTouchCancelled = [this](eng::Touch* touch, eng::Event*) { onBottleTouchEnded(touch); };
    // The listener is registered from the start, but onBottleTouchBegan refuses touches until
    // stirringDone has set bottleDraggable.
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(bottleListener,
                                                                                             this);

    handTip = eng::Sprite::create("content/guide/tips_hand.png");
    if (!handTip) handTip = eng::Sprite::create();
    handTip->setPosition(adapted(222, 581));
    handTip->setOpacity(0);
    addToUILayer(handTip, 100, 0);
    stirTip = eng::Sprite::create("content/guide/tips_stir.png");
    if (!stirTip) stirTip = eng::Sprite::create();
    stirTip->setPosition(adapted(343, 275));
    stirTip->setOpacity(0);
    addToUILayer(stirTip, 100, 0);
    schedule([this](float dt) { noticeUpdate(dt); }, "noticeUpdate");
}

void MixDrinkLayer::startPulse() {
    if (!doneButton) return;
    // One beat lasts a second: half a second up to 1.1 times the size, half a second back to
    // exactly 1. The tag lets btnClickBack stop this action alone.
    auto* pulse = eng::RepeatForever::create(
        eng::Sequence::create(eng::ScaleBy::create(0.5f, 1.1f), eng::ScaleTo::create(0.5f, 1.0f)));
    pulse->setTag(kPulseTag);
    doneButton->runAction(pulse);
}

void MixDrinkLayer::initTool() {
    ToolManager* manager = ToolManager::getInstance();
    // The manager is a shared instance, so its earlier contents and callbacks are cleared before
    // this layer registers and loads its own tools.
    manager->clear(true);
    manager->clearToolfnCall();
    manager->registerManager(getContentLayer(), 49);
    loadTools(kToolTable);

    stick = FindPosSprite::create("content/mix/tool/magic_sticks_u.png");
    if (stick) {
        stick->setName("mix_stick");
        stick->setVisible(false);
        stick->setPosition(adapted(342, 248));
        // The limit applies to the stick's position, its centre, so half the picture is added to
        // the corner. A stick 100 wide may have its centre at x 315 to 363 before adaptation,
        // which keeps its left edge between 265 and 313.
        const eng::Size size = stick->getContentSize();
        stick->limit = CMVisibleRect::getRectAdapted({265 + size.width / 2, 85 + size.height / 2, 48, 80},
                                                     kBorderNone, kBorderNone);
        if (!stick->limit.containsPoint(stick->getPosition()))
            eng::log("==== initTool : the magic stick starts outside its stirring area ====");
        stick->moveCallback = [this] { magicStickMoveCallback(); };
        stick->endCallback = [this] { magicStickEndCall(); };
        addToUILayer(stick, 0, 0);
    }
    flyingStick = eng::Sprite::create("content/mix/tool/magic_sticks.png");
    if (flyingStick) {
        flyingStick->setPosition(adapted(flyingStick->getContentSize().width + 640, 170));
        addToUILayer(flyingStick, 50, 0);
    }
}

void MixDrinkLayer::toolBegin(Tool* tool) {
    // Raising the parent lifts the whole group of the dragged tool over its neighbours; toolEnd
    // and logicDone lower it again.
    if (tool && tool->getParent()) tool->getParent()->setLocalZOrder(1);
    busy = true;
}

void MixDrinkLayer::toolEnd(Tool* tool) {
    if (tool && tool->getParent()) tool->getParent()->setLocalZOrder(0);
    busy = false;
}

void MixDrinkLayer::logicDone(eng::EventCustom* event) {
    auto* data = static_cast<LogicData*>(event->getUserData());
    if (!data || !data->tool) return;
    Tool* tool = data->tool;
    // The blocker stays up while the choice plays out, so that currentItem still belongs to this
    // drop when animationCallback reaches stepIsFinished.
    addToUILayer(GuideLayer::create(MODEL_ONLY), 200, kBlockerTag);
    currentItem = tool->getTag();
    ToolManager::getInstance()->toolExitUse();
    // The drop is over: the level's group goes back among the others.
    if (tool->getParent()) tool->getParent()->setLocalZOrder(0);
    if (toolIsInLevel(tool, 1)) {
        chooseWater(tool);
    } else if (toolIsInLevel(tool, 2)) {
        chooseIce(tool, data->name);
    } else if (toolIsInLevel(tool, 3)) {
        chooseSparkle(data->name);
    } else {
        removeBlocker();
    }
}

// A choice whose movement cannot come would leave the blocker up for good: it finishes at once.
void MixDrinkLayer::finishChoice(int step) {
    removeBlocker();
    busy = false;
    if (step == 0) waterDone = true;
    if (step == 1) {
        iceDone = true;
        // With ice finished before water, bottle_stand_2 is hidden, just as at the end of ani_4.
        if (!waterDone) hideBone("bottle_stand_2");
    }
    stepIsFinished(step);
}

void MixDrinkLayer::chooseWater(Tool* tool) {
    auto* logic = dynamic_cast<Logic_playAni_1*>(tool->getLogic());
    record()->setMagicWaterID(currentItem);
    // stepDone records that a choice was made, while waterDone follows only when ani_1 has
    // completed. The choice must be marked before finishChoice, whose stepIsFinished checks all
    // three flags.
    stepDone[0] = true;
    if (logic) changeBoneSkinWithList(logic->boneList, currentItem);
    // Nothing here plays the movement; the test only finds out whether one can come. If not,
    // animationCallback would never end the step, so finishChoice does it now.
    if (!logic || !model || !model->getArmatureData()->findMovement(logic->aniName)) {
        eng::log("==== logicDone : tool %d of level %d has no movement ====", currentItem, 1);
        finishChoice(0);
    }
}

void MixDrinkLayer::chooseIce(Tool* tool, const std::string& bone) {
    auto* logic = dynamic_cast<Logic_playAni_2*>(tool->getLogic());
    eng::Sprite* use = tool->getUseSprite();
    if (use) use->setVisible(false);
    record()->setIceID(currentItem);
    stepDone[1] = true;
    audio()->playEffect("sound/tools/ice_in_glass.mp3");
    if (!logic || !model || !model->getArmatureData()->findMovement(logic->aniName)) {
        eng::log("==== logicDone : tool %d of level %d has no movement ====", currentItem, 2);
        if (logic) changeBoneSkinWithList(logic->boneList, currentItem);
        finishChoice(1);
        return;
    }
    // The picture in use is hidden and a copy of its frame makes the jump, which leaves the tool's
    // own sprite where it is. Without a frame to copy, the ice lands at once and the movement
    // still plays.
    eng::Sprite* falling = use ? eng::Sprite::createWithSpriteFrame(use->getSpriteFrame()) : nullptr;
    if (!falling) {
        iceLanded(tool);
        return;
    }
    const eng::Size size = use->getContentSize();
    falling->setPosition(use->convertToWorldSpace({size.width / 2, size.height / 2}));
    addToUILayer(falling, 0, 0);
    const eng::Vec2 target = boneWorldPoint(bone, eng::Vec2::ZERO);
    // The reference held by the callback keeps the tool alive for the 0.3 seconds of the jump,
    // since iceLanded reads its logic afterwards.
    eng::RefPtr<Tool> kept(tool);
    falling->runAction(eng::Sequence::create(eng::JumpTo::create(0.3f, target, 200, 1),
                                             eng::CallFunc::create([this, kept] { iceLanded(kept.get()); }),
                                             eng::RemoveSelf::create()));
}

void MixDrinkLayer::iceLanded(Tool* tool) {
    auto* logic = dynamic_cast<Logic_playAni_2*>(tool->getLogic());
    if (!logic || !model) return;
    // Unlike the water, the ice has its movement started here, after the landing. Its completion,
    // reported to animationCallback, ends the step and takes the blocker down.
    model->getAnimation()->play(logic->aniName);
    changeBoneSkinWithList(logic->boneList, currentItem);
    // The final drink's picture follows from the ice alone: ice 2 gives content/mix/ice/7.png.
    changeBoneSkin("bottle_stand_final", "content/mix/ice/" + std::to_string(currentItem + 5) + ".png");
}

void MixDrinkLayer::chooseSparkle(const std::string& bone) {
    busy = false;
    record()->setParticleID(currentItem);
    // A sparkle can be chosen again, so the previous particle is taken away before the pointer is
    // overwritten. The new pointer may be null, and its users test for that.
    if (sparkleParticle) sparkleParticle->removeFromParent();
    sparkleParticle =
        eng::ParticleSystem::create("particle/minigame2_particle_" + std::to_string(currentItem) + ".plist");
    if (sparkleParticle) {
        sparkleParticle->setName("mix_sparkle");
        sparkleParticle->setPosition(boneWorldPoint(bone, {0, -50}));
        addToUILayer(sparkleParticle, 50, 0);
    }
    // No movement belongs to a sparkle, so blocker and step are settled here instead of in
    // animationCallback.
    removeBlocker();
    audio()->playEffect("sound/tools/magic.mp3");
    stepDone[2] = true;
    stepIsFinished(2);
}

// Removes by tag until none is left, so it also copes with several blockers or with none.
void MixDrinkLayer::removeBlocker() {
    while (eng::Node* blocker = getUILayer()->getChildByTag(kBlockerTag)) blocker->removeFromParent();
}

// Gives the world position of a point local to the bone's current skin. Without the bone or its
// display the point is taken as local to the model, and without a model it comes back unchanged.
eng::Vec2 MixDrinkLayer::boneWorldPoint(const std::string& bone, const eng::Vec2& local) const {
    eng::Bone* found = model ? model->getBone(bone) : nullptr;
    eng::Node* display = found ? found->getDisplayRenderNode() : nullptr;
    if (display) return display->convertToWorldSpace(local);
    return model ? model->convertToWorldSpace(local) : local;
}

void MixDrinkLayer::animationCallback(eng::Armature*, eng::MovementEventType type, const std::string& name) {
    if (type == eng::MovementEventType::START) {
        busy = true;
        if (name == "ani_1") {
            // Water poured before the ice has landed shows the transition picture on the ice bone;
            // once iceDone is set, the chosen ice is left alone.
            if (!iceDone) changeBoneSkin("ice", "content/mix/ice/ice_transition.png");
            audio()->playEffect("sound/tools/water_pour.mp3");
        }
        return;
    }
    // Loop events are ignored: only a completed movement may end a step and remove the blocker.
    if (type != eng::MovementEventType::COMPLETE) return;
    busy = false;
    if (name == "ani_1") {
        if (eng::Node* water = displayOf("magic_water_1")) water->setOpacity(0);
        waterDone = true;
        stepIsFinished(0);
    } else if (name == "ani_4") {
        iceDone = true;
        if (!waterDone) hideBone("bottle_stand_2");
        stepIsFinished(1);
    } else if (name == "ani_2") {
        // The pour is the last movement, so busy is set again to keep hints away while the done
        // button waits.
        busy = true;
        model->runAction(eng::MoveBy::create(0.5f, {120, 0}));
        if (sparkleParticle) sparkleParticle->runAction(eng::MoveBy::create(0.5f, {120, 0}));
        if (doneButton) doneButton->setVisible(true);
        audio()->playEffect("sound/tools/magic.mp3");
    }
    removeBlocker();
}

// Expects a step from 0 to 2, as it indexes the arrays unchecked. The icon is loaded from
// currentItem, so this must run before another drop changes it.
void MixDrinkLayer::stepIsFinished(int step) {
    if (eng::ui::ImageView* icon = stepIcons[step].get()) {
        icon->setVisible(true);
        icon->loadTexture("content/mix/tool/" + std::string(kStepNames[step]) + "_" +
                          std::to_string(currentItem) + ".png");
        if (eng::ParticleSystem* shine =
                eng::ParticleSystem::create("particle/minigame2_item_display.plist")) {
            // The particle removes itself when it has played out; otherwise repeated sparkle
            // choices would pile them up on the icon.
            shine->setAutoRemoveOnFinish(true);
            const eng::Size size = icon->getContentSize();
            shine->setPosition({size.width / 2, size.height / 2});
            icon->addChild(shine);
        }
    }
    audio()->playEffect("sound/ui/got.mp3");
    if (stepDone[0] && stepDone[1] && stepDone[2]) flyStickIn();
}

// Once: a sparkle chosen again while the stick is in the air must not start a second flight.
void MixDrinkLayer::flyStickIn() {
    if (!flyingStick || stickFlying) return;
    stickFlying = true;
    flyingStick->runAction(eng::Sequence::create(
        eng::MoveTo::create(0.5f, adapted(430, 170)),
        eng::Spawn::create(eng::RotateTo::create(0.5f, -145), eng::ScaleTo::create(0.5f, 1.33f),
                           eng::JumpTo::create(0.5f, adapted(329, 251), 300, 1)),
        eng::CallFunc::create([this] {
            // The draggable stick appears where the flight ends, one action before stickArrived
            // removes the flying one, so the change looks like a single stick.
            if (!stick) return;
            stick->setEnable(true);
            stick->setVisible(true);
        }),
        eng::CallFunc::create([this] { stickArrived(); })));
}

void MixDrinkLayer::stickArrived() {
    flyingStick->removeFromParent();
    // The pointer is cleared with the removal, and flyStickIn tests it before use.
    flyingStick = nullptr;
    if (eng::ui::Widget* bar = widget("progress_bar")) bar->runAction(eng::FadeIn::create(0.5f));
}

void MixDrinkLayer::magicStickMoveCallback() {
    // The first move closes the choosing phase: the tools are unregistered and turn grey over a
    // second. The flag keeps later moves from starting the tints anew.
    if (!stirStarted) {
        stirStarted = true;
        const eng::Color3B grey{166, 166, 166};
        if (eng::ui::Widget* box = widget("mini2_box")) box->runAction(eng::TintTo::create(1.0f, grey));
        ToolManager::getInstance()->unregisterManager();
        for (const auto& tool : tools) {
            if (tool->getNormalSprite()) tool->getNormalSprite()->runAction(eng::TintTo::create(1.0f, grey));
            if (tool->getSelectSprite()) tool->getSelectSprite()->runAction(eng::TintTo::create(1.0f, grey));
        }
    }
    busy = true;
    // The subtraction is done in int and clamped before the cast: from opacity 2 it gives -1,
    // which would wrap to 255 in a byte and bring the ice back in full.
    for (const char* bone : {"ice", "bottle_stand_2"}) {
        if (eng::Node* display = displayOf(bone))
            display->setOpacity(static_cast<uint8_t>(std::max(0, display->getOpacity() - kStirStep)));
    }
    // The bar advances only while the drink still gains opacity, so stirring on after 255 adds
    // nothing to it.
    if (eng::Node* drink = displayOf("bottle_stand_final"); drink && drink->getOpacity() < 255) {
        if (progressBar) progressBar->setPercent(progressBar->getPercent() + kStirPercent);
        drink->setOpacity(static_cast<uint8_t>(std::min(255, drink->getOpacity() + kStirStep)));
    }
    // The sound starts once per stroke, not once per move; its id is kept for magicStickEndCall to
    // stop it.
    if (!stirSoundOn) {
        stirSoundId = audio()->playEffect("sound/tools/stir.mp3", true);
        stirSoundOn = true;
    }
    if (!secretVoicePlayed) {
        secretVoicePlayed = true;
        runAction(
            eng::CallFunc::create([] { audio()->playEffect("sound/model/game2/game2_secret_receipe.mp3"); }));
    }
}

void MixDrinkLayer::magicStickEndCall() {
    // Only a sound this layer started is stopped: a bare tap started none.
    if (stirSoundOn) audio()->stopEffectBySoundId(stirSoundId);
    stirSoundOn = false;
    busy = false;
    const eng::Node* ice = displayOf("ice");
    const eng::Node* drink = displayOf("bottle_stand_final");
    // Completion is checked on release, so a full bar alone does not end the stirring. An ice bone
    // without a display counts as gone, but the drink must have one and be at 255.
    const bool iceGone = !ice || ice->getOpacity() == 0;
    if (iceGone && drink && drink->getOpacity() == 255) stirringDone();
}

void MixDrinkLayer::stirringDone() {
    eng::ui::Widget* bar = widget("progress_bar");
    if (progressBar && bar) {
        if (eng::ParticleSystem* complete = eng::ParticleSystem::create("particle/progress_complete.plist")) {
            complete->setAutoRemoveOnFinish(true);
            const eng::Size size = bar->getContentSize();
            complete->setPosition({size.width / 2, size.height / 2});
            progressBar->addChild(complete);
        }
    }
    if (bar) bar->runAction(eng::FadeOut::create(0.5f));
    audio()->playEffect("sound/tools/magic.mp3");
    stick->setEnable(false);
    // The one second delay matches the moves in bringInJar. Only after it is the bottle at rest,
    // so reading bottleHome earlier would store a point on the way. The stick fades but keeps its
    // visible flag, which stops the hints from falling back to the choosing phase.
    stick->runAction(eng::Sequence::create(eng::FadeOut::create(0.5f),
                                           eng::CallFunc::create([this] { bringInJar(); }),
                                           eng::DelayTime::create(1.0f), eng::CallFunc::create([this] {
                                               bottleDraggable = true;
                                               if (model) bottleHome = model->getPosition();
                                           })));
}

void MixDrinkLayer::bringInJar() {
    if (model) model->runAction(eng::MoveBy::create(1.0f, {120, 0}));
    if (sparkleParticle) sparkleParticle->runAction(eng::MoveBy::create(1.0f, {120, 0}));
    jar->setVisible(true);
    jar->runAction(eng::MoveTo::create(1.0f, adapted(200, 191)));
    audio()->playEffect("sound/tools/menu_come_in.mp3");
}

// The rectangle runs from the skin's world origin at the skin's own, unscaled size. Without a
// model or skin it is empty, and the bottle cannot be taken.
eng::Rect MixDrinkLayer::gripRect() const {
    eng::Bone* bone = model ? model->getBone("bottle_stand_1") : nullptr;
    eng::Node* skin = bone ? bone->getDisplayRenderNode() : nullptr;
    if (!skin) return {};
    const eng::Vec2 origin = skin->convertToWorldSpace(eng::Vec2::ZERO);
    return {origin, skin->getContentSize()};
}

// The jar is mirrored by a scale of -1 in x, so its local right edge is the left one on screen.
// Taking the corner at (width, 0) gives the true lower left; (0, 0) would put the rectangle one
// jar width too far right.
eng::Rect MixDrinkLayer::jarRect() const {
    const eng::Vec2 origin = jar->convertToWorldSpace({jar->getContentSize().width, 0});
    return {origin, jar->getContentSize()};
}

bool MixDrinkLayer::onBottleTouchBegan(eng::Touch* touch) {
    if (!bottleDraggable || !model) return false;
    if (!gripRect().containsPoint(touch->getLocation())) return false;
    busy = true;
    // The bottle jumps to the finger on the first touch and then follows by deltas. The sparkle is
    // placed after it, because its point is read from the moved bone.
    model->setPosition(getUILayer()->convertToNodeSpace(touch->getLocation()));
    if (sparkleParticle) sparkleParticle->setPosition(boneWorldPoint("bottle_stand_1", {0, -50}));
    return true;
}

// Once poured, the rest of the touch is not the bottle's any more: the real release must not
// send it home in the middle of the pour.
void MixDrinkLayer::onBottleTouchMoved(eng::Touch* touch) {
    if (poured) return;
    model->setPosition(model->getPosition() + touch->getDelta());
    if (sparkleParticle) sparkleParticle->setPosition(sparkleParticle->getPosition() + touch->getDelta());
    // The finger, not the bottle's outline, has to enter the jar, and the pour begins right then
    // without waiting for the release.
    if (!jarRect().containsPoint(touch->getLocation())) return;
    busy = true;
    poured = true;
    finalStep();
    busy = false;
    bottleListener->setEnabled(false);
}

void MixDrinkLayer::onBottleTouchEnded(eng::Touch* touch) {
    if (poured) return;
    busy = false;
    // Reaching this point over the jar means no move event came in between; the bottle stays there
    // and can still be dragged.
    if (jarRect().containsPoint(touch->getLocation())) return;
    returnBottle();
}

void MixDrinkLayer::returnBottle() {
    // Dragging is off during the half second home, so a new touch cannot pull against the running
    // move.
    bottleDraggable = false;
    if (sparkleParticle) sparkleParticle->runAction(eng::MoveTo::create(0.5f, bottleHome - eng::Vec2{0, 60}));
    model->runAction(
        eng::Sequence::create(eng::MoveTo::create(0.5f, bottleHome), eng::CallFunc::create([this] {
                                  bottleDraggable = true;
                                  audio()->playEffect("sound/tools/magic.mp3");
                              })));
}

void MixDrinkLayer::finalStep() {
    bottleDraggable = false;
    // The bottle is hidden while it changes place and skins; pourIntoJar shows it again when all
    // is set.
    model->setVisible(false);
    if (sparkleParticle) sparkleParticle->setVisible(false);
    model->setPosition(adapted(186, 169));
    pourIntoJar();
}

void MixDrinkLayer::pourIntoJar() {
    const long ice = record()->getIceID();
    // The pour's skins depend on the recorded ice alone: ice 2 sets bottle_pour_2 and jar_stand_2
    // to 2 and water_flow_1 to 7.
    changeBoneSkin("bottle_pour_2", ice);
    changeBoneSkin("water_flow_1", ice + 5);
    changeBoneSkin("jar_stand_2", ice);
    if (sparkleParticle) sparkleParticle->setPosition(boneWorldPoint("bottle_stand_final", eng::Vec2::ZERO));
    model->setVisible(true);
    // The armature shows its own jar during the pour, under the bone jar_stand_2, so the separate
    // sprite gives way to it.
    jar->setVisible(false);
    if (sparkleParticle) sparkleParticle->setVisible(true);
    model->getAnimation()->play("ani_2");
    audio()->playEffect("sound/tools/water_pour.mp3");
}

void MixDrinkLayer::btnClickBack(eng::Ref*, eng::ui::Widget::TouchEventType type) {
    using Phase = eng::ui::Widget::TouchEventType;
    if (!doneButton) return;
    if (type == Phase::BEGAN) {
        doneButton->stopActionByTag(kPulseTag);
        // Stopping the pulse in mid beat may leave the button at, say, 1.05, and ScaleBy would
        // build on that when the pulse restarts.
        doneButton->setScale(1.0f);
    } else if (type == Phase::ENDED && !doneClicked) {
        // Set before popScene, so a second tap cannot pop the tower underneath as well.
        doneClicked = true;
        audio()->playEffect("sound/ui/got.mp3");
        eng::Director::getInstance().popScene();
    } else if (type == Phase::CANCELED) {
        startPulse();
    }
}

int MixDrinkLayer::firstOpenStep() const {
    for (int step = 0; step < 3; ++step)
        if (!stepDone[step]) return step;
    return 3;
}

// The hand starts beside the first step still open: y is 600, 470 or 340 for steps 0, 1 and 2,
// before adaptation.
eng::Vec2 MixDrinkLayer::handHome() const {
    return adapted(205, 600 - 130.0f * static_cast<float>(firstOpenStep()));
}

// Runs on every update while busy, so it only resets. The phase is read from visibility: stick
// hidden means choosing, jar hidden means stirring, otherwise the bottle is to be poured.
void MixDrinkLayer::takeHintBack() {
    if (stick && !stick->isVisible()) {
        handTip->stopAllActions();
        handTip->setPosition(handHome());
        handTip->setOpacity(0);
    } else if (!jar->isVisible()) {
        stirTip->stopAllActions();
        stirTip->setOpacity(0);
    } else {
        handTip->stopAllActions();
        if (model) handTip->setPosition(model->getPosition());
        handTip->setOpacity(0);
    }
}

// Picks the phase by the same tests as takeHintBack; the two must stay in step, or a running hint
// would not be cancelled. The longest hint takes 1.2 seconds, well within the 4 seconds between
// two hints.
void MixDrinkLayer::playHint() {
    if (stick && !stick->isVisible()) {
        handTip->runAction(eng::Sequence::create(
            eng::FadeIn::create(0.3f), eng::MoveTo::create(0.5f, adapted(391, 94)),
            eng::FadeOut::create(0.3f), eng::CallFunc::create([this] { handTip->setPosition(handHome()); })));
    } else if (!jar->isVisible()) {
        stirTip->runAction(eng::Sequence::create(
            eng::Repeat::create(eng::Sequence::create(eng::FadeIn::create(0.3f), eng::FadeOut::create(0.3f)),
                                2),
            eng::CallFunc::create([this] { stirTip->setOpacity(0); })));
    } else {
        handTip->setAnchorPoint({0, 1});
        if (model) handTip->setPosition(model->getPosition());
        handTip->runAction(eng::Sequence::create(eng::FadeIn::create(0.3f),
                                                 eng::JumpTo::create(0.3f, jar->getPosition(), 200, 1),
                                                 eng::FadeOut::create(0.3f)));
    }
}

void MixDrinkLayer::noticeUpdate(float dt) {
    float& noticeTime = noticeTimer();
    noticeTime += dt;
    if (busy) {
        // Any activity restarts the count, so a hint needs 4 unbroken idle seconds.
        noticeTime = 0;
        takeHintBack();
    } else if (noticeTime >= kHintSeconds) {
        noticeTime = 0;
        playHint();
    }
}
