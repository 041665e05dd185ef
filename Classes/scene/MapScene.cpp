/*
 * Builds a scrolling street of tappable markers and turns a tap into a call on GameController.
 * init loads the layout, adds the bride and the snow to the UI layer and then fills the scroll
 * view, with the street early on because later steps use its scale, bones or size. One number
 * serves as marker tag, index into housePositions and scene id, which is what ties addMarkers to
 * gotoScene. A tap passes through houseBtnCallback, spinMarkerAway and gotoScene, while the
 * confirmed flag holds off further taps and the back key. On entering, the scene id in GameData
 * decides where the street stands.
 */
#include "Classes/scene/MapScene.h"

#include "Classes/GameController.h"
#include "Classes/GameData.h"
#include "Classes/GameTables.h"
#include "Classes/layer/CommonUI.h"
#include "Classes/scene/SceneOfLayer.h"
#include "Classes/util/ArmatureLoader.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/EaseActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/ArmatureFileReader.h"
#include "engine/base/Log.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/render/View.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "kit/device/Analytics.h"
#include "kit/util/CMAudioUtil.h"
#include "kit/util/CMVisibleRect.h"

const std::array<const char*, 4> MapScene::mapModelArmatures{"Isabel_ld", "Molly_ld", "Jade_ld",
                                                             "TWNO2207_Eva"};
const std::array<float, 4> MapScene::mapModelScales{1.3f, 1.3f, 1.1f, 1.3f};
const std::array<eng::Vec2, MapScene::kMarkerCount> MapScene::housePositions{{
    {471, 387},
    {1576, 544},
    {2585, 340},
    {4043, 449},
    {4679, 381},
    {5725, 603},
    {6724, 632},
    {7755, 385},
}};
const std::array<float, 7> MapScene::sceneScrollPercents{15, 15, 28.5f, 44.5f, 57.3f, 70.1f, 83.0f};

namespace {

constexpr const char* kLayoutFile = "studio/ui/btn_map.json";
constexpr const char* kModelFolder = "studio/animation/model/";
constexpr const char* kStreetFile = "studio/animation/map/map.ExportJson";
constexpr const char* kCarFile = "studio/animation/car/car.ExportJson";
constexpr const char* kBackgroundPicture = "content/map/back/bg.png";
constexpr const char* kMarkerPicture = "content/map/snow.png";
constexpr const char* kClickSound = "sound/ui/button_common2.mp3";
constexpr float kMapDesignHeight = 1136;
constexpr int kBackgroundCopies = 3;
constexpr int kHouseCount = 9;
constexpr float kParallax = 0.2f;
constexpr float kGlideSeconds = 6.0f;
constexpr float kCarStep = 10;
constexpr float kCarWrapX = 10000;
const eng::Vec2 kCarStart{320, 200};
const eng::Vec2 kCarRestart{-500, 200};
constexpr const char* kCarKey = "updateCarMove";

// The record's bride as an index into the bride tables; a model id the tables do not know is
// logged and the first bride stands in.
size_t brideIndex() {
    const long modelId = SingleTon<GameData>::getInstance()->getModelId();
    // Ids count from 1 and the tables from 0: id 4 gives index 3, while 0 or 5 falls back to index
    // 0. The result therefore fits both bride tables without a further check.
    if (modelId < 1 || modelId > static_cast<long>(MapScene::mapModelArmatures.size())) {
        eng::log("MapScene: unknown model id %ld, showing model 1", modelId);
        return 0;
    }
    return static_cast<size_t>(modelId - 1);
}

// One cycle ends where it began, so RepeatForever loops it without a jump: a second down to 0.8, a
// second back up by 1 / 0.8 = 1.25, and one full turn over the same two seconds.
eng::ActionInterval* markerPulse() {
    auto* shrink = eng::ScaleBy::create(1.0f, 0.8f);
    return eng::Spawn::create(eng::Sequence::create(shrink, shrink->reverse()),
                              eng::RotateBy::create(2.0f, 360));
}

}  // namespace

eng::Scene* MapScene::scene() {
    return sceneHolding<MapScene>();
}

MapScene* MapScene::create() {
    return eng::create<MapScene>();
}

