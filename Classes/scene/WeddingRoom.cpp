/*
 * Runs a room the player decorates by picking a category with a check box and an item from a grid,
 * then photographs with the bride in it or leaves for the drink-mixing scene. The controls slide
 * in once the guide, if there is one, has called back. The done button sends them out again, and
 * the end of the desk's slide brings the photo buttons, the stars and the bride. The bride may be
 * a kept one that outlives the room, so she is restored and detached before the room goes. Once
 * confirmed is set, button taps are ignored and she is no longer brought in.
 */
#include "Classes/scene/WeddingRoom.h"

#include "Classes/GameController.h"
#include "Classes/GameData.h"
#include "Classes/GameTables.h"
#include "Classes/layer/CommonUI.h"
#include "Classes/layer/Dialog.h"
#include "Classes/layer/GuideLayer.h"
#include "Classes/layer/MyIAPadapter.h"
#include "Classes/layer/PhotoLayer.h"
#include "Classes/scene/SceneOfLayer.h"
#include "Classes/util/ArmatureLoader.h"
#include "Classes/util/BrideModel.h"
#include "Classes/util/UtilSet.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/EaseActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/Bone.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/image/Image.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LayoutReader.h"
#include "kit/device/Analytics.h"
#include "kit/device/QVXInternalLibManager.h"
#include "kit/device/RuntimePermissionManager.h"
#include "kit/util/CMAudioUtil.h"
#include "kit/util/CMVisibleRect.h"
#include "kit/util/FileUtility.h"

namespace {

constexpr const char* kBackground = "content/bg/weddingroom_bg.jpg";
constexpr const char* kLeadIn = "sound/model/game1/game1_leadinline.mp3";
constexpr const char* kPhotoVoice = "sound/model/game1/game1_photo.mp3";
constexpr const char* kPoppingSound = "sound/ui/popping.mp3";
constexpr const char* kGotSound = "sound/ui/got.mp3";
constexpr const char* kCurtainSound = "sound/ui/magic_curtain.mp3";
constexpr const char* kCameraSound = "sound/ui/button_camera.mp3";
constexpr const char* kMagicSound = "sound/tools/magic.mp3";
constexpr const char* kStarParticle = "particle/crossdownstar.plist";
constexpr const char* kIconBox = "content/weddingroom/icon_box.png";
constexpr const char* kIconBoxChosen = "content/weddingroom/icon_box_s.png";
constexpr const char* kAlbumTitle = "Lumarelle";
constexpr const char* kVoiceKey = "releaseVoiceBusy";
constexpr const char* kUnlockKey = "unlockCamera";
constexpr int kCameraRequestCode = 1;
constexpr int kAlbumPermission = 0x800000;
constexpr float kVoiceHoldSeconds = 3;
constexpr float kDeskRise = 300;
constexpr float kRoomDoneScale = 0.91f;
constexpr float kCameraRise = 138;
const eng::Vec2 kBrideAt{380, 420};
const eng::Size kPhotoSize{640, 960};
const eng::ui::Margin kPanelHidden{0, 0, 0, -20};
const eng::ui::Margin kPanelShown{0, 0, 0, 102};
const eng::ui::Margin kDeskLow{0, 0, 0, -304};
// The two bottom margins lie kDeskRise apart, -304 + 300 = -4, so the margin set after a slide
// matches the place the slide reached. Change one of the three alone and the desk jumps when its
// move ends.
const eng::ui::Margin kDeskRaised{0, 0, 0, -4};

GameData* record() {
    return SingleTon<GameData>::getInstance();
}

CMAudioUtil* audio() {
    return CMAudioUtil::getInstance();
}

}  // namespace

const std::vector<std::string>& WeddingRoom::categories() {
    static const std::vector<std::string> kCategories{
        "wall_paper", "floor", "carpet", "bed", "cabinet", "ceiling_lamp", "painting", "bear", "curtain"};
    return kCategories;
}

eng::Scene* WeddingRoom::scene() {
    return sceneHolding<WeddingRoom>();
}

WeddingRoom* WeddingRoom::create() {
    return eng::create<WeddingRoom>();
}

