/*
 * Runs the bath activity as a strip of tools over an animated bride, with candles and coloured
 * water around her. init() builds the picture and the strip, and the entry transition then slides
 * the strip to its first page and adds the common bar. From there callbacks drive everything: page
 * changes set her hair, ice, robe and size, tool callbacks handle sounds, shower and bath bombs,
 * and logic events report finished rubbing, soaping, drying and wrapping. Tools are recognised by
 * page and place in the strip, so these numbers must agree with the tool table. Two flags are
 * shared: voiceBusy keeps held voice lines apart, and confirmed blocks a second exit.
 */
#include "Classes/scene/BathScene.h"

#include "Classes/GameController.h"
#include "Classes/GameData.h"
#include "Classes/GameTables.h"
#include "Classes/layer/CommonUI.h"
#include "Classes/mytool_effect/GameToolClasses.h"
#include "Classes/mytool_effect/MyOperateLogic.h"
#include "Classes/mytool_effect/MySwitchEffect.h"
#include "Classes/scene/SceneOfLayer.h"
#include "Classes/util/ArmatureLoader.h"
#include "engine/action/Animate.h"
#include "engine/action/Animation.h"
#include "engine/action/AnimationCache.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "engine/armature/Skin.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/event/EventDispatcher.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "kit/device/Analytics.h"
#include "kit/tools/LogicData.h"
#include "kit/tools/Logic_2_ext.h"
#include "kit/tools/ToolBean.h"
#include "kit/tools/ToolManager.h"
#include "kit/util/CMAudioUtil.h"
#include "kit/util/CMVisibleRect.h"

// Index 0 belongs to candle 1 in all three name tables, and the order must stay the same in each:
// candleAniCallback uses one index to go from a finished movement to the next one.
const char* const BathScene::candleInNames[kCandleCount] = {"candle_1_in", "candle_2_in", "candle_3_in"};
const char* const BathScene::candleStandbyNames[kCandleCount] = {"candle_1_standby", "candle_2_standby",
                                                                 "candle_3_standby"};
const char* const BathScene::candleOutNames[kCandleCount] = {"candle_1_out", "candle_2_out", "candle_3_out"};

namespace {

// 1 at program start; alternates on every bath-bomb drop, across visits of the bath.
int bathBombVoiceToggle = 1;

constexpr const char* kBackground = "content/bg/bath_bg.jpg";
constexpr const char* kWaterRun = "water_run";
constexpr const char* kFireUp = "FireUp";
constexpr const char* kShowerBone = "water_run1";
constexpr const char* kClosedEyes = "h_close_eye1";
constexpr const char* kIce = "spa_froze";
constexpr const char* kTowelBone = "towel_on_hair1";
constexpr const char* kMessHair = "mess_hair1";
constexpr const char* kWetHair = "wet_hair";
constexpr const char* kDryHair = "dry_hair1";
constexpr int kModelZ = 4;
constexpr int kStripZ = 50;
constexpr int kManagerZ = 49;
constexpr float kBathScale = 0.6f;
constexpr float kRobeScale = 0.8f;
// Height the use sprite must reach in toolMove before a bath bomb drops: at 199 it is still held,
// at 200 it falls.
constexpr float kBombDropHeight = 200;
constexpr long kIntroPage = 1;
constexpr long kLastPage = 5;

long modelId() {
    return SingleTon<GameData>::getInstance()->getModelId();
}

// The pattern must hold exactly one number placeholder. With "content/bath/wet_hair%ld.png" and 2
// the result is "content/bath/wet_hair2.png". A result longer than 127 characters is cut off by
// snprintf.
std::string numbered(const char* pattern, long number) {
    char path[128];
    std::snprintf(path, sizeof path, pattern, number);
    return path;
}

// Frames are numbered from 1 up to and including the given count. The animation is stored under
// the name that foreverAnimation later looks up, so both sides must use the same constant.
void cacheFrameAnimation(const char* name, const char* framePattern, int frames, float secondsPerFrame) {
    eng::Animation* animation = eng::Animation::create();
    for (int frame = 1; frame <= frames; ++frame)
        animation->addSpriteFrameWithFile(numbered(framePattern, frame));
    // The delay counts per frame: four flame frames at 0.15 s make a round of 0.6 s, three water
    // frames at 0.5 s one of 1.5 s.
    animation->setDelayPerUnit(secondsPerFrame);
    animation->setRestoreOriginalFrame(false);
    eng::AnimationCache::getInstance().addAnimation(animation, name);
}

// Runs the cached animation for ever; nothing when it is not cached or has no frames.
eng::Action* foreverAnimation(const char* name) {
    eng::Animation* animation = eng::AnimationCache::getInstance().getAnimation(name);
    if (!animation || animation->getFrames().empty()) return nullptr;
    eng::Animate* animate = eng::Animate::create(animation);
    return animate ? eng::RepeatForever::create(animate) : nullptr;
}

void playSound(const std::string& path) {
    // An empty path means that there is no sound, as for a tool whose bean names no click sound.
    if (!path.empty()) CMAudioUtil::getInstance()->playEffect(path);
}

}  // namespace

