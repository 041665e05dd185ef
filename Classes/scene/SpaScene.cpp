/*
 * Runs the spa, where tools from a paged strip treat the bride by showing, hiding and fading the
 * bones of her armature. initTool fills the strip; after that toolBegin, toolMove and toolEnd
 * follow the hand, while logicDone handles what a tool reports as done. Tools are told apart by
 * page and place, both counted from 1, so a change to the tool table must be matched here.
 * voiceBusy keeps many of the spoken lines from overlapping and is cleared by a timed action. The
 * last page holds the exit, which sets confirmed and asks for the make-up scene.
 */
#include "Classes/scene/SpaScene.h"

#include <cstdio>
#include <string>

#include "Classes/GameController.h"
#include "Classes/GameData.h"
#include "Classes/GameTables.h"
#include "Classes/layer/CommonUI.h"
#include "Classes/mytool_effect/EyeMask.h"
#include "Classes/mytool_effect/GameToolClasses.h"
#include "Classes/scene/SceneOfLayer.h"
#include "Classes/util/ArmatureLoader.h"
#include "engine/action/Animate.h"
#include "engine/action/Animation.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "engine/armature/Skin.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "kit/device/Analytics.h"
#include "kit/tools/LogicData.h"
#include "kit/tools/Logic_2_ext.h"
#include "kit/tools/Logic_5_ext.h"
#include "kit/tools/ToolBean.h"
#include "kit/tools/ToolManager.h"
#include "kit/util/CMAudioUtil.h"
#include "kit/util/CMVisibleRect.h"

namespace {

// 1 at program start; alternates on every spot treated, across visits of the spa.
int acneVoiceToggle = 1;

constexpr const char* kBackground = "content/bg/spa_bg.jpg";
constexpr const char* kClosedEyes = "h_close_eye1";
constexpr const char* kWaterDrop = "water_drop";
constexpr const char* kCream = "cream";
constexpr const char* kDullness = "facial_dullness";
constexpr const char* kRollerLine = "sound/model/spa/spa_after_eye_scroller.mp3";
constexpr int kModelZ = 3;
constexpr int kStripZ = 50;
constexpr int kManagerZ = 49;
constexpr int kCleanserResultZ = 10;
constexpr float kVoiceHoldSeconds = 4.0f;
constexpr float kDropsHoldSeconds = 1.5f;
constexpr float kMaskHalfFadeSeconds = 0.35f;
constexpr long kIntroPage = 1;
constexpr long kExitPage = 7;
// The bath's own bones of the shared bride: the ice, her hair states and the shower water.
constexpr const char* kBathOnlyBones[] = {"spa_froze", "mess_hair1", "wet_hair", "dry_hair1", "water_run1"};

long modelId() {
    return SingleTon<GameData>::getInstance()->getModelId();
}

// The pattern must hold exactly one %ld: h_close_eye%ld.png with 3 gives h_close_eye3.png. A path
// longer than 127 characters would be cut off by snprintf.
std::string numbered(const char* pattern, long number) {
    char path[128];
    std::snprintf(path, sizeof path, pattern, number);
    return path;
}

void playSound(const std::string& path) {
    // An empty path means silence, so a tool without a click sound needs no test in toolBegin.
    if (!path.empty()) CMAudioUtil::getInstance()->playEffect(path);
}

void playRandomVoice(int list) {
    CMAudioUtil::getInstance()->playRandomEffect(GameTables::voiceList(list));
}

}  // namespace

eng::Scene* SpaScene::scene() {
    return sceneHolding<SpaScene>();
}

SpaScene* SpaScene::create() {
    return eng::create<SpaScene>();
}

SpaScene::~SpaScene() {
    removeAllChildren();
    eng::TextureCache::getInstance().removeUnusedTextures();
}

bool SpaScene::nextAcneMayComplain() {
    // The toggle swings between 1 and -1, and treatSpot speaks on 1, so this tells beforehand
    // whether the next spot will get a voice.
    return acneVoiceToggle == 1;
}