// The make-up map is fetched at construction, so it is ready whenever loadBride asks for the
// painted displays to be hidden.
WeddingRoom::WeddingRoom() : carriedMakeUp(record()->getSaveMakeMap()) {}

WeddingRoom::~WeddingRoom() {
    // Must come before removeAllChildren: a kept bride still hanging in the room would otherwise
    // be torn down with its other nodes, still hidden and without her make-up.
    letGoOfKeptBride();
    // A system permission dialog can outlast the room; its answer must not reach a room that is gone.
    RuntimePermissionManager::getInstance()->onPermissionGrantedResult = nullptr;
    removeAllChildren();
    // Comes after the children have gone, since a texture still held by a node counts as used.
    eng::TextureCache::getInstance().removeUnusedTextures();
}

bool WeddingRoom::init() {
    if (!DressLayer::initWithFile(kLayoutFile)) return false;
    setBackground(kBackground);
    if (rootWidget_) rootWidget_->setVisible(false);
    // With a guide, the controls wait for its callback; without one they are set up at once. The
    // layout was hidden just above, so nothing of it shows behind the guide. The lead-in line
    // below does not wait for either.
    if (GuideLayer* guide = GuideLayer::create(MINIGAME_1)) {
        guide->setCallback([this] { initUI(); });
        addToUILayer(guide, 100, 0);
    } else {
        initUI();
    }
    audio()->playEffect(kLeadIn);
    return true;
}

// ---- the room and the bride ----

void WeddingRoom::initModel() {
    model = ArmatureLoader::createFromFile(kArmatureFile, kArmatureName);
    if (model) {
        model->getAnimation()->playWithIndex(0);
        model->setScale(1);
        model->setPosition(CMVisibleRect::getPositionAdapted(CMVisibleRect::getDesignCenter()));
        addToContentLayer(model, 0, 0);
    }
    // Runs even when the room armature could not be loaded, so later steps have to cope with a
    // null model.
    loadBride();
}

void WeddingRoom::loadBride() {
    if (eng::Armature* kept = record()->getDressArmature()) {
        if (kept->getParent())
            eng::log("WeddingRoom: the kept bride still hangs in another scene; taken from it");
        bride = BrideModel::adoptKeptBride(kept);
        // Marks her as one to be given back in her former state; letGoOfKeptBride does nothing for
        // a bride created here.
        brideIsKept = true;
    } else {
        bride = BrideModel::createDefaultDressModel();
        eng::log("===== now the model ID is %ld", record()->getModelId());
    }
    if (!bride) {
        eng::log("WeddingRoom: no bride for the room (%s)", BrideModel::kArmatureFile);
        return;
    }
    bride->getAnimation()->playWithIndex(0);
    bride->setPosition(CMVisibleRect::getPositionAdapted(kBrideAt));
    addToContentLayer(bride, 0, 0);
    // She waits in the room unseen from the start. showModel fades her in after the decorating is
    // done.
    bride->setOpacity(0);
    bride->setScale(0.8f);
    hideCarriedMakeUp();
}

// The painted make-up is taken off the bride while she is in the room: each painted display fades
// out, and is remembered so that she leaves with it as she came.
void WeddingRoom::hideCarriedMakeUp() {
    for (const auto& [boneName, sprite] : carriedMakeUp) {
        eng::log("==== %s ====", boneName.c_str());
        eng::Bone* bone = bride->getBone(boneName);
        if (!bone) {
            eng::log("WeddingRoom: the bride has no bone %s for her make-up; skipped", boneName.c_str());
            continue;
        }
        eng::Node* display = bone->getDisplayRenderNode();
        if (!display) continue;
        // The node itself is remembered because letGoOfKeptBride resets opacity and colour
        // directly on it. Bones without a display are passed over and need no reset.
        carriedMakeUpDisplays.push_back(display);
        bone->runDisplayAction(
            eng::Spawn::create(eng::TintTo::create(0.1f, eng::Color3B::BLACK), eng::FadeOut::create(0.1f)));
    }
}