eng::Scene* BathScene::scene() {
    return sceneHolding<BathScene>();
}

BathScene* BathScene::create() {
    return eng::create<BathScene>();
}

BathScene::~BathScene() {
    // The children go first, since textures they still hold would count as used and survive the
    // clean-up on the next line.
    removeAllChildren();
    eng::TextureCache::getInstance().removeUnusedTextures();
}

bool BathScene::nextBombMayPraise() {
    return bathBombVoiceToggle == 1;
}

// The tool classes are registered before initTool() loads the tool table. A missing picture, bride
// or strip does not make init() fail; the methods that use them check for null instead.
bool BathScene::init() {
    registerGameToolClasses();
    // A layout that cannot be read leaves the bath playable without it.
    SpaLayer::initWithFile(kLayoutFile);
    setBackground(kBackground);
    initUI();
    initTool();
    CMAudioUtil::getInstance()->playEffect("sound/model/bath/bath_leadinline.mp3");
    return true;
}

void BathScene::initUI() {
    eng::Node* container = eng::Node::create();
    container->setPosition(CMVisibleRect::getPositionAdapted({0, 0}, kBorderNone, kBorderNone));
    addToContentLayer(container, 0, 0);
    waterFront = eng::Sprite::create("content/bath/lush_bath_bomb_water1_1.png");
    waterBack = eng::Sprite::create("content/bath/lush_bath_bomb_water1_2.png");
    // Both water sprites start at opacity 0, so no colour shows until changePool() fades the first
    // one in. They stay null when their picture is missing, and changePool() then does nothing.
    if (waterBack) {
        waterBack->setPosition(320, 157);
        waterBack->setOpacity(0);
        container->addChild(waterBack, 1);
    }
    if (waterFront) {
        waterFront->setPosition(320, 157);
        waterFront->setOpacity(0);
        container->addChild(waterFront, 2);
    }
    addCandles();
    cacheFrameAnimation(kFireUp, "content/bath/tool/fire/fire%d.png", 4, 0.15f);
}

void BathScene::addCandles() {
    // Drawing order for candles 1, 2 and 3: the second lies in front of the third, and the third
    // in front of the first. All three armatures share one position, so the order decides which
    // one covers the other.
    const int zOrders[kCandleCount] = {1, 3, 2};
    for (int candle = 0; candle < kCandleCount; ++candle) {
        eng::Armature* armature = ArmatureLoader::createFromFile(kCandleFile, kCandleArmature);
        if (!armature) continue;
        armature->setPosition(CMVisibleRect::getPositionAdapted({320, 500}, kBorderNone, kBorderNone));
        addToContentLayer(armature, zOrders[candle], 0);
        // The end of a movement is what carries a candle on from being lit to its standby flame,
        // or from going out to being hidden.
        armature->getAnimation()->setMovementEventCallFunc(
            [this](eng::Armature* which, eng::MovementEventType type, const std::string& name) {
                candleAniCallback(which, type, name);
            });
        armature->setName("bath_candle_" + std::to_string(candle + 1));
        candles.emplace_back(armature);
    }
}