bool SpaScene::init() {
    // The tool classes have to be registered before initTool builds the tools from the table.
    registerGameToolClasses();
    // A layout that cannot be read leaves the spa playable without it.
    SpaLayer::initWithFile(kLayoutFile);
    setBackground(kBackground);
    initUI();
    initTool();
    CMAudioUtil::getInstance()->playEffect("sound/model/spa/spa_leadinline.mp3");
    return true;
}

void SpaScene::initUI() {}

void SpaScene::initModel() {
    model = ArmatureLoader::createFromFile(kBrideFile, kBrideArmature);
    // The pointer then stays null, and the methods here that fetch a bone from it test it first.
    if (!model) return;
    model->setPosition(CMVisibleRect::getPositionAdapted({310, 520}, kBorderNone, kBorderNone));
    addToContentLayer(model, kModelZ, 0);
    model->getAnimation()->playWithIndex(0);
}

void SpaScene::replaceModel() {
    const long m = modelId();
    changeBoneSkin("h_eye", numbered("content/makeup/contact_lens/%ld.png", m));
    changeBoneSkin("spa_model_1", numbered("content/model/spa_model_%ld.png", m));
    changeBoneSkin("spa_bathrobe", "content/model/spa_bathrobe.png");
    changeBoneSkin(kClosedEyes, numbered("content/model/h_close_eye%ld.png", m));
    changeBoneSkin("towel_on_hair1", numbered("content/bath/towel_on_hair%ld.png", m));
    // Model 4 has a brow picture of her own; the other models share brow_1.
    changeBoneSkin("allbrow", m == 4 ? "content/model/brow_4.png" : "content/model/brow_1.png");
    for (const char* eye : {"eye_mask_1", "eye_mask_2"}) {
        const eng::Bone* bone = model ? model->getBone(eye) : nullptr;
        // The masks start fully transparent. takeOffEyeMasks relies on this, as it takes an
        // opacity of 255 for a mask that is being worn.
        if (auto* skin = bone ? dynamic_cast<eng::Skin*>(bone->getDisplay(0)) : nullptr) skin->setOpacity(0);
    }
    changeBoneSkin("fur_1", "content/spa/fur_1.png");
    changeBoneSkin("fur_2", "content/spa/fur_2.png");
    changeBoneSkin("red_eye1", "content/spa/red_eye1.png");
    changeBoneSkin("red_eye2", "content/spa/red_eye2.png");
}

void SpaScene::preHideModel() {
    hideBone(kWaterDrop);
    hideBone(kClosedEyes);
    for (int spot = 1; spot <= 6; ++spot) hideBone("pus_" + std::to_string(spot));
    // She has left the tub: what only the bath shows would lie over her face.
    for (const char* bone : kBathOnlyBones) hideBone(bone);
}

void SpaScene::initTool() {
    ToolManager* manager = ToolManager::getInstance();
    // The tool manager is emptied before the tools come: the eye masks put their hit areas on it
    // when they are registered, and those must stay.
    manager->clear(true);
    manager->clearToolfnCall();
    manager->registerManager(getContentLayer(), kManagerZ);
    manager->setToolClickCallback([this](Tool* tool) { toolClick(tool); });
    // The manager has its layer and its click callback by now, so the tools are loaded into one
    // that is ready. If no strip comes back, pageControl stays null and the methods that use it
    // later test for that.
    pageControl = loadTools(kToolTable, 200, 20);
    if (!pageControl) return;
    pageControl->setAnchorPoint({0.5f, 0});
    // The anchor counts only once it is no longer ignored. It then puts the middle of the strip at
    // x 320 and its lower edge at y 5 in design units.
    pageControl->setIgnoreAnchorPointForPosition(false);
    pageControl->setPosition(CMVisibleRect::getPositionAdapted({320, 5}, kBorderNone, kBorderBottom));
    addToUILayer(pageControl, kStripZ, 0);
    if (pageControl->getPageCount() == 0) return;
    nameToolsByTag();
    pageControl->setIndicate("content/point_2.png", "content/point_1.png");
    // The strip begins on its last page so that startIntroSlide can run it back to page 1 and let
    // the player see what there is.
    pageControl->setPage(kExitPage);
    if (Tool* exitTool = pageControl->getTool(kExitPage, 3)) addExitHint(exitTool);
}