// The children go before the texture purge because removeUnusedTextures drops only textures that
// nothing else holds; in the reverse order this scene's own pictures would keep theirs in the
// cache.
MapScene::~MapScene() {
    eng::ArmatureDataManager::getInstance().removeArmatureFileInfo(kStreetFile);
    removeAllChildren();
    eng::TextureCache::getInstance().removeUnusedTextures();
}

float MapScene::mapScale() {
    const eng::View* view = eng::Director::getInstance().getView();
    const float frameHeight = view ? view->getFrameSize().height : CMVisibleRect::getVisibleSize().height;
    return frameHeight / kMapDesignHeight * CMVisibleRect::getRealDesignScale();
}

// Id 2 gives 28.5, for example. Id 7, a negative id or a larger one gives 100, so the array is not
// read out of range.
float MapScene::scrollPercentForScene(int sceneId) {
    if (sceneId >= 0 && sceneId < static_cast<int>(sceneScrollPercents.size()))
        return sceneScrollPercents[sceneId];
    return 100;
}

bool MapScene::init() {
    if (!initWithFile(kLayoutFile)) return false;
    initUI();
    initMapPageArmature();
    // The sound id is kept so that gotoScene can stop the voice if the player leaves while it is
    // still speaking.
    mapVoiceId = static_cast<unsigned>(CMAudioUtil::getInstance()->playEffect(
        GameTables::voiceList(GameTables::mapModelVoices)[brideIndex()], false));
    return true;
}

void MapScene::initUI() {
    const size_t index = brideIndex();
    const std::string name = mapModelArmatures[index];
    if (eng::Armature* bride =
            ArmatureLoader::createFromFile(kModelFolder + name + "/" + name + ".ExportJson", name)) {
        bride->getAnimation()->play("map");
        bride->getAnimation()->setMovementEventCallFunc(
            [this](eng::Armature* armature, eng::MovementEventType type, const std::string& movementID) {
                onModelMovementEvent(armature, type, movementID);
            });
        bride->setScale(mapModelScales[index] * mapScale());
        bride->setPosition(CMVisibleRect::getPositionAdapted({220, 150}, kBorderLeft, kBorderBottom));
        addToUILayer(bride, 0, 0);
    }
    if (eng::ParticleSystem* snow = eng::ParticleSystem::create("particle/map_snow.plist")) {
        // Right on the top edge, whatever the screen's height.
        CMVisibleRect::setPosition(snow, 320, 0, kBorderNone, kBorderTop);
        addToUILayer(snow, 101, 0);
    }
}

// The greeting plays once and its completion starts "standby". The name test keeps the end of any
// other movement from triggering that again.
void MapScene::onModelMovementEvent(eng::Armature* armature, eng::MovementEventType type,
                                    const std::string& movementID) {
    if (type == eng::MovementEventType::COMPLETE && movementID == "map")
        armature->getAnimation()->play("standby");
}

// The order matters: addScrollView makes the container the later steps add to, and addStreet sets
// the inner size from which addWarmAir takes its place. The markers use the street's own scale, or
// mapScale when the street could not be created.
void MapScene::initMapPageArmature() {
    addBackgroundPictures();
    addScrollView();
    eng::Armature* street = addStreet();
    const float streetScale = street ? street->getScale() : mapScale();
    addMarkers(streetScale);
    showHouses(street);
    addCar();
    addWarmAir();
}

// The copies hang from their top left corners and stand side by side: at a width of 1000 they
// start at x 0, 1000 and 2000. bgLayer exists even when the picture is missing, so
// scrollViewCallback can move it regardless.
void MapScene::addBackgroundPictures() {
    bgLayer = eng::Layer::create();
    addToBgLayer(bgLayer, 0, 0);
    const float top = CMVisibleRect::getVisibleSize().height;
    for (int i = 0; i < kBackgroundCopies; ++i) {
        eng::Sprite* picture = eng::Sprite::create(kBackgroundPicture);
        if (!picture) return;
        picture->setAnchorPoint({0, 1});
        picture->setPosition(i * picture->getContentSize().width, top);
        bgLayer->addChild(picture);
    }
}

void MapScene::addScrollView() {
    scrollView = eng::ui::ScrollView::create();
    scrollView->setDirection(eng::ui::ScrollView::Direction::HORIZONTAL);
    scrollView->addEventListener(
        [this](eng::Ref* sender, eng::ui::ScrollView::EventType type) { scrollViewCallback(sender, type); });
    addToContentLayer(scrollView, 3, 0);
}