void BathScene::initModel() {
    model = ArmatureLoader::createFromFile(kBrideFile, kBrideArmature);
    // The model stays null when its armature cannot be loaded, so later code must test it before
    // use.
    if (model) {
        model->setPosition(CMVisibleRect::getPositionAdapted({310, 483}, kBorderNone, kBorderNone));
        addToContentLayer(model, kModelZ, 0);
        model->getAnimation()->playWithIndex(0);
        model->setScale(kBathScale);
    }
    cacheFrameAnimation(kWaterRun, "content/bath/water_run%d.png", 3, 0.5f);
}

// Dresses the armature for the chosen bride by swapping the pictures of its bones. Pictures with a
// number in the path differ from bride to bride; ice, shower water and bathrobe are the same for
// all.
void BathScene::replaceModel() {
    const long m = modelId();
    changeBoneSkin("h_eye", numbered("content/makeup/contact_lens/%ld.png", m));
    changeBoneSkin("bath_model_1", numbered("content/model/bath_model_%ld.png", m));
    changeBoneSkin("spa_model_1", numbered("content/model/spa_model_%ld.png", m));
    changeBoneSkin(kClosedEyes, numbered("content/model/h_close_eye%ld.png", m));
    changeBoneSkin(kMessHair, numbered("content/bath/mess_hair%ld.png", m));
    changeBoneSkin(kWetHair, numbered("content/bath/wet_hair%ld.png", m));
    changeBoneSkin(kDryHair, numbered("content/bath/dry_hair%ld.png", m));
    changeBoneSkin(kIce, "content/bath/bath_froze.png");
    changeBoneSkin(kShowerBone, "content/bath/water_run1.png");
    changeBoneSkin("spa_bathrobe", "content/model/spa_bathrobe.png");
    // Only bride 4 has brows of her own; brides 1, 2 and 3, for example, all get brow_1.png.
    changeBoneSkin("allbrow", m == 4 ? "content/model/brow_4.png" : "content/model/brow_1.png");
}

// Hides the bones that must not be seen at the start. The messy hair and the ice are left out of
// the list because page 1 opens with both.
void BathScene::preHideModel() {
    for (const char* bone : {kTowelBone, "water_drop", kClosedEyes, kWetHair, kDryHair, kShowerBone,
                             "spa_bathrobe", "spa_model_1"}) {
        hideBone(bone);
    }
    for (int spot = 1; spot <= 6; ++spot) hideBone("pus_" + std::to_string(spot));
}

void BathScene::initTool() {
    ToolManager* manager = ToolManager::getInstance();
    // The manager is a shared singleton, so what an earlier use left in it is cleared before this
    // scene registers its layer and its click callback.
    manager->clear(true);
    manager->clearToolfnCall();
    manager->registerManager(getContentLayer(), kManagerZ);
    manager->setToolClickCallback([this](Tool* tool) { toolClick(tool); });
    pageControl = loadTools(kToolTable, 200, 20);
    // Without a strip the scene still runs. This is why the methods below test pageControl before
    // they ask it for a tool.
    if (!pageControl) return;
    pageControl->setAnchorPoint({0.5f, 0});
    pageControl->setIgnoreAnchorPointForPosition(false);
    pageControl->setPosition(CMVisibleRect::getPositionAdapted({320, 5}, kBorderNone, kBorderBottom));
    addToUILayer(pageControl, kStripZ, 0);
    // An empty strip stays on the layer, but there is no page to select and no tool to decorate.
    if (pageControl->getPageCount() == 0) return;
    nameToolsByTag();
    pageControl->setIndicate("content/point_2.png", "content/point_1.png");
    // The strip begins on the last page so that startIntroSlide() can run it back to page 1 and
    // show the player all the pages on the way.
    pageControl->setPage(kLastPage);
    for (int candle = 1; candle <= kCandleCount; ++candle) {
        // The candle tools take places 4, 5 and 6 of page 1, so candle 2 is the tool at place 5.
        // candleToolCallback() relies on the same offset of 3.
        if (Tool* tool = pageControl->getTool(1, candle + 3)) addFlame(tool, candle);
    }
    if (Tool* exitTool = pageControl->getTool(5, 3)) addExitHint(exitTool);
}