// Undoes the hiding done for the room and detaches the kept bride. It can run twice, from
// nextClicked and again from the destructor; clearing brideIsKept first turns the second call into
// a no-op, so she is not touched once another scene may have her.
void WeddingRoom::letGoOfKeptBride() {
    if (!bride || !brideIsKept) return;
    brideIsKept = false;
    bride->stopAllActions();
    // Listeners bound to her would otherwise go with her into the next scene.
    eng::Director::getInstance().getEventDispatcher().removeEventListenersForTarget(bride);
    bride->setOpacity(255);
    bride->setColor(eng::Color3B::WHITE);
    // The fades are stopped before the displays are reset. One still running, when the room is
    // left within its 0.1 s, would go on darkening the display after the reset.
    for (const auto& [boneName, sprite] : carriedMakeUp) {
        if (eng::Bone* bone = bride->getBone(boneName)) bone->stopDisplayActions();
    }
    for (eng::Node* display : carriedMakeUpDisplays) {
        display->stopAllActions();
        display->setOpacity(255);
        display->setColor(eng::Color3B::WHITE);
    }
    carriedMakeUpDisplays.clear();
    // The parent is checked because another scene may already have taken her; she must not be
    // pulled out of that one.
    if (bride->getParent() == getContentLayer()) bride->removeFromParent();
}

// Puts item 1 of all nine categories into the room. The qualified call goes past this class's own
// changeClothes, so filling the room neither plays a voice line nor sets voiceBusy.
void WeddingRoom::replaceModel() {
    for (const std::string& type : categories()) DressLayer::changeClothes(type, 1, true);
}

std::string WeddingRoom::getDressRootPath() {
    return kRootPath;
}

// The item changes on each call, but a voice line is held to one in three seconds. With choices at
// 0 s, 1 s and 4 s, lines start at 0 s and 4 s, and the choice at 1 s is silent.
void WeddingRoom::changeClothes(const std::string& type, long n, bool hide) {
    DressLayer::changeClothes(type, n, hide);
    if (voiceBusy) return;
    audio()->playRandomEffect(GameTables::voiceList(GameTables::weddingRoomVoices));
    voiceBusy = true;
    scheduleOnce([this](float) { releaseVoiceBusy(); }, kVoiceHoldSeconds, kVoiceKey);
}

void WeddingRoom::releaseVoiceBusy() {
    voiceBusy = false;
}

// ---- the grid ----

void WeddingRoom::initGridAndAdapter() {
    itemPanel = findViewByName<eng::ui::ImageView>(rootWidget_, "design_iteam2_bg_0");
    if (!itemPanel) {
        eng::log("WeddingRoom: %s has no design_iteam2_bg_0; no item grid", kLayoutFile);
        return;
    }
    itemPanel->setVisible(false);
    itemPanel->setLayoutMargin(kPanelHidden);
    // The layout's scroll widget serves just as a place marker: the grid takes its position, while
    // its size comes from the panel. Without the marker the grid is placed from the panel's
    // origin.
    eng::ui::Widget* placeholder = findViewByName<eng::ui::Widget>(itemPanel, "wall_paper_Scroll");
    const eng::Vec2 at = placeholder ? placeholder->getPosition() : eng::Vec2{};
    if (!gridView) {
        const eng::Size panel = itemPanel->getContentSize();
        const eng::Size size{panel.width, panel.height + 5};
        gridView = GridView::create(size);
        // The position is that of the grid's centre, hence the half sizes. For a panel 600 by 100
        // and a marker at (0, 0), the grid is 600 by 105 and its centre lies at (300, 42.5).
        gridView->setPosition(at.x + size.width / 2, at.y + size.height / 2 - 10);
        itemPanel->addChild(gridView);
        gridView->setDirection(eng::ui::ScrollView::Direction::HORIZONTAL, 1);
        gridView->setHSpace(20);
        gridView->setOnItemClick([this](GridView* grid, long n) { itemClick(grid, n); });
    }
    // Needs the grid, so it is made after it. Both are created once and reused if this method runs
    // again.
    if (!adapter) adapter = MyIAPadapter::create(gridView, kIconBoxChosen);
}

