/*
 * Runs a tower of glasses that is filled from a jar in three pours. Touching an empty jar pushes
 * MixDrinkLayer; when that scene is popped, onEnter runs again and initModel fills the jar from
 * the ice and particle ids in GameData. Dragging the spout over an unfilled row leads through
 * startPour to playGlassAnimation, and the end of one chosen glass's animation empties the jar for
 * the next round. The flags hasDrink, canDrag, isPouring, touching and confirmed decide what a
 * touch may do. updateNotice shows hints while the player is idle, and finishAll follows the last
 * pour.
 */
#include "Classes/scene/MixDrinkGame.h"

#include "Classes/GameController.h"
#include "Classes/GameData.h"
#include "Classes/GameTables.h"
#include "Classes/layer/CommonUI.h"
#include "Classes/layer/Dialog.h"
#include "Classes/layer/GuideLayer.h"
#include "Classes/scene/MixDrinkLayer.h"
#include "Classes/scene/SceneOfLayer.h"
#include "Classes/util/ArmatureLoader.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/armature/Bone.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "kit/device/Analytics.h"
#include "kit/util/CMAudioUtil.h"
#include "kit/util/CMVisibleRect.h"

namespace {

constexpr float kHintSeconds = 4.0f;
constexpr float kFinishDelay = 5.0f;
const eng::Vec2 kJarHome{536, 252};

// One pour fills a group of rows. Glasses are numbered row by row from the top, row r starting at
// r * (r + 1) / 2, so rows 2 and 3 hold glasses 3 to 9. toastGlass has to lie within its range,
// because the end of its animation is what releases the jar in glassAniCallback.
struct Pour {
    int firstRow, lastRow;
    long firstGlass, lastGlass, toastGlass;
};
constexpr Pour kPours[] = {{0, 1, 0, 2, 0}, {2, 3, 3, 9, 5}, {4, 4, 10, 14, 14}};

const Pour& pourForRow(int row) {
    for (const Pour& pour : kPours)
        if (row >= pour.firstRow && row <= pour.lastRow) return pour;
    return kPours[0];
}

GameData* record() {
    return SingleTon<GameData>::getInstance();
}

CMAudioUtil* audio() {
    return CMAudioUtil::getInstance();
}

eng::Vec2 adapted(const eng::Vec2& point) {
    return CMVisibleRect::getPositionAdapted(point, kBorderNone, kBorderNone);
}

eng::Node* skinOf(eng::Armature* armature, const std::string& bone) {
    eng::Bone* found = armature ? armature->getBone(bone) : nullptr;
    return found ? found->getDisplayRenderNode() : nullptr;
}

// Without the bone's skin the point is taken relative to the armature, and without an armature it
// is returned unchanged.
eng::Vec2 boneWorldPoint(eng::Armature* armature, const std::string& bone, const eng::Vec2& local) {
    if (eng::Node* skin = skinOf(armature, bone)) return skin->convertToWorldSpace(local);
    return armature ? armature->convertToWorldSpace(local) : local;
}

}  // namespace

// The static is shared by all instances, so the count carries over from one game to the next. It
// starts at 3.0 against a limit of 4.0, which makes the first hint due after one second.
float& MixDrinkGame::noticeTimer() {
    static float noticeTime = 3.0f;
    return noticeTime;
}

eng::Scene* MixDrinkGame::scene() {
    return sceneHolding<MixDrinkGame>();
}

MixDrinkGame* MixDrinkGame::create() {
    return eng::create<MixDrinkGame>();
}

MixDrinkGame::~MixDrinkGame() {
    removeAllChildren();
    eng::TextureCache::getInstance().removeUnusedTextures();
    // The record is cleared here and not in onExit, which also runs when the mixing scene is
    // pushed over this one, while initModel still needs the mix afterwards.
    record()->clearMixDrinkData();
}

bool MixDrinkGame::init() {
    if (!CFLayer::init()) return false;
    setBackground("content/bg/mini2_bg_1.jpg");
    if (GuideLayer* guide = GuideLayer::create(MINIGAME_2)) {
        guide->setCallback([this] { initUI(); });
        addToUILayer(guide, 100, 0);
    }
    audio()->playEffect("sound/model/game2/game2_leadinline.mp3");
    initTouchEvent();
    initWineglass();
    replaceModel();
    preHideModel();
    return true;
}