// Runs and tests find a tool by its table tag.
void SpaScene::nameToolsByTag() {
    for (long page = 1; page <= pageControl->getPageCount(); ++page) {
        // The number of tools on a page is not asked for: the first null tool ends the row.
        for (long index = 1; Tool* tool = pageControl->getTool(page, index); ++index) {
            // The eye masks name themselves after the half in hand.
            if (page != kEyePage) tool->setName(tool->getToolTag());
        }
    }
}

void SpaScene::addExitHint(Tool* exitTool) {
    eng::Sprite* hint = eng::Sprite::create("content/public_btn_shadow.png");
    if (!hint) return;
    const eng::Size& size = exitTool->getNormalSprite()->getContentSize();
    // Half the size of the tool's picture is its middle: a picture of 100 by 80 gets the hint at
    // 50, 40.
    hint->setPosition(size.width / 2, size.height / 2);
    exitTool->addSlefChild(hint, false);
}

bool SpaScene::onEyePage() const {
    return pageControl && pageControl->getCurPageIndex() == kEyePage;
}

bool SpaScene::isRinse(const Tool* tool) const {
    // toolEnd lets water drops appear for these three. The first is also the wipe that receives
    // the foam in handOverFoam.
    return isToolAt(tool, 1, 5) || isToolAt(tool, 2, 2) || isToolAt(tool, 4, 2);
}

bool SpaScene::isCleanser(const Tool* tool) const {
    return isToolAt(tool, 1, 1) || isToolAt(tool, 1, 2) || isToolAt(tool, 1, 3);
}

bool SpaScene::isEyeMask(const Tool* tool) const {
    return isToolAt(tool, kEyePage, 1) || isToolAt(tool, kEyePage, 2) || isToolAt(tool, kEyePage, 3);
}

void SpaScene::pageChange(long page) {
    // The base class changes the page first; then the face is tidied: dullness fades, worn masks
    // come off and their halves return to the strip.
    SpaLayer::pageChange(page);
    fadeBoneSkinOut(kDullness, 0.5f);
    takeOffEyeMasks();
    giveMaskHalvesBack();
}

void SpaScene::takeOffEyeMasks() {
    for (const char* eye : {"eye_mask_1", "eye_mask_2"}) {
        const eng::Bone* bone = model ? model->getBone(eye) : nullptr;
        const auto* skin = bone ? dynamic_cast<eng::Skin*>(bone->getDisplayRenderNode()) : nullptr;
        // Only a fully opaque mask counts as worn. Skipping the rest keeps a page change from
        // fading the closed eyes for a mask that was not on.
        if (!skin || skin->getOpacity() != 255) continue;
        fadeBoneSkinOut(eye, 0.5f);
        fadeBoneSkinOut(kClosedEyes, 0.5f);
    }
}

void SpaScene::giveMaskHalvesBack() {
    for (long index = 1; index <= 3; ++index) {
        Tool* tool = pageControl ? pageControl->getTool(kEyePage, index) : nullptr;
        if (!tool) continue;
        for (const char* name : {kLeftEyeMask, kRightEyeMask}) {
            if (eng::Node* half = tool->getChildByName(name))
                half->runAction(
                    eng::Sequence::create(eng::Show::create(), eng::FadeIn::create(kMaskHalfFadeSeconds)));
        }
    }
}

void SpaScene::toolBegin(Tool* tool) {
    playSound(tool->getToolBean()->soundClick);
    // Her eyes close while a tool is in hand and open again in toolEnd under the same condition.
    // On the eye page placeEyeMask closes them instead, and they stay closed under the mask.
    if (!onEyePage()) showBone(kClosedEyes);
}

void SpaScene::toolMove(Tool* tool) {
    if (!isCleanser(tool)) return;
    auto* cleansing = dynamic_cast<Logic_5_ext*>(tool->getLogic());
    if (!cleansing) return;
    // The whole list is gone through on each move, so results added since the last one get the
    // order too.
    for (const auto& node : cleansing->getResults()) node->setLocalZOrder(kCleanserResultZ);
}