DressLayer::Icons WeddingRoom::loadIconData(const std::string& type) {
    const auto cached = iconCache.find(type);
    if (cached != iconCache.end()) return cached->second;
    const std::string folder = getIconPath(type);
    const int count = FileUtility::getImgFileCount(folder);
    Icons icons;
    // The images must be named 1.png, 2.png and so on without gaps, since the file count is also
    // the last number tried. With 1, 2 and 4 in the folder the count is 3, and 4.png is not
    // loaded.
    for (int n = 1; n <= count; ++n) {
        eng::Sprite* icon = eng::Sprite::create(folder + "/" + std::to_string(n) + ".png");
        if (!icon) continue;
        if (eng::Sprite* backing = eng::Sprite::create(kIconBox)) {
            // The box is a child of the icon, centred in the icon's own coordinates; the order of
            // -1 draws it behind the picture.
            const eng::Size& size = icon->getContentSize();
            backing->setPosition(size.width / 2, size.height / 2);
            icon->addChild(backing, -1);
        }
        icons.emplace_back(icon);
    }
    // Read back from the cache entry, because the local list has just been moved into it.
    return iconCache.emplace(type, std::move(icons)).first->second;
}

void WeddingRoom::changeGridData(const std::string& type) {
    DressLayer::changeGridData(type);
    // A shorter category after a scrolled one would show an empty strip.
    if (gridView) gridView->setContentOffset(0);
}

void WeddingRoom::fillGrid(const std::string& type) {
    changeGridData(type);
}

// Shows the items of curType, which must be set beforehand. If the panel is already up, just the
// grid dips, is refilled at its lowest point and comes back. Otherwise the grid is filled first
// and the whole panel rises with it. Both sequences end by freeing the boxes that typeClickBack
// locked.
void WeddingRoom::showGrid() {
    if (!itemPanel || !gridView) return;
    if (itemPanel->isVisible()) {
        gridView->runAction(eng::Sequence::create(eng::MoveBy::create(kGridSeconds, {0, -kGridDip}),
                                                  eng::CallFunc::create([this] { fillGrid(curType); }),
                                                  eng::MoveBy::create(kGridSeconds, {0, kGridDip}),
                                                  eng::CallFunc::create([this] { setBoxesEnabled(true); })));
        return;
    }
    fillGrid(curType);
    itemPanel->setVisible(true);
    itemPanel->runAction(
        eng::Sequence::create(eng::MoveBy::create(kGridSeconds, {0, kGridDip}), eng::CallFunc::create([this] {
                                  itemPanel->setLayoutMargin(kPanelShown);
                                  setBoxesEnabled(true);
                              })));
}

void WeddingRoom::hideGrid() {
    if (!itemPanel) return;
    // The panel is hidden only when it is down, so that the player sees it sink; the boxes are
    // freed last.
    itemPanel->runAction(eng::Sequence::create(eng::MoveBy::create(kGridSeconds, {0, -kGridDip}),
                                               eng::CallFunc::create([this] {
                                                   itemPanel->setLayoutMargin(kPanelHidden);
                                                   itemPanel->setVisible(false);
                                                   setBoxesEnabled(true);
                                               })));
}

// The boxes work in reverse: selected means closed, unselected means open. Tapping bed opens the
// grid; tapping floor then sets bed back to selected and refills the grid; tapping floor again
// selects it and hides the panel.
void WeddingRoom::typeClickBack(eng::Ref* sender, eng::ui::CheckBox::EventType type) {
    auto* box = dynamic_cast<eng::ui::CheckBox*>(sender);
    if (!box) return;
    // Locks the whole row while the grid moves. A quick second tap would start another relative
    // move on top of the first and leave the panel at the wrong height.
    setBoxesEnabled(false);
    if (type == eng::ui::CheckBox::EventType::UNSELECTED) {
        // Set before showGrid, which reads it, in one case not until the dip is over.
        curType = box->getName();
        showGrid();
        audio()->playEffect(kPoppingSound);
        reselectOtherBoxes(box);
    } else {
        hideGrid();
    }
}

void WeddingRoom::setBoxesEnabled(bool enabled) {
    for (eng::ui::CheckBox* box : typeBoxes) box->setEnabled(enabled);
}

void WeddingRoom::reselectOtherBoxes(eng::ui::CheckBox* open) {
    for (eng::ui::CheckBox* box : typeBoxes)
        if (box != open) box->setSelected(true);
}

// ---- the desk and the buttons ----

