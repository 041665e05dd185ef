/*
 * Shows the four brides to choose from and leads to the map with the chosen one. The first tap on
 * a bride greets her and shows her name, and a second tap on the same bride chooses her. brides,
 * touchRects and nameImages are filled in the order of kBrides and share its index, while the
 * model ID is a separate number carried as the name image's tag. touchLocked holds back touches
 * and the back key during the curtain and after a choice. On the first visit onEnter builds the
 * curtain, the end of the transition starts it, and its last frame unlocks the screen.
 */
#include "Classes/scene/HomeScene.h"

#include <algorithm>
#include <array>

#include "Classes/GameController.h"
#include "Classes/GameData.h"
#include "Classes/GameTables.h"
#include "Classes/layer/Dialog.h"
#include "Classes/scene/SceneOfLayer.h"
#include "Classes/util/ArmatureLoader.h"
#include "Classes/util/UtilSet.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/armature/Armature.h"
#include "engine/base/Log.h"
#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "kit/device/Analytics.h"
#include "kit/device/QVXMoreGameButton.h"
#include "kit/device/QVXMoreGameManager.h"
#include "kit/util/CMAudioUtil.h"
#include "kit/util/CMVisibleRect.h"
#include "kit/util/TouchForwarding.h"

namespace {

// modelId does not follow the row order: the first row has 3 and the last has 1. Position and
// rectangle are in design units and are adapted to the screen in initModel.
struct BrideRow {
    const char* label;
    int modelId;
    const char* armature;
    float scale;
    eng::Vec2 position;
    eng::Rect touchRect;  // origin in design units, size as it stands
};

// Later rows are drawn in front and win where their rectangles overlap earlier ones.
constexpr std::array<BrideRow, 4> kBrides{{
    {"jade", 3, "Jade_ld", 1.0f, {134, 325}, {61, 479, 134, 231}},
    {"molly", 2, "Molly_ld", 1.2f, {531, 358}, {447, 328, 140, 362}},
    {"eva", 4, "TWNO2207_Eva", 1.2f, {213, 152}, {100, 66, 166, 414}},
    {"Isabel", 1, "Isabel_ld", 1.2f, {445, 118}, {384, 77, 130, 400}},
}};

constexpr const char* kLayoutFile = "studio/ui/home.json";
constexpr const char* kBackgroundPicture = "content/bg/home_bg.jpg";
constexpr const char* kModelFolder = "studio/animation/model/";
constexpr const char* kLogoFile = "studio/animation/logo/TWNO_2207_LOGO.ExportJson";
constexpr const char* kLogoArmature = "TWNO_2207_LOGO";
constexpr const char* kCurtainFile = "studio/animation/curtain/curtain.ExportJson";
constexpr const char* kCurtainArmature = "curtain";
constexpr const char* kCurtainMovement = "Animation1";
// Entry i is the picture for bone curtain_(i + 1), so seven bones share three pictures: the fourth
// entry puts curtain_1.png on the bone curtain_4.
constexpr std::array<int, 7> kCurtainPictures{1, 2, 3, 1, 3, 1, 1};
constexpr const char* kHomeMusic = "sound/bg/home&map.mp3";
constexpr const char* kChoiceParticle = "particle/chose_model.plist";
constexpr float kChoiceDelay = 2.0f;
constexpr float kLogoTapPause = 5.0f;
constexpr const char* kLogoTapKey = "logoSE";
constexpr int kMoreGamesAnimation = 2;
// The more-games square's bottom edge in design units: at the right edge, below Molly's rectangle
// and right of Isabel's, so that it covers no bride's touch rectangle on any screen.
constexpr float kMoreGamesBottom = 200;

// Both flags live outside the scene and so outlast it: a HomeScene created later skips the curtain
// until resetFirstVisit is called. There are two because onEnter and onEnterTransitionDidFinish
// each have their own first-time work.
bool firstEnter = true;
bool firstTransition = true;

// Folder and file share the name: Jade_ld gives studio/animation/model/Jade_ld/Jade_ld.ExportJson.
std::string modelFile(const std::string& name) {
    return kModelFolder + name + "/" + name + ".ExportJson";
}

}  // namespace

void HomeScene::resetFirstVisit() {
    firstEnter = true;
    firstTransition = true;
}

eng::Scene* HomeScene::scene() {
    return sceneHolding<HomeScene>();
}

HomeScene* HomeScene::create() {
    return eng::create<HomeScene>();
}

HomeScene::~HomeScene() {
    removeAllChildren();
    eng::TextureCache::getInstance().removeUnusedTextures();
}