void SpaScene::toolEnd(Tool* tool) {
    if (!onEyePage()) fadeBoneSkinOut(kClosedEyes, 0.5f);
    if (isRinse(tool)) showWaterDrops();
    // Rubbing the cream in: it goes at the end of every touch, the cream's own included.
    fadeBoneSkinOut(kCream, 0.8f);
    // While a line is held, neither a new one nor a new release is started, so the running hold
    // keeps its 4 s.
    if (voiceBusy) return;
    playToolEndVoice(tool);
    scheduleVoiceRelease();
}

void SpaScene::showWaterDrops() {
    fadeBoneSkinIn(kWaterDrop, 0.8f);
    // This wait starts together with the 0.8 s fade-in, so the drops stand in full for about 0.7
    // s, begin to fade at 1.5 s and are gone after about 2 s.
    runAction(eng::Sequence::create(eng::DelayTime::create(kDropsHoldSeconds),
                                    eng::CallFunc::create([this] { hideWaterDrops(); })));
}

void SpaScene::hideWaterDrops() {
    fadeBoneSkinOut(kWaterDrop, 0.5f);
}

void SpaScene::playToolEndVoice(Tool* tool) {
    if (isCleanser(tool) || isEyeMask(tool)) {
        playRandomVoice(GameTables::spaToolVoices);
        voiceBusy = true;
        return;
    }
    struct Line {
        long page;
        long index;
        const char* path;
    };
    // Page and place pick the line: the second tool of page 7 gets the foundation line. A tool
    // found neither here nor above stays silent and leaves voiceBusy as it was.
    static const Line lines[] = {{2, 1, "sound/model/spa/spa_facial_mask_1.mp3"},
                                 {4, 1, "sound/model/spa/spa_facial_mask_2.mp3"},
                                 {6, 1, kRollerLine},
                                 {7, 2, "sound/model/spa/spa_after_foundation.mp3"},
                                 {7, 1, "sound/model/spa/spa_after_facial_scream.mp3"}};
    for (const Line& line : lines) {
        if (!isToolAt(tool, line.page, line.index)) continue;
        CMAudioUtil::getInstance()->playEffect(line.path);
        voiceBusy = true;
        return;
    }
}

void SpaScene::playHeldVoice(const std::string& path) {
    CMAudioUtil::getInstance()->playEffect(path);
    voiceBusy = true;
    scheduleVoiceRelease();
}

// A release left over from an earlier tool end would free the bride too early.
void SpaScene::scheduleVoiceRelease() {
    // Say a tool without a line ends at 0 s and a roller line starts at 3 s. The old release would
    // free her at 4 s, after one second; with it stopped, she is held until 7 s.
    stopActionByTag(kVoiceReleaseTag);
    eng::Action* release = eng::Sequence::create(eng::DelayTime::create(kVoiceHoldSeconds),
                                                 eng::CallFunc::create([this] { releaseVoiceBusy(); }));
    release->setTag(kVoiceReleaseTag);
    runAction(release);
}

void SpaScene::toolClick(Tool* tool) {
    if (!isToolAt(tool, kExitPage, 3) || confirmed) return;
    // Leaving: the bar, the back key and a second tap must not ask the router again.
    confirmed = true;
    CMAudioUtil::getInstance()->playEffect("sound/ui/magic_curtain.mp3");
    GameController::getInstance()->enterMakeUpScene();
}

void SpaScene::logicDone(eng::EventCustom* event) {
    // The tool's logic sends its LogicData as the event's user data. Without an event, data or
    // tool there is nothing to react to.
    auto* data = event ? static_cast<LogicData*>(event->getUserData()) : nullptr;
    Tool* tool = data ? data->tool : nullptr;
    if (!tool) return;
    // These tests are separate on purpose, as one report can meet several: an eye mask plays its
    // sound here and is then placed by the last test.
    if (isCleanser(tool)) handOverFoam(tool);
    // The roller reports on every pass; its line waits for a quiet bride like the others.
    if (isToolAt(tool, 6, 1)) {
        if (!voiceBusy) playHeldVoice(kRollerLine);
        eng::log("===== 第6页=====");
    }
    if (isEyeMask(tool)) CMAudioUtil::getInstance()->playEffect("sound/tools/magic.mp3");
    if (isToolAt(tool, 3, 1)) treatSpot();
    if (isToolAt(tool, 6, 2)) pluckHair(tool);
    if (onEyePage()) placeEyeMask(data->name);
}