void WeddingRoom::initUI() {
    if (!rootWidget_) return;
    rootWidget_->setVisible(true);
    setBtnClickCall(rootWidget_, [this](eng::Ref* sender, eng::ui::Widget::TouchEventType type) {
        weddingRoomBtnClickBack(sender, type);
    });
    // Has to run before slideDeskIn, which reads typeScroll to bring the row of boxes in after the
    // desk.
    initTypeBoxes();
    slideDeskIn();
    slideDoneButtonIn();
    initPhotoUI();
}

void WeddingRoom::initTypeBoxes() {
    typeScroll = findViewByName<eng::ui::ScrollView>(rootWidget_, "minigame1_Scroll");
    if (!typeScroll) return;
    for (eng::Node* child : typeScroll->getChildren()) {
        auto* box = dynamic_cast<eng::ui::CheckBox*>(child);
        if (!box) continue;
        // Selected is the closed state, so the room starts with no category open.
        box->setSelected(true);
        box->addEventListener(
            [this](eng::Ref* sender, eng::ui::CheckBox::EventType type) { typeClickBack(sender, type); });
        typeBoxes.push_back(box);
    }
}

void WeddingRoom::slideDeskIn() {
    desk = findViewByName<eng::ui::ImageView>(rootWidget_, "desk");
    if (!desk) return;
    const eng::Vec2 home = typeScroll ? typeScroll->getPosition() : eng::Vec2{};
    // The row is parked left of its place by its own width plus 100. With home at x 0 and a width
    // of 600 it waits at -700, later runs to 100 and settles back at 0.
    if (typeScroll) typeScroll->setPosition({home.x - typeScroll->getContentSize().width - 100, home.y});
    desk->setLayoutMargin(kDeskLow);
    desk->runAction(eng::Sequence::create(
        eng::MoveBy::create(0.5f, {0, kDeskRise}), eng::CallFunc::create([this, home] {
            // The row of boxes starts only here, when the desk it belongs to has come up.
            desk->setLayoutMargin(kDeskRaised);
            if (typeScroll)
                typeScroll->runAction(eng::Sequence::create(eng::MoveTo::create(0.4f, {home.x + 100, home.y}),
                                                            eng::MoveTo::create(0.2f, home)));
        })));
}

// Brings the button in from beyond the right edge. With a width of 120 and a right margin of 20 it
// starts at margin -120 and moves 140 to the left, which is where the restored margin puts it. It
// stays disabled on the way, so scaleEffect cannot be started in mid-slide.
void WeddingRoom::slideDoneButtonIn() {
    doneButton = findViewByName<eng::ui::Button>(rootWidget_, "public_btn_done");
    if (!doneButton) return;
    const eng::ui::Margin margin = doneButton->getLayoutMargin();
    const float width = doneButton->getContentSize().width;
    doneButton->setEnabled(false);
    doneButton->setLayoutMargin({margin.left, margin.top, -width, margin.bottom});
    doneButton->runAction(
        eng::Sequence::create(eng::EaseBackOut::create(eng::MoveBy::create(0.5f, {-width - margin.right, 0})),
                              eng::CallFunc::create([this, margin] {
                                  doneButton->setLayoutMargin(margin);
                                  doneButton->setEnabled(true);
                              })));
}

// Loads the photo buttons early but keeps them hidden until slidePhotoButtonsIn. A second call
// keeps the layout already loaded.
void WeddingRoom::initPhotoUI() {
    if (photoUI) return;
    photoUI = eng::ui::LayoutReader::widgetFromJsonFile(kPhotoLayoutFile);
    if (!photoUI) {
        eng::log("WeddingRoom: %s cannot be read; no photo buttons", kPhotoLayoutFile);
        return;
    }
    addToUILayer(photoUI, 0, 0);
    photoUI->setVisible(false);
    setBtnClickCall(photoUI, [this](eng::Ref* sender, eng::ui::Widget::TouchEventType type) {
        weddingRoomBtnClickBack(sender, type);
    });
}

// Gives null both when the photo layout could not be read and when it has no such button, so
// callers must check the result.
eng::ui::Button* WeddingRoom::findPhotoButton(const std::string& name) const {
    return photoUI ? findViewByName<eng::ui::Button>(photoUI, name) : nullptr;
}