// Runs and tests find a tool by its table tag.
void BathScene::nameToolsByTag() {
    for (long page = 1; page <= pageControl->getPageCount(); ++page) {
        // The inner loop ends at the first place without a tool, so the places of a page have to
        // be filled without gaps.
        for (long index = 1; Tool* tool = pageControl->getTool(page, index); ++index)
            tool->setName(tool->getToolTag());
    }
}

// The flame starts hidden at full opacity: its visibility is the candle's state, which the
// switch effect turns and the scene reads.
void BathScene::addFlame(Tool* candleTool, int candle) {
    // The tag carries the candle number, 1 to 3, to candleToolCallback(), which picks the armature
    // by it. Giving these tools another tag would cut that link.
    candleTool->setTag(candle);
    eng::Sprite* flame = eng::Sprite::create();
    if (eng::Action* burning = foreverAnimation(kFireUp)) flame->runAction(burning);
    const eng::Size& size = candleTool->getNormalSprite()->getContentSize();
    // Placed at the top edge and slightly left of the middle: on a sprite 100 wide and 200 high
    // the flame sits at (48, 200).
    flame->setPosition(0.48f * size.width, size.height);
    flame->setTag(kFlameTag);
    flame->setName("flame_" + std::to_string(candle));
    flame->setLocalZOrder(10);
    flame->setVisible(false);
    candleTool->addSlefChild(flame, false);
}

void BathScene::addExitHint(Tool* exitTool) {
    eng::Sprite* hint = eng::Sprite::create("content/public_btn_shadow.png");
    if (!hint) return;
    const eng::Size& size = exitTool->getNormalSprite()->getContentSize();
    hint->setPosition(size.width / 2, size.height / 2);
    exitTool->addSlefChild(hint, false);
}

// Keeps one of the three hair styles on show. For "wet_hair" the wet hair fades in over 0.3 s
// while the messy and the dry hair fade out over 0.5 s. A name that is none of the three would
// fade out all of them.
void BathScene::fadeHairIn(const std::string& name) {
    fadeBoneSkinIn(name, 0.3f);
    for (const char* hair : {kMessHair, kWetHair, kDryHair}) {
        if (name != hair) fadeBoneSkinOut(hair, 0.5f);
    }
}

// Recolours the water for bomb number index. Index 3, for example, loads
// lush_bath_bomb_water3_1.png for the front and lush_bath_bomb_water3_2.png for the back.
void BathScene::changePool(int index) {
    if (!waterBack || !waterFront) return;
    // The splash is only decoration: when the particle file cannot be loaded, the colour still
    // changes.
    if (eng::ParticleSystem* splash = eng::ParticleSystem::create("particle/bath_flake_splash.plist")) {
        // One splash per drop: it goes when it has finished.
        splash->setAutoRemoveOnFinish(true);
        splash->setName("bath_splash");
        const eng::Size& size = waterBack->getContentSize();
        splash->setPosition(size.width / 2, size.height / 2 + 100);
        waterBack->addChild(splash);
    }
    const struct {
        eng::Sprite* water;
        const char* pattern;
    } layers[] = {{waterFront, "content/bath/lush_bath_bomb_water%ld_1.png"},
                  {waterBack, "content/bath/lush_bath_bomb_water%ld_2.png"}};
    for (const auto& layer : layers) {
        eng::Sprite* water = layer.water;
        const std::string picture = numbered(layer.pattern, index);
        // A second bomb may drop while the last change is still running. Without this stop the
        // older sequence would go on beside the new one and could put its own picture back.
        water->stopAllActions();
        // The picture is swapped between the two fades, when the sprite is fully transparent, so
        // the change itself is not seen. If the new picture cannot be loaded, the old one fades
        // back in.
        water->runAction(eng::Sequence::create(
            eng::FadeOut::create(0.3f), eng::CallFunc::create([water, picture] {
                // The whole picture, whatever the size of the last one.
                if (eng::Texture* texture = eng::TextureCache::getInstance().addImage(picture)) {
                    water->setTexture(texture);
                    water->setTextureRect({eng::Vec2::ZERO, texture->getContentSize()});
                }
            }),
            eng::FadeIn::create(0.5f)));
    }
}