void MixDrinkGame::initTouchEvent() {
    touchListener = eng::EventListenerTouchOneByOne::create();
    touchListener->setSwallowTouches(true);
    touchListener->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) {
        return onTouchBegan(touch, event);
    };
    touchListener->onTouchMoved = [this](eng::Touch* touch, eng::Event* event) {
        onTouchMoved(touch, event);
    };
    touchListener->onTouchEnded = [this](eng::Touch* touch, eng::Event* event) {
        onTouchEnded(touch, event);
    };
    // A cancelled touch ends like a lifted finger; otherwise an interrupted drag would leave the
    // jar hanging where it was.
    touchListener->onTouchCancelled = [this](eng::Touch* touch, eng::Event* event) {
        onTouchEnded(touch, event);
    };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(touchListener,
                                                                                             this);
}

void MixDrinkGame::initWineglass() {
    for (int row = 0; row < kRows; ++row) {
        eng::Armature* first = nullptr;
        for (int column = 0; column <= row; ++column) {
            eng::Armature* glass = ArmatureLoader::createFromFile(kArmatureFile, kArmatureName);
            if (!glass) continue;
            glass->setScale(kScale);
            // Centres each row on x 260: in row 2 the columns are offset by -105, 0 and 105, each
            // times kScale.
            const float x =
                260 - (0.5f * static_cast<float>(row) - static_cast<float>(column)) * 105 * kScale;
            const float y = 730 - static_cast<float>(row) * 155 * kScale;
            glass->setPosition(adapted({x, y}));
            addToContentLayer(glass, row, 0);
            glass->setName("mix_glass_" + std::to_string(row * (row + 1) / 2 + column));
            glass->getAnimation()->play("ani_glass_stand");
            glass->getAnimation()->setMovementEventCallFunc(
                [this](eng::Armature* armature, eng::MovementEventType type, const std::string& name) {
                    glassAniCallback(armature, type, name);
                });
            glasses.emplace_back(glass);
            if (!first) first = glass;
        }
        // The row's target area starts at its first glass and is row + 1 skins wide, in world
        // coordinates like the touches tested against it. A row without a skin still adds an empty
        // rectangle, so that index and row number stay the same.
        eng::Rect rect;
        if (eng::Node* skin = skinOf(first, "glass_1")) {
            const eng::Size size = skin->getContentSize();
            rect = {skin->convertToWorldSpace(eng::Vec2::ZERO),
                    eng::Size{size.width * static_cast<float>(row + 1), size.height} * kScale};
        }
        rowRects.push_back(rect);
    }
}

// Runs on every onEnter: the jar is built once, but its contents are read from the record each
// time. An ice id of 0 means no drink; an id of 3 shows 3_4.png and lets the jar be dragged.
void MixDrinkGame::initModel() {
    if (!model) {
        model = ArmatureLoader::createFromFile(kArmatureFile, kArmatureName);
        if (!model) return;
        model->setName("mix_jar");
        model->setPosition(adapted(kJarHome));
        addToContentLayer(model, 10, 0);
        model->getAnimation()->play("ani_jar_stand");
        model->setScale(kScale);
    }
    const long ice = record()->getIceID();
    if (ice != 0) {
        hasDrink = true;
        canDrag = true;
        changeBoneSkin("jar_stand_2", "content/mix/jar_stand_2/" + std::to_string(ice) + "_4.png");
    } else {
        changeBoneSkin("jar_stand_2", "content/mix/jar_stand_2/jar_stand_temp.png");
    }
    const long sparkle = record()->getParticleID();
    if (sparkle != 0) {
        if (jarParticle) jarParticle->removeFromParent();
        jarParticle =
            eng::ParticleSystem::create("particle/minigame2_particle_" + std::to_string(sparkle) + ".plist");
        if (jarParticle) {
            jarParticle->setName("mix_jar_sparkle");
            jarParticle->setScale(kScale);
            placeJarParticle();
            // The sparkle sits in the UI layer and not on the jar, so code that moves the jar has
            // to move it as well.
            addToUILayer(jarParticle, 0, 0);
        }
    }
}

void MixDrinkGame::placeJarParticle() {
    if (jarParticle) jarParticle->setPosition(boneWorldPoint(model, "bottle_stand_final", {0, 10}));
}