// Serves the buttons of both layouts and tells them apart by widget name, so each string must
// match the layout's spelling exactly, "pubic_btn_next" included. Just the end of a touch counts,
// and nothing does once the room is being left.
void WeddingRoom::weddingRoomBtnClickBack(eng::Ref* sender, eng::ui::Widget::TouchEventType type) {
    if (type != eng::ui::Widget::TouchEventType::ENDED || confirmed) return;
    auto* button = dynamic_cast<eng::ui::Widget*>(sender);
    if (!button) return;
    const std::string& name = button->getName();
    if (name == "public_btn_done") {
        scaleEffect();
        audio()->playEffect(kGotSound);
    } else if (name == "pubic_btn_next") {
        nextClicked();
    } else if (name == "camera") {
        cameraClicked();
    } else {
        eng::log("==== %s : undefine button %s ====", "weddingRoomBtnClickBack", name.c_str());
    }
}

void WeddingRoom::nextClicked() {
    // Set first, so that further taps, the back key and a late showModel find the room already
    // closed.
    confirmed = true;
    audio()->playEffect(kCurtainSound);
    // Also cancels the rest of the sequence from enlargeRoomAndBringInBride, which could otherwise
    // still bring in stars and bride.
    if (model) model->stopAllActions();
    letGoOfKeptBride();
    // Meant for a bride created by the room, whom letGoOfKeptBride leaves in place.
    if (bride && bride->getParent()) bride->removeFromParent();
    GameController::getInstance()->enterMixDrinkScene();
}

void WeddingRoom::cameraClicked() {
    audio()->playEffect(kCameraSound);
    // Keeps a second tap from starting another shot while this one is under way; unlockCamera
    // enables the button again after a save result.
    if (eng::ui::Button* camera = findPhotoButton("camera")) camera->setEnabled(false);
    RuntimePermissionManager* permissions = RuntimePermissionManager::getInstance();
    // Installed before the request, so that an answer given at once is not missed.
    permissions->onPermissionGrantedResult = [this](int code, bool granted) {
        onPermissionAnswer(code, granted);
    };
    permissions->requestRuntimePermissions(kCameraRequestCode, kAlbumPermission);
}

// Starts the button and the desk on their way out together, each for half a second. The room and
// the bride are not touched here: that part hangs on the end of the desk's move.
void WeddingRoom::scaleEffect() {
    slideDoneButtonOut();
    lowerDeskAndShowPhotoButtons();
    audio()->playEffect(kPhotoVoice);
}

// The room's own actions carry the sequence, so that stopping them on leaving stops it too.
void WeddingRoom::enlargeRoomAndBringInBride() {
    audio()->playEffect(kMagicSound);
    // With no room to scale there is nothing to carry the delays, so stars and bride come at once.
    if (!model) {
        showParticle();
        showModel();
        return;
    }
    model->stopAllActions();
    // The scale goes from 1 to 0.91, so the room in fact draws back a little. Counted from here,
    // the stars start at 0.5 s, the bride at 1.0 s, and she is fully visible at 1.5 s.
    model->runAction(eng::Sequence::create(
        eng::ScaleTo::create(0.5f, kRoomDoneScale), eng::CallFunc::create([this] { showParticle(); }),
        eng::DelayTime::create(0.5f), eng::CallFunc::create([this] { showModel(); })));
}

// The button moves out first and takes its outside margin after, so that the player sees it go.
void WeddingRoom::slideDoneButtonOut() {
    if (!doneButton) return;
    doneButton->setEnabled(false);
    const eng::ui::Margin margin = doneButton->getLayoutMargin();
    const float width = doneButton->getContentSize().width;
    // The way in reversed: with a right margin of 20 and a width of 120 it moves 140 to the right,
    // ending where the margin of -120 then holds it.
    doneButton->runAction(eng::Sequence::create(
        eng::EaseBackIn::create(eng::MoveBy::create(0.5f, {margin.right + width, 0})),
        eng::CallFunc::create([this, margin, width] {
            doneButton->setLayoutMargin({margin.left, margin.top, -width, margin.bottom});
            doneButton->setEnabled(true);
        })));
}