// Brings the bride into the state that belongs to the page, whichever neighbour the player comes
// from. Each case therefore also undoes what another page may have left behind.
void BathScene::pageChange(long page) {
    SpaLayer::pageChange(page);
    switch (page) {
        case 1:
            fadeBoneSkinIn(kIce, 0.3f);
            fadeHairIn(kMessHair);
            // The ice is back on this page, so the count of the thawing tool starts again and she
            // can be thawed once more.
            resetRubbing(1, 2);
            break;
        case 2:
        case 3:
            fadeBoneSkinOut(kIce, 0.5f);
            fadeHairIn(kMessHair);
            break;
        case 4:
            fadeHairIn(kWetHair);
            // Coming back from page 5 the hair may still be wrapped. The towel is taken off, and
            // size and robe return to the state for the tub.
            giveTowelBack();
            zoomModel(0.5f, kBathScale);
            fadeBoneSkinOut("spa_model_1", 0.5f);
            fadeBoneSkinOut("spa_bathrobe", 0.5f);
            break;
        case 5:
            // She is shown larger in the robe, growing from 0.6 to 0.8 within a second; the case
            // for page 4 shrinks her again in half a second.
            zoomModel(1.0f, kRobeScale);
            fadeBoneSkinIn("spa_model_1", 0.3f);
            fadeBoneSkinIn("spa_bathrobe", 0.3f);
            resetRubbing(5, 1);
            break;
        default:
            break;
    }
}

void BathScene::resetRubbing(long page, long index) {
    Tool* tool = pageControl ? pageControl->getTool(page, index) : nullptr;
    // A missing tool, or one whose logic is of another type, is passed over silently, so a change
    // in the tool table can switch this reset off unnoticed.
    if (auto* rubbing = tool ? dynamic_cast<MyLogic_6*>(tool->getLogic()) : nullptr) rubbing->resetMoves();
}

void BathScene::zoomModel(float seconds, float scale) {
    if (!model) return;
    // Flipping quickly between pages 4 and 5 would otherwise leave two scale actions running
    // against each other on the model.
    model->stopAllActions();
    model->runAction(eng::ScaleTo::create(seconds, scale));
}

void BathScene::toolBegin(Tool* tool) {
    playSound(tool->getToolBean()->soundClick);
    // Her eyes close while a tool is in use, except on page 1. toolEnd() opens them again, and so
    // does dropBathBomb().
    if (pageControl && pageControl->getCurPageIndex() != 1) showBone(kClosedEyes);
    // The tools at page 3 place 5 and page 4 place 2 both run the shower. toolEnd() has to name
    // the same two, or the water would not stop.
    if (isToolAt(tool, 3, 5) || isToolAt(tool, 4, 2)) startShowerWater();
}

// Null when the model, the bone or its current display is missing; both shower methods accept that
// and leave the animation alone.
eng::Node* BathScene::showerWaterDisplay() const {
    eng::Bone* bone = model ? model->getBone(kShowerBone) : nullptr;
    return bone ? bone->getDisplayRenderNode() : nullptr;
}

void BathScene::startShowerWater() {
    // The fade is skipped when the wet hair is already showing, so picking up the shower again
    // does not replay it.
    if (!isBoneShow(kWetHair)) fadeHairIn(kWetHair);
    showBone(kShowerBone);
    eng::Node* water = showerWaterDisplay();
    if (!water) return;
    // A bone's display runs no action by itself; it runs while the shower does.
    if (!water->isRunning()) water->onEnter();
    // Clears an animation left from an earlier start before a new endless one is added, so that
    // they do not pile up.
    water->stopAllActions();
    if (eng::Action* running = foreverAnimation(kWaterRun)) water->runAction(running);
}

void BathScene::stopShowerWater() {
    eng::Node* water = showerWaterDisplay();
    if (!water) return;
    water->stopAllActions();
    hideBone(kShowerBone);
    // Counterpart of the onEnter() call in startShowerWater(). The isRunning() tests on both sides
    // keep the two calls paired even when start or stop comes twice.
    if (water->isRunning()) water->onExit();
}