void MixDrinkGame::initUI() {
    for (int i = 0; i < kRows; ++i) {
        eng::Sprite* hint = eng::Sprite::create("content/mix/guide.png");
        // An empty sprite stands in for a missing picture, so that hintSprites, hintHomes and
        // rowFilled share one index per row.
        if (!hint) hint = eng::Sprite::create();
        const eng::Vec2 home =
            adapted({340 + 18.0f * static_cast<float>(i), 800 - 126.0f * static_cast<float>(i)});
        hint->setPosition(home);
        hint->setRotation(-30);
        hint->setVisible(false);
        hint->setName("mix_hint_" + std::to_string(i));
        addToUILayer(hint, 0, 0);
        hintSprites.emplace_back(hint);
        hintHomes.push_back(home);
    }
    noticeRunning = true;
    schedule([this](float dt) { updateNotice(dt); }, "updateNotice");
}

eng::Rect MixDrinkGame::jarRect() const {
    eng::Node* skin = skinOf(model, "jar_stand_1");
    if (!skin) return {};
    return {skin->convertToWorldSpace({skin->getContentSize().width, 0}), skin->getContentSize()};
}

// The offset is {-83, 121} times kScale, up and to the left of the finger: at kScale 1 a touch at
// {400, 300} puts the spout at {317, 421}.
eng::Vec2 MixDrinkGame::spoutOf(const eng::Vec2& touch) {
    return touch + eng::Vec2{-166, 242} * 0.5f * kScale;
}

// With an empty jar the touch opens the mixing scene and starts no drag. confirmed then blocks
// touches and the back key until onEnter clears it on return.
bool MixDrinkGame::onTouchBegan(eng::Touch* touch, eng::Event*) {
    if (confirmed || !model) return false;
    if (!jarRect().containsPoint(touch->getLocation())) return false;
    touching = true;
    if (!hasDrink) {
        confirmed = true;
        audio()->playEffect("sound/tools/popping.mp3");
        enterMixDrinkLayer();
        return false;
    }
    if (!canDrag) return false;
    // The jar's position snaps to the finger, on which spoutOf relies. The sparkle comes second,
    // as its place is read from the jar's bone.
    model->setPosition(getContentLayer()->convertToNodeSpace(touch->getLocation()));
    placeJarParticle();
    return true;
}

void MixDrinkGame::enterMixDrinkLayer() {
    if (eng::Scene* mixing = MixDrinkLayer::createScene()) eng::Director::getInstance().pushScene(mixing);
}

void MixDrinkGame::onTouchMoved(eng::Touch* touch, eng::Event*) {
    if (isPouring || !hasDrink) return;
    model->setPosition(model->getPosition() + touch->getDelta());
    if (jarParticle) jarParticle->setPosition(jarParticle->getPosition() + touch->getDelta());
    const eng::Vec2 spout = spoutOf(touch->getLocation());
    // One drink pours once: a spout on the shared edge of two rows starts one pour only.
    for (int row = 0; row < kRows; ++row) {
        if (rowRects[row].containsPoint(spout) && !rowFilled[row]) {
            startPour(row);
            return;
        }
    }
}

// isPouring keeps onTouchEnded from sending the jar home in mid-pour. The whole group is marked
// filled at once, so reaching row 2 also closes row 3. If that was the last group, finishAll
// follows five seconds later; the glasses start after the jar's half-second fade.
void MixDrinkGame::startPour(int row) {
    touching = true;
    isPouring = true;
    audio()->playEffect("sound/tools/sparkle_down.mp3");
    audio()->playEffect("sound/model/game2/game2_big_toast.mp3");
    const Pour& pour = pourForRow(row);
    for (int r = pour.firstRow; r <= pour.lastRow; ++r) rowFilled[r] = true;
    bool all = true;
    for (bool filled : rowFilled) all = all && filled;
    if (all) scheduleOnce([this](float) { finishAll(); }, kFinishDelay, "finishAll");
    if (jarParticle) jarParticle->setVisible(false);
    const long first = pour.firstGlass;
    const long last = pour.lastGlass;
    model->runAction(eng::Sequence::create(
        eng::FadeOut::create(0.5f),
        eng::CallFunc::create([this, first, last] { playGlassAnimation(first, last); })));
}