eng::Armature* MapScene::addStreet() {
    eng::ArmatureFileReader::getInstance().removeCachedFile(kStreetFile);
    eng::ArmatureDataManager::getInstance().addArmatureFileInfo(kStreetFile);
    eng::Armature* street = eng::Armature::create("map");
    if (street) {
        street->setAnchorPoint({0, 0});
        street->setScale(mapScale());
        street->setPosition(0, 0);
        scrollView->addChild(street);
        street->getAnimation()->playWithIndex(0);
    }
    eng::ArmatureDataManager::getInstance().removeArmatureFileInfo(kStreetFile);

    scrollView->setContentSize(CMVisibleRect::getVisibleSize());
    const eng::Size streetSize = street ? street->getContentSize() * street->getScale() : eng::Size::ZERO;
    // The inner area is the scaled street less 20 in width: a street of 8000 at scale 0.5 gives
    // 4000 - 20 = 3980. Scrolling thus ends 20 short of the street's right edge.
    scrollView->setInnerContainerSize(streetSize - eng::Size(20, 0));
    return street;
}

// The street's origin is the container's origin, so scaling a map point is enough to place it: at
// scale 0.5 the first marker, {471, 387}, lands on {235.5, 193.5}. The button itself is not
// scaled.
void MapScene::addMarkers(float streetScale) {
    for (int tag = 0; tag < kMarkerCount; ++tag) {
        eng::ui::Button* marker = eng::ui::Button::create(kMarkerPicture, kMarkerPicture);
        marker->setPosition(housePositions[tag] * streetScale);
        marker->addTouchEventListener([this](eng::Ref* sender, eng::ui::Widget::TouchEventType type) {
            houseBtnCallback(sender, type);
        });
        scrollView->addChild(marker, 0, tag);
        marker->runAction(eng::RepeatForever::create(markerPulse()));
    }
}

void MapScene::showHouses(eng::Armature* street) {
    for (int house = 1; house <= kHouseCount; ++house) {
        ArmatureLoader::showPictureOnBone(street, "house_" + std::to_string(house),
                                          "content/map/house/map_" + std::to_string(house) + ".png");
    }
}

// updateCarMove uses car without a null check, so it is scheduled only once the car exists.
void MapScene::addCar() {
    car = ArmatureLoader::createFromFile(kCarFile, "car");
    if (!car) return;
    car->getAnimation()->playWithIndex(0);
    car->setScale(0.7f);
    car->setPosition(CMVisibleRect::getPositionAdapted(kCarStart, kBorderNone, kBorderBottom));
    scrollView->addChild(car);
    schedule([this](float dt) { updateCarMove(dt); }, kCarKey);
}

void MapScene::addWarmAir() {
    eng::ParticleSystem* warmAir = eng::ParticleSystem::create("particle/bath_hot_air.plist");
    if (!warmAir) return;
    const eng::Size& inner = scrollView->getInnerContainerSize();
    warmAir->setPosition(0.22f * inner.width, 0.30f * inner.height);
    scrollView->addChild(warmAir);
}

// The car keeps its pace per frame, not per second, and comes round again well past the street's end.
void MapScene::updateCarMove(float) {
    car->setPositionX(car->getPositionX() + kCarStep);
    // From an x of 320, 968 steps reach exactly 10000, which does not yet pass the test; step 969
    // does.
    if (car->getPositionX() > kCarWrapX) {
        car->setPosition(CMVisibleRect::getPositionAdapted(kCarRestart, kBorderNone, kBorderBottom));
    }
}

// Scrolling to the right makes innerX negative. At -1000 the background moves to -200, a fifth of
// the way, and with a range of 4000 the log shows 25 percent.
void MapScene::scrollViewCallback(eng::Ref*, eng::ui::ScrollView::EventType type) {
    if (type != eng::ui::ScrollView::EventType::SCROLLING) return;
    const float innerX = scrollView->getInnerContainer()->getPositionX();
    bgLayer->setPositionX(innerX * kParallax);
    const float range = scrollView->getInnerContainerSize().width - scrollView->getContentSize().width;
    eng::log("==== Percent : %.2f ====", -100 * innerX / range);
}