void BathScene::toolMove(Tool* tool) {
    for (int bomb = 1; bomb <= kBombCount; ++bomb) {
        if (isToolAt(tool, 2, bomb) && tool->getUseSprite()->getPositionY() >= kBombDropHeight) {
            dropBathBomb(bomb);
            // The drop has already taken the tool out of use, so nothing more is done with it in
            // this move.
            return;
        }
    }
    for (int soap = 1; soap <= 3; ++soap) {
        // This runs on every move, so the hold is what limits the sound: with 5 s held, it can
        // start again after 5 s at the earliest.
        if (isToolAt(tool, 3, soap) && !voiceBusy) playHeldVoice("sound/model/ummm.mp3", 5.0f);
    }
}

void BathScene::dropBathBomb(int index) {
    // The bomb leaves the hand by itself at the drop height, without waiting for the player to let
    // go.
    ToolManager::getInstance()->toolExitUse();
    // The drop runs no end callback, which is where the eyes open again.
    fadeBoneSkinOut(kClosedEyes, 0.5f);
    changePool(index);
    CMAudioUtil* audio = CMAudioUtil::getInstance();
    // Must come before the splash sound and the praise line, which it would otherwise silence.
    audio->stopAllEffect();
    audio->playEffect("sound/tools/shower_material.mp3");
    // The toggle turns on every drop, even when the voice is busy and nothing is said. Starting at
    // 1, drops 1, 3 and 5 may bring praise and drops 2 and 4 stay silent.
    if (bathBombVoiceToggle == 1 && !voiceBusy) {
        audio->playRandomEffect(GameTables::voiceList(GameTables::bathSaltVoices));
        holdVoice(1.0f);
    }
    bathBombVoiceToggle = -bathBombVoiceToggle;
}

// The line starts and the hold begins in this frame, so a second request before the next frame
// finds the bride busy.
void BathScene::playHeldVoice(const std::string& path, float holdSeconds) {
    CMAudioUtil::getInstance()->playEffect(path);
    holdVoice(holdSeconds);
}

// The callers test voiceBusy first, so holds do not overlap. If two did, the one that ended first
// would clear the flag while the other was still meant to hold it.
void BathScene::holdVoice(float holdSeconds) {
    voiceBusy = true;
    runAction(eng::Sequence::create(eng::DelayTime::create(holdSeconds),
                                    eng::CallFunc::create([this] { releaseVoiceBusy(); })));
}

void BathScene::toolEnd(Tool* tool) {
    // Fades the closed eyes out for every tool, including those on page 1, where toolBegin() did
    // not show them.
    fadeBoneSkinOut(kClosedEyes, 0.5f);
    if (isToolAt(tool, 3, 5) || isToolAt(tool, 4, 2)) stopShowerWater();
    if (isToolAt(tool, 4, 1) && !voiceBusy)
        playHeldVoice("sound/model/bath/bath_after_conditioner.mp3", 4.0f);
    if (isToolAt(tool, 5, 2)) CMAudioUtil::getInstance()->playEffect("sound/model/bath/bath_after_towel.mp3");
}

void BathScene::toolClick(Tool* tool) {
    // Only the third tool on page 5 leaves the bath; clicks on other tools end here without
    // effect.
    if (!isToolAt(tool, 5, 3) || confirmed) return;
    // Leaving: the bar, the back key and a second tap must not ask the router again.
    confirmed = true;
    CMAudioUtil::getInstance()->playEffect("sound/ui/magic_curtain.mp3");
    GameController::getInstance()->enterSpaScene();
}

// Sorts the finished logic by the tool that sent it. The event data must be a LogicData, because
// the cast is not checked; an event without data or without a tool is ignored.
void BathScene::logicDone(eng::EventCustom* event) {
    auto* data = event ? static_cast<LogicData*>(event->getUserData()) : nullptr;
    Tool* tool = data ? data->tool : nullptr;
    if (!tool) return;
    if (isToolAt(tool, 1, 2)) {
        thaw();
        return;
    }
    for (int soap = 1; soap <= 3; ++soap) {
        if (isToolAt(tool, 3, soap)) {
            // Soaps 1 to 3 on page 3 share one path, since only their result differs.
            handOverSoap(tool);
            return;
        }
    }
    if (isToolAt(tool, 5, 1)) {
        dryHair();
    } else if (isToolAt(tool, 5, 2)) {
        // Can be reached many times during a single wrap; wrapHairInTowel() itself lets only the
        // first one through.
        wrapHairInTowel(tool);
    }
}