void WeddingRoom::lowerDeskAndShowPhotoButtons() {
    // Without a desk there is no move to wait for, so the same four steps run at once and in the
    // same order as in the callback below.
    if (!desk) {
        if (rootWidget_) rootWidget_->setVisible(false);
        buildCommonBar();
        slidePhotoButtonsIn();
        enlargeRoomAndBringInBride();
        return;
    }
    // Keeps a category from being opened while the desk sinks.
    setBoxesEnabled(false);
    desk->runAction(
        eng::Sequence::create(eng::MoveBy::create(0.5f, {0, -kDeskRise}), eng::CallFunc::create([this] {
                                  desk->setLayoutMargin(kDeskLow);
                                  rootWidget_->setVisible(false);
                                  buildCommonBar();
                                  slidePhotoButtonsIn();
                                  enlargeRoomAndBringInBride();
                              })));
}

void WeddingRoom::buildCommonBar() {
    // Lets the bar be added once, however often this is called.
    if (uiShown) return;
    uiShown = true;
    commonUI = addCommonBar(this);
}

void WeddingRoom::slidePhotoButtonsIn() {
    if (!photoUI) return;
    photoUI->setVisible(true);
    if (eng::ui::Button* next = findPhotoButton("pubic_btn_next")) {
        const eng::ui::Margin margin = next->getLayoutMargin();
        const float width = next->getContentSize().width;
        next->setLayoutMargin({margin.left, margin.top, -width, margin.bottom});
        next->runAction(eng::Sequence::create(
            eng::EaseBackOut::create(eng::MoveBy::create(0.5f, {-width - margin.right, 0})),
            eng::CallFunc::create([next, margin] { next->setLayoutMargin(margin); })));
    }
    if (eng::ui::Button* camera = findPhotoButton("camera")) {
        const eng::ui::Margin margin = camera->getLayoutMargin();
        camera->setLayoutMargin({margin.left, margin.top, margin.right, -kCameraRise});
        // With a bottom margin of 20 the camera starts at -138 and rises 158, which ends at its
        // own margin again. The next button does the same from the right edge.
        camera->runAction(eng::Sequence::create(
            eng::EaseBackOut::create(eng::MoveBy::create(0.5f, {0, margin.bottom + kCameraRise})),
            eng::CallFunc::create([camera, margin] { camera->setLayoutMargin(margin); })));
    }
}

void WeddingRoom::showParticle() {
    eng::ParticleSystem* stars = eng::ParticleSystem::create(kStarParticle);
    if (!stars) return;
    stars->setPosition(CMVisibleRect::getPositionAdapted({320, 200}));
    const eng::BezierConfig road{CMVisibleRect::getPositionAdapted({320, 800}),
                                 CMVisibleRect::getPositionAdapted({-100, 400}),
                                 CMVisibleRect::getPositionAdapted({740, 600})};
    // The stars travel for 1.0 s, stay for another 1.8 s and then remove themselves, so nobody has
    // to keep a pointer to them.
    stars->runAction(eng::Sequence::create(eng::EaseInOut::create(eng::BezierTo::create(1.0f, road), 3),
                                           eng::DelayTime::create(1.8f), eng::RemoveSelf::create()));
    addToUILayer(stars, 0, 0);
}

void WeddingRoom::showModel() {
    // She is left alone if the room is being left or if she no longer hangs in it, as can happen
    // to a kept bride that another scene has taken.
    if (confirmed || !bride || bride->getParent() != getContentLayer()) return;
    bride->runAction(eng::FadeIn::create(0.5f));
    const eng::Size visible = eng::Director::getInstance().getVisibleSize();
    // Attached only now, so that she cannot be moved about while still invisible.
    UtilSet::getInstance()->addNodeMoveEventWithRect(bride,
                                                     &eng::Director::getInstance().getEventDispatcher(),
                                                     {0, 0, visible.width, visible.height}, nullptr);
}

// ---- the photo ----