void SpaScene::handOverFoam(Tool* cleanser) {
    Tool* wipe = pageControl ? pageControl->getTool(1, 5) : nullptr;
    auto* washing = wipe ? dynamic_cast<Logic_2_ext*>(wipe->getLogic()) : nullptr;
    // The nodes the cleanser left on the face are handed to the logic of the wipe, the fifth tool
    // of page 1, so that it has them to work on.
    if (washing && cleanser->getLogic()) washing->addNode(cleanser->getLogic()->getResults());
}

void SpaScene::treatSpot() {
    eng::log("===== 第三页=====");
    if (acneVoiceToggle == 1) playRandomVoice(GameTables::spaAcneVoices);
    // Turned over after the test: the first spot finds 1 and speaks, the second finds -1 and stays
    // silent, the third speaks again. The value is not reset with a new scene.
    acneVoiceToggle = -acneVoiceToggle;
}

// The tweezers report every move inside a hair: one pluck plays until it has finished.
void SpaScene::pluckHair(Tool* tweezers) {
    eng::Sprite* use = tweezers->getUseSprite();
    // The tag marks a pluck still under way; further reports are dropped until that action has
    // ended and left the sprite.
    if (!use || use->getActionByTag(kTweezersAnimationTag)) return;
    eng::Animation* animation = eng::Animation::create();
    animation->addSpriteFrameWithFile("content/spa/tool/tweezers_u1.png");
    animation->addSpriteFrameWithFile("content/spa/tool/tweezers_u2.png");
    animation->setDelayPerUnit(0.2f);
    // Two frames of 0.2 s played twice make a pluck of 0.8 s, after which the tool gets its own
    // picture back.
    animation->setLoops(2);
    animation->setRestoreOriginalFrame(true);
    eng::Animate* pluck = eng::Animate::create(animation);
    if (!pluck) return;
    pluck->setTag(kTweezersAnimationTag);
    use->runAction(pluck);
    CMAudioUtil::getInstance()->playEffect("sound/tools/eyebrowclip_use.mp3");
}

void SpaScene::placeEyeMask(const std::string& eyeBone) {
    // The closed eyes cover both sides, while only the red eye on the side of the placed mask is
    // hidden. takeOffEyeMasks opens the eyes again at the next page change.
    showBone(kClosedEyes);
    if (eyeBone == "eye_mask_1") {
        hideBone("red_eye1");
    } else if (eyeBone == "eye_mask_2") {
        hideBone("red_eye2");
    } else {
        eng::log("==== %s ====", eyeBone.c_str());
    }
}

void SpaScene::logicBegin(eng::EventCustom* /*event*/) {}

void SpaScene::logicMove(eng::EventCustom* /*event*/) {}

bool SpaScene::onBackKeyDown() {
    // Once toolClick has asked for the next scene, the key is no longer handled here.
    if (confirmed) return false;
    mapBtnClicked();
    return true;
}

void SpaScene::onEnter() {
    Analytics::sendScreenEvent(GameTables::screenName(GameTables::kScreenSpa));
    SpaLayer::onEnter();
}

void SpaScene::onEnterTransitionDidFinish() {
    SpaLayer::onEnterTransitionDidFinish();
    // buildCommonBar sets this flag, so coming back to the scene neither repeats the intro slide
    // nor adds a second bar.
    if (uiShown) return;
    CMAudioUtil::getInstance()->playEffect("sound/tools/slide_in.mp3");
    startIntroSlide();
    buildCommonBar();
}

void SpaScene::startIntroSlide() {
    // The strip stands on the exit page since initTool and runs back to the first page in one
    // second.
    if (pageControl) pageControl->scrollToPageLocked(kIntroPage, 1.0f);
}

void SpaScene::buildCommonBar() {
    uiShown = true;
    commonUI = addCommonBar(this);
}