void BathScene::thaw() {
    fadeBoneSkinOut(kIce, 0.5f);
    CMAudioUtil* audio = CMAudioUtil::getInstance();
    audio->playEffect("sound/model/bath/bath_after_defreeze.mp3");
    audio->playEffect("sound/tools/sparkle_down.mp3");
    eng::ParticleSystem* magic = eng::ParticleSystem::create("particle/bath_magic_1.plist");
    // From here on it is only the sparkle, so without the particle file the ice has still melted
    // and the sounds have played.
    if (!magic) return;
    magic->setPosition(CMVisibleRect::getPositionAdapted({320, 400}, kBorderNone, kBorderNone));
    // The particle system removes itself once it has finished, so no pointer to it is kept.
    magic->setAutoRemoveOnFinish(true);
    magic->setName("bath_magic");
    addToUILayer(magic, 0, 0);
    const eng::BezierConfig curve{CMVisibleRect::getPositionAdapted({320, 800}, kBorderNone, kBorderNone),
                                  CMVisibleRect::getPositionAdapted({-100, 400}, kBorderNone, kBorderNone),
                                  CMVisibleRect::getPositionAdapted({740, 600}, kBorderNone, kBorderNone)};
    magic->runAction(eng::BezierTo::create(1.0f, curve));
}

// Passes what the soap has painted on to the logic of the shower tool at page 3 place 5, so that
// the shower can work on it. It does nothing when that tool has a different kind of logic or the
// soap has none.
void BathScene::handOverSoap(Tool* soap) {
    Tool* shower = pageControl ? pageControl->getTool(3, 5) : nullptr;
    auto* washing = shower ? dynamic_cast<Logic_2_ext*>(shower->getLogic()) : nullptr;
    if (washing && soap->getLogic()) washing->addNode(soap->getLogic()->getResults());
}

// Dry hair and a wrapped towel exclude each other, so drying after a wrap also takes the towel
// off.
void BathScene::dryHair() {
    fadeHairIn(kDryHair);
    giveTowelBack();
}

// The towel tool comes back to the strip and the towel leaves the hair.
void BathScene::giveTowelBack() {
    Tool* towel = pageControl ? pageControl->getTool(5, 2) : nullptr;
    // The towel tool's visibility doubles as the state of the wrap: hidden means the towel is on
    // her hair. With the tool visible there is nothing to undo, so repeated calls do no harm.
    if (!towel || towel->isVisible()) return;
    towel->setVisible(true);
    if (OperateLogic* logic = towel->getLogic()) logic->dataRefresh();
    fadeBoneSkinOut(kTowelBone, 0.5f);
}

// Runs once per wrap: the towel logic reports every move over the hair, and the tool hides here.
void BathScene::wrapHairInTowel(Tool* towel) {
    if (!towel->isVisible()) return;
    // All three hair styles go, not just the current one, because the towel covers the whole head.
    for (const char* hair : {kMessHair, kWetHair, kDryHair}) fadeBoneSkinOut(hair, 0.5f);
    // Marks the hair as wrapped: the test at the top now turns further reports away, and
    // giveTowelBack() knows that there is a towel to return.
    towel->setVisible(false);
    eng::Bone* bone = model ? model->getBone(kTowelBone) : nullptr;
    if (!bone) return;
    const std::string picture = numbered("content/bath/towel_on_hair%ld.png", modelId());
    eng::Skin* skin = eng::Skin::create(picture);
    if (!skin) return;
    if (eng::Texture* texture = skin->getTexture()) texture->setAntiAliasTexParameters();
    // A fade-out started by giveTowelBack() may still be running on this bone and would go on
    // working on the towel that is about to appear.
    bone->stopDisplayActions();
    bone->addDisplay(skin, 0);
    bone->changeDisplayWithIndex(0, true);
    skin->setOpacity(255);
}