bool HomeScene::init() {
    if (!initWithFile(kLayoutFile)) return false;
    setBackground(kBackgroundPicture);
    initModel();
    initNameImages();
    initTouchListener();
    initMoreGame();
    return true;
}

void HomeScene::initModel() {
    for (const BrideRow& row : kBrides) {
        eng::Armature* bride = ArmatureLoader::createFromFile(modelFile(row.armature), row.armature);
        if (bride) {
            bride->getAnimation()->play("standby");
            bride->setScale(row.scale);
            bride->setPosition(CMVisibleRect::getPositionAdapted(row.position));
            addToContentLayer(bride, 0, 0);
        }
        // A bride that failed to load is stored as null instead of being left out. Skipping her
        // would shift the later brides against their rectangles and name images.
        brides.push_back(bride);
        touchRects.push_back(CMVisibleRect::getRectAdapted(row.touchRect));
    }
    initLogo();
}

void HomeScene::initLogo() {
    logo = ArmatureLoader::createFromFile(kLogoFile, kLogoArmature);
    if (!logo) return;
    // The logo sits 20 units above the design's middle and is adapted towards the top border, not
    // the side ones.
    logo->setPosition(CMVisibleRect::getPositionAdapted(CMVisibleRect::getDesignCenter() + eng::Vec2(0, 20),
                                                        kBorderNone, kBorderTop));
    addToContentLayer(logo, 0, 0);
    logo->getAnimation()->setMovementEventCallFunc(
        [this](eng::Armature* armature, eng::MovementEventType type, const std::string& movementID) {
            onLogoMovement(armature, type, movementID);
        });
    UtilSet::getInstance()->addNodeEvent(
        logo, &eng::Director::getInstance().getEventDispatcher(),
        [this](eng::Node* node, eng::ui::Widget::TouchEventType type) { onLogoTouch(node, type); });
}

// A label missing from the layout is replaced by an empty image, so that the bride behind it
// still answers both taps.
void HomeScene::initNameImages() {
    for (const BrideRow& row : kBrides) {
        auto* label = findViewByName<eng::ui::ImageView>(rootWidget_, row.label);
        if (!label) {
            eng::log("HomeScene: %s has no image widget named %s", kLayoutFile, row.label);
            label = eng::ui::ImageView::create();
            addToUILayer(label, 0, 0);
        }
        // The tag carries the model ID from the table to greetBride and chooseBride, which know
        // only the row's index.
        label->setTag(row.modelId);
        // Visibility doubles as state: a hidden name means the bride has not been greeted, and a
        // visible one makes the next tap a choice. Showing a name for another reason would change
        // what a tap does.
        label->setVisible(false);
        nameImages.push_back(label);
    }
}

void HomeScene::initTouchListener() {
    forwardTouchesTo(this);
}

void HomeScene::initMoreGame() {
    moreGameButton = QVXMoreGameButton::create(false);
    // The button is optional, so the places that show or hide it later test for null as well.
    if (!moreGameButton) return;
    moreGameButton->showButton(this, false);
    moreGameButton->setPositionY(CMVisibleRect::getPositionAdapted({0, kMoreGamesBottom}).y);
    moreGameButton->setClickCallback([this] { clickedMoreGameButton(); });
}

void HomeScene::clickedMoreGameButton() {
    QVXMoreGameManager::show(kMoreGamesAnimation, nullptr);
}

// Builds the curtain closed and does not start it; onEnterTransitionDidFinish does that, so the
// opening is not spent during the scene transition. If the file fails to load, curtain stays null
// and that method unlocks the screen instead.
void HomeScene::initCurtainAnimation() {
    curtain = ArmatureLoader::createFromFile(kCurtainFile, kCurtainArmature);
    if (!curtain) return;
    curtain->setPosition(CMVisibleRect::getPositionAdapted(CMVisibleRect::getDesignCenter()));
    addToUILayer(curtain, 0, 0);
    CMAudioUtil::getInstance()->playEffect("sound/tools/magic_curtain.mp3");
    for (size_t i = 0; i < kCurtainPictures.size(); ++i) {
        ArmatureLoader::showPictureOnBone(
            curtain, "curtain_" + std::to_string(i + 1),
            "content/curtain/curtain_" + std::to_string(kCurtainPictures[i]) + ".png");
    }
    // The fit measures the curtain's bounding box, so it has to come after the pictures are on the
    // bones.
    fitCurtainToScreen();
    // The closed curtain hides the whole screen, the more-games button too, until it has opened.
    if (moreGameButton) moreGameButton->setVisible(false);
    curtain->getAnimation()->setMovementEventCallFunc(
        [this](eng::Armature* armature, eng::MovementEventType type, const std::string& movementID) {
            onCurtainMovement(armature, type, movementID);
        });
}