// Acts on release only. confirmed is set before the animation because gotoScene comes three
// seconds later, and a second tap in between would start another departure.
void MapScene::houseBtnCallback(eng::Ref* sender, eng::ui::Widget::TouchEventType type) {
    if (type != eng::ui::Widget::TouchEventType::ENDED || confirmed) return;
    auto* marker = dynamic_cast<eng::ui::Widget*>(sender);
    if (!marker) return;
    confirmed = true;
    scrollView->setTouchEnabled(false);
    spinMarkerAway(marker);
}

void MapScene::spinMarkerAway(eng::ui::Widget* marker) {
    // The endless pulse has to stop first, or it would go on changing the scale and rotation that
    // the exit animates.
    marker->stopAllActions();
    if (eng::ParticleSystem* sparkle = eng::ParticleSystem::create("particle/mapEnter.plist")) {
        sparkle->setAutoRemoveOnFinish(true);
        sparkle->setPosition(marker->getPosition());
        scrollView->addChild(sparkle);
    }
    CMAudioUtil::getInstance()->playEffect("sound/ui/magic.mp3");
    const int id = marker->getTag();
    // Spin and shrink run together for as long as the longer one, 1.0 second; with the wait of 2.0
    // the scene changes after 3.0 seconds. The id is captured by value, so the callback does not
    // need the marker.
    marker->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::RotateBy::create(1.0f, 360),
                           eng::EaseBackIn::create(eng::ScaleTo::create(0.3f, 0))),
        eng::DelayTime::create(2.0f), eng::CallFunc::create([this, id] { gotoScene(id); })));
}

void MapScene::gotoScene(int id) {
    CMAudioUtil::getInstance()->stopEffectBySoundId(static_cast<int>(mapVoiceId));
    switch (id) {
        case kSceneHome:
            GameController::getInstance()->enterMainScene();
            break;
        case kSceneBath:
            GameController::getInstance()->enterBathScene();
            break;
        case kSceneSpa:
            GameController::getInstance()->enterSpaScene();
            break;
        case kSceneMakeUp:
            GameController::getInstance()->enterMakeUpScene();
            break;
        case kSceneDress:
            GameController::getInstance()->enterDressScene();
            break;
        case kScenePhoto:
            GameController::getInstance()->enterShareScene();
            break;
        case kSceneMixDrink:
            GameController::getInstance()->enterMixDrinkScene();
            break;
        case kSceneWeddingRoom:
            GameController::getInstance()->enterWeddingRoom();
            break;
        default:
            eng::log("undefine btn : %d", id);
            break;
    }
}

bool MapScene::onBackKeyDown() {
    if (confirmed) return false;
    CMAudioUtil::getInstance()->playEffect(kClickSound);
    homeBtnClicked();
    return true;
}

// For any scene but home the street jumps into place at once, before the transition is over. Home
// is left to onEnterTransitionDidFinish, so that the slow glide is not hidden by the transition.
void MapScene::onEnter() {
    Analytics::sendScreenEvent(GameTables::screenName(GameTables::kScreenStreet));
    StudioLayer::onEnter();
    const int sceneId = SingleTon<GameData>::getInstance()->getSceneID();
    if (sceneId != kSceneHome) scrollView->jumpToPercentHorizontal(scrollPercentForScene(sceneId));
}

void MapScene::onEnterTransitionDidFinish() {
    StudioLayer::onEnterTransitionDidFinish();
    if (SingleTon<GameData>::getInstance()->getSceneID() == kSceneHome) {
        scrollView->scrollToPercentHorizontal(sceneScrollPercents[kSceneHome], kGlideSeconds, true);
    }
    if (!uiShown) buildCommonBar();
}

// The flag is set before the bar is made, so entering again adds no second bar, and a bar that
// failed is not tried again. The map button is hidden because the player is already on the map.
void MapScene::buildCommonBar() {
    uiShown = true;
    CommonUI* bar = addCommonBar(this);
    if (!bar) return;
    if (eng::ui::Widget* mapButton = findViewByName(bar->getRootWidget(), "pubic_btn_map"))
        mapButton->setVisible(false);
}

void MapScene::onExit() {
    StudioLayer::onExit();
}