// The bath reacts to finished logic only, so the begin and move events are accepted and dropped.
void BathScene::logicBegin(eng::EventCustom* /*event*/) {}

void BathScene::logicMove(eng::EventCustom* /*event*/) {}

void BathScene::candleToolCallback(eng::EventCustom* event) {
    auto* tool = event ? static_cast<Tool*>(event->getUserData()) : nullptr;
    if (!tool) return;
    // The number that addFlame() stored on the tool; the checks below keep it within 1 to 3 before
    // it is used as an index.
    const int candle = tool->getTag();
    eng::Node* flame = tool->getChildByTag(kFlameTag);
    // Only the scene's three candle tools, each with its flame, have a candle to light.
    if (candle < 1 || candle > kCandleCount || !flame || !isToolAt(tool, 1, candle + 3) ||
        static_cast<size_t>(candle) > candles.size()) {
        return;
    }
    eng::Armature* armature = candles[static_cast<size_t>(candle - 1)].get();
    // The switch effect sends its event after the flame has changed, so a visible flame means that
    // the candle was just lit.
    if (flame->isVisible()) {
        CMAudioUtil::getInstance()->playEffect("sound/tools/candle_light.mp3");
        // Needed for lighting a candle again: candleAniCallback() hid the armature when it last
        // went out.
        armature->setVisible(true);
        armature->getAnimation()->play(candleInNames[candle - 1]);
    } else {
        CMAudioUtil::getInstance()->playEffect("sound/tools/popping.mp3");
        armature->getAnimation()->play(candleOutNames[candle - 1]);
    }
}

void BathScene::candleAniCallback(eng::Armature* armature, eng::MovementEventType type,
                                  const std::string& name) {
    // Other movement events, such as the start, are ignored, because acting on them would cut the
    // lighting or dying flame short.
    if (type != eng::MovementEventType::COMPLETE) return;
    for (int i = 0; i < kCandleCount; ++i) {
        // For candle 2 the end of "candle_2_in" starts "candle_2_standby". The end of a standby
        // movement matches neither table, so nothing follows it.
        if (name == candleInNames[i]) armature->getAnimation()->play(candleStandbyNames[i]);
        if (name == candleOutNames[i]) armature->setVisible(false);
    }
}

bool BathScene::onBackKeyDown() {
    // Once the exit to the spa has been chosen, the key is reported as not handled and no second
    // way out is started. Before that it acts like the map button.
    if (confirmed) return false;
    mapBtnClicked();
    return true;
}

void BathScene::onEnter() {
    Analytics::sendScreenEvent(GameTables::screenName(GameTables::kScreenBath));
    SpaLayer::onEnter();
    // Added on every entry and removed again in onExit(), so the callback, which captures this
    // scene, listens only between the two.
    switchListener = eng::Director::getInstance().getEventDispatcher().addCustomEventListener(
        kToolSwitchEvent, [this](eng::EventCustom* event) { candleToolCallback(event); }, this);
}

void BathScene::onEnterTransitionDidFinish() {
    SpaLayer::onEnterTransitionDidFinish();
    // The transition can finish more than once for the same scene; the slide and the bar belong to
    // the first time only.
    if (uiShown) return;
    CMAudioUtil::getInstance()->playEffect("sound/tools/slide_in.mp3");
    startIntroSlide();
    buildCommonBar();
}

void BathScene::startIntroSlide() {
    // Travels from page 5, where initTool() left the strip, to page 1 in one second.
    if (pageControl) pageControl->scrollToPageLocked(kIntroPage, 1.0f);
}

void BathScene::buildCommonBar() {
    uiShown = true;
    commonUI = addCommonBar(this);
}

// Only this scene's own listener goes: the next scene has entered already and may listen too.
void BathScene::onExit() {
    if (switchListener) {
        eng::Director::getInstance().getEventDispatcher().removeEventListener(switchListener);
        // Cleared so that another onExit() without an entry in between does not remove the same
        // listener twice.
        switchListener = nullptr;
    }
    SpaLayer::onExit();
}