// The curtain is drawn for the design's screen. On a screen of another shape it grows about its
// middle until it covers the whole visible area; its panels then also open clear of that area.
void HomeScene::fitCurtainToScreen() {
    const eng::Rect box = curtain->getBoundingBox();
    const eng::Vec2 middle = curtain->getPosition();
    const eng::Rect visible = CMVisibleRect::getVisibleRect();
    // How much the curtain must grow to reach one edge; an edge it does not extend towards stays.
    auto growthTo = [](float screenReach, float curtainReach) {
        // An edge the curtain does not reach towards gives 1, which also avoids a division by
        // zero.
        return curtainReach > 0 ? screenReach / curtainReach : 1.0f;
    };
    // The largest of the four ratios wins and 1 is the floor, so the curtain never shrinks. With
    // its middle at x 320, a curtain spanning 0 to 640 and a visible area from -40 to 680, each
    // side needs 360 / 320 = 1.125. The result replaces the scale instead of multiplying it, so
    // the curtain must still be at scale 1 when measured.
    curtain->setScale(std::max({1.0f, growthTo(middle.x - visible.getMinX(), middle.x - box.getMinX()),
                                growthTo(visible.getMaxX() - middle.x, box.getMaxX() - middle.x),
                                growthTo(middle.y - visible.getMinY(), middle.y - box.getMinY()),
                                growthTo(visible.getMaxY() - middle.y, box.getMaxY() - middle.y)}));
}

bool HomeScene::onTouchBegan(eng::Touch* touch, eng::Event*) {
    if (touchLocked) return false;
    // selectedIndex counts from 1, and 0 means that no bride is touched; that is why the vectors
    // are read at index - 1.
    selectedIndex = 0;
    // Runs from the last row to the first, so that the bride in front wins. In design units the
    // point (480, 400) lies in both Molly's and Isabel's rectangles, and index 4, Isabel, is found
    // before index 2.
    for (int index = static_cast<int>(touchRects.size()); index >= 1; --index) {
        if (touchRects[index - 1].containsPoint(touch->getLocation())) {
            selectedIndex = index;
            return true;
        }
    }
    return false;
}

void HomeScene::onTouchMoved(eng::Touch*, eng::Event*) {}

void HomeScene::onTouchEnded(eng::Touch* touch, eng::Event*) {
    if (selectedIndex == 0) return;
    // The finger must lift inside the rectangle where it went down; sliding off cancels the tap.
    if (!touchRects[selectedIndex - 1].containsPoint(touch->getLocation())) {
        selectedIndex = 0;
        return;
    }
    if (!nameImages[selectedIndex - 1]->isVisible()) {
        greetBride(selectedIndex);
    } else {
        chooseBride(selectedIndex);
    }
}

void HomeScene::greetBride(int index) {
    const int modelId = nameImages[index - 1]->getTag();
    eng::log("model ID = %d", modelId);
    CMAudioUtil* audio = CMAudioUtil::getInstance();
    // The previous greeting is cut off first, so that two brides do not talk at the same time.
    audio->stopEffectBySoundId(static_cast<int>(homeVoiceId));
    // The voice list is ordered by model ID, not by row: jade is the first row but has ID 3, so
    // she speaks entry 2.
    homeVoiceId = static_cast<unsigned>(
        audio->playEffect(GameTables::voiceList(GameTables::homeModelVoices)[modelId - 1], false));
    // Every bride returns to standby before the touched one plays her greeting. The other order
    // would put her back to standby at once.
    for (eng::Armature* bride : brides) {
        if (bride) bride->getAnimation()->play("standby");
    }
    if (eng::Armature* touched = brides[index - 1]) touched->getAnimation()->play("home");
    // Only the touched bride's name stays visible, so tapping another bride greets her first and
    // the earlier one needs two taps again.
    for (size_t i = 0; i < nameImages.size(); ++i)
        nameImages[i]->setVisible(static_cast<int>(i) == index - 1);
}