void WeddingRoom::onPermissionAnswer(int requestCode, bool granted) {
    // Answers to requests with another code are not meant for the camera.
    if (requestCode != kCameraRequestCode) return;
    if (!granted) {
        eng::log("-------->anroid runtime permisson was not  granted,requestcode = %d", requestCode);
        return;
    }
    eng::log("-------->anroid runtime permisson was granted,requestcode = %d", requestCode);
    // Put off to the scheduler, so the shot is taken from the game loop and not inside the
    // permission callback.
    scheduleOnce([this](float) { saveImage(); }, 0, "saveImage");
}

void WeddingRoom::saveImage() {
    whiteBlur();
}

// Flashes white and takes the picture when the flash has faded. If the flash cannot be made, the
// picture is taken all the same.
void WeddingRoom::whiteBlur() {
    eng::LayerColor* white = eng::LayerColor::create(eng::Color4B::WHITE);
    if (!white) {
        captureAndSavePhoto();
        return;
    }
    addToUILayer(white, 0, 0);
    white->runAction(eng::Sequence::create(eng::FadeOut::create(0.5f),
                                           eng::CallFunc::create([this] { captureAndSavePhoto(); }),
                                           eng::RemoveSelf::create()));
}

// Draws the content layer alone into a texture, so buttons, common bar and flash, which sit in the
// UI layer, stay out of the photo. Returns null if there is no texture, and an undrawn one if
// there is no content layer.
eng::RenderTexture* WeddingRoom::captureRoom() {
    eng::RenderTexture* texture =
        eng::RenderTexture::create(static_cast<int>(kPhotoSize.width), static_cast<int>(kPhotoSize.height));
    if (!texture || !getContentLayer()) return texture;
    eng::Renderer& renderer = eng::Director::getInstance().getRenderer();
    const eng::Vec2 origin = CMVisibleRect::getVisibleOrigin() + CMVisibleRect::getDesignOffset();
    texture->beginWithClear(renderer, 0, 0, 0, 0);
    // Shifts the layer so that the corner of the design area falls on the corner of the photo.
    // With a visible origin of (0, 0) and a design offset of (40, 0), a point at x 40 lands at x
    // 0.
    getContentLayer()->visit(renderer, eng::AffineTransform::translation(-origin.x, -origin.y));
    texture->end(renderer);
    // Carries out the queued drawing now; captureAndSavePhoto reads the pixels right after this
    // returns.
    renderer.render();
    return texture;
}

void WeddingRoom::captureAndSavePhoto() {
    eng::RenderTexture* texture = captureRoom();
    if (!texture) {
        // A failed capture takes the same way as a failed save, so the player gets the message and
        // the camera is enabled again.
        saveFileCallback(false);
        return;
    }
    eng::Image* image = texture->newImage();
    QVXInternalLibManager::saveToAlbum(
        image, [this](bool ok) { saveFileCallback(ok); }, kAlbumTitle);
    // newImage hands over a reference that is ours to give back once the album call has returned.
    if (image) image->release();
    // Shown without waiting for the save result, as it works from the texture and not from the
    // saved file.
    if (PhotoLayer* photo = PhotoLayer::create(texture, WEDDING_ROOM, kPhotoScale, -3, -13))
        addToUILayer(photo, 100, 0);
}

void WeddingRoom::saveFileCallback(bool ok) {
    QVXInternalLibManager::popAlertDialog(ok ? "Save Successfully!" : "Save Failed!");
    // A second result within the one-second wait still shows its message but does not schedule
    // another unlock.
    if (cameraUnlockPending) return;
    cameraUnlockPending = true;
    scheduleOnce([this](float) { unlockCamera(); }, 1.0f, kUnlockKey);
}

void WeddingRoom::unlockCamera() {
    cameraUnlockPending = false;
    if (eng::ui::Button* camera = findPhotoButton("camera")) camera->setEnabled(true);
}

// ---- leaving ----

bool WeddingRoom::onBackKeyDown() {
    // Reported as not handled once the room is being left, so the key cannot start a second change
    // of scene from here.
    if (confirmed) return false;
    mapBtnClicked();
    return true;
}

void WeddingRoom::onEnter() {
    Analytics::sendScreenEvent(GameTables::screenName(GameTables::kScreenWeddingRoom));
    DressLayer::onEnter();
}

void WeddingRoom::onExit() {
    DressLayer::onExit();
}