// canDrag stays off while the jar glides home, so it cannot be dragged again on the way. The
// sparkle travels for the same half second, to a point 60 below the jar's home in design units.
void MixDrinkGame::onTouchEnded(eng::Touch*, eng::Event*) {
    if (isPouring) return;
    touching = false;
    if (!hasDrink || !model) return;
    canDrag = false;
    model->runAction(eng::Sequence::create(eng::MoveTo::create(0.5f, adapted(kJarHome)),
                                           eng::CallFunc::create([this] { jarReturned(); })));
    if (jarParticle) jarParticle->runAction(eng::MoveTo::create(0.5f, adapted({536, 192})));
}

// first must be the firstGlass of a table entry: otherwise toast stays -1, no glass plays ani_3
// and the jar is not restored.
void MixDrinkGame::playGlassAnimation(long first, long last) {
    const long ice = record()->getIceID();
    const long sparkle = record()->getParticleID();
    long toast = -1;
    for (const Pour& pour : kPours)
        if (pour.firstGlass == first) toast = pour.toastGlass;
    for (long index = first; index <= last && index < static_cast<long>(glasses.size()); ++index) {
        eng::Armature* glass = glasses[static_cast<size_t>(index)].get();
        changeGlassSkinWithList(glass, {"jar_pour_2", "glass_2"}, ice);
        // The flow's skins are numbered 5 higher than the others: ice id 2 gives skin 2 for
        // jar_pour_2 and glass_2, but 7 for water_flow_1.
        changeGlassSkin(glass, "water_flow_1", ice + 5);
        glass->getAnimation()->play(index == toast ? "ani_3" : "ani_5");
        if (sparkle == 0) continue;
        eng::ParticleSystem* shine =
            eng::ParticleSystem::create("particle/minigame2_particle_" + std::to_string(sparkle) + ".plist");
        if (!shine) continue;
        shine->setScale(kScale);
        eng::Bone* bone = glass->getBone("glass_2");
        shine->setPosition(bone ? bone->getPosition() : eng::Vec2::ZERO);
        glass->addChild(shine, 100, kGlassParticleTag);
    }
}

void MixDrinkGame::changeGlassSkin(eng::Armature* armature, const std::string& bone, long n) {
    changeArmatureBoneSkin(armature, bone, n, getMixRootPath());
}

void MixDrinkGame::changeGlassSkinWithList(eng::Armature* armature, const std::vector<std::string>& bones,
                                           long n) {
    for (const std::string& bone : bones) changeGlassSkin(armature, bone, n);
}

// The glasses all report here, but only the toast glass plays ani_3, so the jar is restored once
// per pour. The opacity undoes startPour's fade, and with hasDrink off the next touch on the jar
// opens the mixing scene.
void MixDrinkGame::glassAniCallback(eng::Armature*, eng::MovementEventType type, const std::string& name) {
    if (type != eng::MovementEventType::COMPLETE || name != "ani_3" || !model) return;
    isPouring = false;
    touching = false;
    model->stopAllActions();
    model->setPosition(adapted(kJarHome));
    model->getAnimation()->play("ani_jar_stand");
    changeBoneSkin("jar_stand_2", "content/mix/jar_stand_2/jar_stand_temp.png");
    model->setOpacity(255);
    hasDrink = false;
}

// A touch holds the timer at 3.0, so a hint comes about one second after release; a hint sets it
// to 0, so the next takes four seconds. Once all rows are filled, this call is the last and
// touches are switched off.
void MixDrinkGame::updateNotice(float dt) {
    bool all = true;
    for (bool filled : rowFilled) all = all && filled;
    if (all) {
        unschedule("updateNotice");
        noticeRunning = false;
        touchListener->setEnabled(false);
    }
    float& noticeTime = noticeTimer();
    noticeTime += dt;
    if (!touching) {
        if (noticeTime >= kHintSeconds) {
            noticeTime = 0;
            playHints();
        }
        return;
    }
    noticeTime = 3.0f;
    if (model) model->setScale(kScale);
    stopHints();
}