void HomeScene::chooseBride(int index) {
    const int modelId = nameImages[index - 1]->getTag();
    eng::log("model ID = %d", modelId);
    // The lock covers the two seconds before the map opens. Without it another tap could queue a
    // second choice, and the back key could open the exit dialog.
    touchLocked = true;
    const eng::Rect& rect = touchRects[index - 1];
    if (eng::ParticleSystem* particle = eng::ParticleSystem::create(kChoiceParticle)) {
        particle->setAutoRemoveOnFinish(true);
        particle->setPosition(rect.getMidX(), rect.getMidY());
        addToUILayer(particle, 0, 0);
    }
    CMAudioUtil::getInstance()->playEffect("sound/ui/magic.mp3");
    runAction(eng::Sequence::create(eng::DelayTime::create(kChoiceDelay),
                                    eng::CallFunc::create([this, modelId] { enterMapWithModel(modelId); })));
}

void HomeScene::enterMapWithModel(int modelId) {
    GameData* record = SingleTon<GameData>::getInstance();
    // The previous bride's clothes and kept armature are dropped before the new ID is set.
    // DressScene prefers a kept armature, so one left behind would put the old bride on its stage.
    record->clearDressData();
    record->clearDressArmature();
    record->setModelId(modelId);
    GameController::getInstance()->enterMapScene();
}

void HomeScene::onLogoMovement(eng::Armature*, eng::MovementEventType type, const std::string& movementID) {
    // Only the end of the entrance movement counts. The logo then idles in standby and begins to
    // answer taps.
    if (type != eng::MovementEventType::COMPLETE || movementID != "in") return;
    logo->getAnimation()->play("standby");
    logoTapEnabled = true;
}

void HomeScene::onLogoTouch(eng::Node*, eng::ui::Widget::TouchEventType type) {
    if (type != eng::ui::Widget::TouchEventType::ENDED || !logoTapEnabled) return;
    // Taps stay off for 5 seconds while the title line plays, and enableLogoTap turns them on
    // again.
    logoTapEnabled = false;
    CMAudioUtil::getInstance()->playEffect("sound/model/home/home_title.mp3");
    scheduleOnce([this](float) { enableLogoTap(); }, kLogoTapPause, kLogoTapKey);
}

void HomeScene::enableLogoTap() {
    logoTapEnabled = true;
}

void HomeScene::onCurtainMovement(eng::Armature*, eng::MovementEventType type,
                                  const std::string& movementID) {
    if (type == eng::MovementEventType::COMPLETE && movementID == kCurtainMovement) onCurtainOpened();
}

// Ends the opening, whether the curtain's movement has completed or there was no curtain to play.
// Music, unlocking and the logo's entrance are kept together here so that both ways leave the
// screen in the same state.
void HomeScene::onCurtainOpened() {
    touchLocked = false;
    if (moreGameButton) moreGameButton->setVisible(true);
    CMAudioUtil::getInstance()->playBackGroundMusic(kHomeMusic);
    CMAudioUtil::getInstance()->playEffect("sound/tools/home.mp3");
    if (logo) logo->getAnimation()->play("in");
}

bool HomeScene::onBackKeyDown() {
    if (touchLocked) return false;
    Dialog::showDialog(this, this, EXIT_GAME, eng::Vec2::ZERO);
    return true;
}

void HomeScene::onPositiveClick(Dialog*) {
    // The lock stops taps and a second press of the back key from acting while the game shuts
    // down.
    touchLocked = true;
    Analytics::endSession();
    eng::Director::getInstance().end();
}

void HomeScene::onNegativeClick(Dialog*) {
    touchLocked = false;
}

void HomeScene::onEnter() {
    QVXMoreGameButton::enableAudioEffect(CMAudioUtil::getInstance()->getAudioState());
    Analytics::sendScreenEvent(GameTables::screenName(GameTables::kScreenHome));
    StudioLayer::onEnter();
    // On the first visit the music waits for onCurtainOpened; on later visits there is no curtain,
    // so it starts right here.
    if (firstEnter) {
        firstEnter = false;
        initCurtainAnimation();
    } else {
        CMAudioUtil::getInstance()->playBackGroundMusic(kHomeMusic);
    }
}

void HomeScene::onEnterTransitionDidFinish() {
    StudioLayer::onEnterTransitionDidFinish();
    if (firstTransition) {
        firstTransition = false;
        if (curtain) {
            curtain->getAnimation()->playWithIndex(0);
        } else {
            // Without its curtain the screen must not stay locked.
            eng::log("HomeScene: no curtain to open; the brides answer at once");
            onCurtainOpened();
        }
    } else {
        // Later visits have no curtain callback to unlock the screen, so it is done here, and the
        // logo goes straight to standby without its entrance.
        touchLocked = false;
        if (logo) logo->getAnimation()->play("standby");
    }
}

void HomeScene::onExit() {
    StudioLayer::onExit();
}