// The jar pulses with or without a drink. The row hints need one, skip filled rows and last two
// seconds, so they are over before the four-second timer is up again. Each pair of moves cancels
// out and brings the hint back to its home.
void MixDrinkGame::playHints() {
    if (model) {
        model->runAction(eng::Repeat::create(eng::Sequence::create(eng::ScaleTo::create(0.3f, kScale * 1.1f),
                                                                   eng::ScaleTo::create(0.3f, kScale)),
                                             2));
    }
    if (!hasDrink) return;
    for (int i = 0; i < static_cast<int>(hintSprites.size()); ++i) {
        if (rowFilled[i]) continue;
        eng::Sprite* hint = hintSprites[static_cast<size_t>(i)].get();
        hint->setVisible(true);
        hint->runAction(eng::Sequence::create(
            eng::Repeat::create(eng::Sequence::create(eng::MoveBy::create(0.5f, {-50, -30}),
                                                      eng::MoveBy::create(0.5f, {50, 30})),
                                2),
            eng::CallFunc::create([this, i] { hideHintSprite(i); })));
    }
}

// Stopping the actions midway leaves a hint off its place and also drops the pending
// hideHintSprite, so visibility and position are set by hand.
void MixDrinkGame::stopHints() {
    if (!hasDrink) return;
    for (size_t i = 0; i < hintSprites.size(); ++i) {
        hintSprites[i]->stopAllActions();
        hintSprites[i]->setVisible(false);
        hintSprites[i]->setPosition(hintHomes[i]);
    }
}

void MixDrinkGame::hideHintSprite(int index) {
    hintSprites[static_cast<size_t>(index)]->setVisible(false);
}

// The two particle paths mirror each other about x 320: 150 + 490, 1200 - 560 and 940 - 300 each
// make 640. They take 0.5 + 1.5 = 2 seconds, the same delay after which playCongratulations runs.
void MixDrinkGame::finishAll() {
    audio()->playEffect("sound/model/game2/game2_guests_definitely_like_it.mp3");
    if (model) model->runAction(eng::MoveBy::create(0.5f, {200, 0}));
    for (const auto& glass : glasses) glass->runAction(eng::MoveBy::create(0.5f, {63, 0}));
    sendFinalParticle({150, 250}, {1200, 400}, {-300, 600});
    sendFinalParticle({490, 250}, {-560, 400}, {940, 600});
    scheduleOnce([this](float) { playCongratulations(); }, 2.0f, "playCongratulations");
}

void MixDrinkGame::sendFinalParticle(const eng::Vec2& start, const eng::Vec2& control1,
                                     const eng::Vec2& control2) {
    eng::ParticleSystem* particle = eng::ParticleSystem::create("particle/minigame2_final.plist");
    if (!particle) return;
    particle->setName("mix_final");
    particle->setPosition(adapted(start));
    addToUILayer(particle, 0, 0);
    eng::BezierConfig path{adapted({320, 800}), adapted(control1), adapted(control2)};
    particle->runAction(
        eng::Sequence::create(eng::DelayTime::create(0.5f), eng::BezierTo::create(1.5f, path)));
}

void MixDrinkGame::playCongratulations() {
    audio()->playEffect("sound/model/congratulations.mp3");
}

bool MixDrinkGame::onBackKeyDown() {
    if (confirmed) return false;
    mapBtnClicked();
    return true;
}

void MixDrinkGame::onPositiveClick(Dialog* dialog) {
    if (eng::Director::getInstance().getSceneStackSize() > 1)
        eng::log("==== MixDrinkGame : leaving with a scene pushed over the tower ====");
    CommonUICallback::onPositiveClick(dialog);
}

// Also runs when the mixing scene is popped: initModel then picks up the new drink, and clearing
// confirmed makes the jar and the back key respond again.
void MixDrinkGame::onEnter() {
    Analytics::sendScreenEvent(GameTables::screenName(GameTables::kScreenMixDrink));
    CFLayer::onEnter();
    initModel();
    confirmed = false;
    touching = false;
}

void MixDrinkGame::onEnterTransitionDidFinish() {
    CFLayer::onEnterTransitionDidFinish();
    // This method runs again on each return from the mixing scene, so the old bar is removed
    // before a new one is added.
    if (commonUI) commonUI->removeFromParent();
    commonUI = addCommonBar(this);
}

void MixDrinkGame::onExit() {
    CFLayer::onExit();
}
