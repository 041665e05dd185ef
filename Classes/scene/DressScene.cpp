/*
 * Runs the screen where the bride is dressed. The desk rises and brings in a row of category tabs;
 * a tab sets curType, slides the item panel in and fills its grid, and a tap on an item goes
 * through changeClothes to both the bride's armature and the shared GameData record. gridBusy and
 * reloadPending mark slides under way and are cleared in the slides' closing callbacks, so a new
 * slide needs an ending that does the same. The next button hands the dressed armature to the
 * record, while going back to the map clears it there.
 */
#include "Classes/scene/DressScene.h"

#include <cmath>

#include "Classes/GameController.h"
#include "Classes/GameTables.h"
#include "Classes/ItemCategories.h"
#include "Classes/layer/CommonUI.h"
#include "Classes/layer/Dialog.h"
#include "Classes/layer/MyIAPadapter.h"
#include "Classes/scene/SceneOfLayer.h"
#include "Classes/util/BrideModel.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/EaseActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/Bone.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "kit/device/Analytics.h"
#include "kit/util/CMAudioUtil.h"
#include "kit/util/CMVisibleRect.h"
#include "kit/util/FileUtility.h"

namespace {

constexpr const char* kLayoutFile = "studio/ui/dress.json";
constexpr const char* kBackground = "content/bg/dress_bg.jpg";
constexpr const char* kLeadIn = "sound/model/dress/dress_leadinline.mp3";
constexpr const char* kSelectSound = "sound/tools/select7.mp3";
constexpr const char* kCurtainSound = "sound/ui/magic_curtain.mp3";
constexpr const char* kNextPulse = "content/public_btn_next_2.png";
constexpr const char* kNoAdapter = "数据适配器Apdapter未初始化";
constexpr const char* kVoiceKey = "releaseVoiceBusy";
constexpr float kPanelSeconds = 0.3f;
constexpr float kPanelWidth = 152;
// While these seconds run, further items are put on without a praise voice, so quick taps do not
// pile voices on each other.
constexpr float kVoiceHoldSeconds = 5;
constexpr float kDeskStep = 95;
// The parked and shown margins differ by 152, the same distance as kPanelWidth, which hideGrid
// slides over. Change the two together, or the panel jumps when the margin is set after the move.
const eng::ui::Margin kItemBgParked{0, 0, -152, 140};
const eng::ui::Margin kItemBgShown{0, 0, 0, 140};
// The desk's two resting places. The moves only animate between them, 120 units on the first rise
// and kDeskStep on later ones, and the margin set after a move decides where the desk stays.
const eng::ui::Margin kDeskLow{0, 0, 0, -125};
const eng::ui::Margin kDeskRaised{0, 0, 0, -15};
const eng::Vec2 kTypeScrollParked{-1250, 15};

GameData* record() {
    return SingleTon<GameData>::getInstance();
}

CMAudioUtil* audio() {
    return CMAudioUtil::getInstance();
}

}  // namespace

eng::Scene* DressScene::scene() {
    return sceneHolding<DressScene>();
}

DressScene* DressScene::create() {
    return eng::create<DressScene>();
}

// Each make-up entry is retained here and released in the destructor, so the entries stay valid
// for this scene even if the record drops them meanwhile. Null entries are allowed and are skipped
// in both loops.
DressScene::DressScene() : saveMakeMap(record()->getSaveMakeMap()) {
    for (auto& entry : saveMakeMap)
        if (entry.second) entry.second->retain();
}

DressScene::~DressScene() {
    // The children go first, so that their textures have lost these users by the time
    // removeUnusedTextures looks for textures to free.
    removeAllChildren();
    for (auto& entry : saveMakeMap)
        if (entry.second) entry.second->release();
    eng::TextureCache::getInstance().removeUnusedTextures();
}

bool DressScene::init() {
    if (!DressLayer::initWithFile(kLayoutFile)) return false;
    setBackground(kBackground);
    initUI();
    audio()->playEffect(kLeadIn);
    return true;
}

// ---- the bride ----

void DressScene::initModel() {
    // A bride kept by the record comes back as she was left; only without one is she rebuilt from
    // the saved make-up.
    if (eng::Armature* kept = record()->getDressArmature()) {
        model = BrideModel::adoptKeptBride(kept);
    } else {
        model = BrideModel::restoreDressModel(saveMakeMap);
    }
    // The scene goes on without a bride: changeClothes, addItemSparkle and nextClicked each test
    // model for null before they use it.
    if (!model) {
        eng::log("DressScene: no bride to dress (%s)", BrideModel::kArmatureFile);
        return;
    }
    model->setScale(0.9f);
    model->setPosition(CMVisibleRect::getPositionAdapted({320, 450}));
    addToContentLayer(model, 0, 0);
    model->getAnimation()->playWithIndex(0);
}

std::string DressScene::getDressRootPath() {
    return ItemCategories::kItemRoot;
}

DressLayer::Icons DressScene::loadIconData(const std::string& type) {
    const std::string folder = getIconPath(type);
    const int count = FileUtility::getImgFileCount(folder);
    eng::log("icon count = %d", count);
    Icons icons;
    for (int n = 1; n <= count; ++n) {
        eng::Sprite* icon = eng::Sprite::create(folder + "/" + std::to_string(n) + ".png");
        if (!icon) continue;
        // The backing is a child of the icon with z-order -1, which draws it behind the icon, and
        // it is centred on it: an icon of 100 by 80 gets its backing at (50, 40).
        if (eng::Sprite* backing = eng::Sprite::create(ItemCategories::kIconBacking)) {
            const eng::Size& size = icon->getContentSize();
            backing->setPosition(size.width / 2, size.height / 2);
            icon->addChild(backing, -1);
        }
        icons.emplace_back(icon);
    }
    // emplace does not replace an existing entry. If the type is already cached, the earlier icons
    // stay and are the ones returned.
    return iconCache.emplace(type, std::move(icons)).first->second;
}

// The base class changes the clothes first; the choice is then stored in the record through the
// setter that the category's table row points to. Categories unknown to the table, or not marked
// inDressUp, stop before the record is touched.
void DressScene::changeClothes(const std::string& type, long n, bool hide) {
    DressLayer::changeClothes(type, n, hide);
    eng::log("===type  is  %s ===", type.c_str());
    const ItemCategories::Category* category = ItemCategories::find(type);
    if (!category || !category->inDressUp) return;
    (record()->*category->setter)(n);
    // The choice is already in the record at this point, so a missing bride only skips the bone
    // changes below.
    if (!model) return;
    // A gown and a mini skirt exclude each other, so putting on one hides the bone of the other;
    // otherwise both would show at once.
    if (type == "dress") BrideModel::hideBone(model, "mini_skirt_1");
    if (type == "mini_skirt") BrideModel::hideBone(model, "dress_1");
}

// ---- the item grid ----

void DressScene::initGridAndAdapter() {
    itemBg = findViewByName<eng::ui::ImageView>(rootWidget_, "dress_item_bg");
    if (!itemBg) {
        eng::log("DressScene: %s has no dress_item_bg; no item grid", kLayoutFile);
        return;
    }
    // The grid is placed from where the layout shows the panel, before the panel is parked.
    const eng::Vec2 at = itemBg->getPosition();
    itemBg->setLayoutMargin(kItemBgParked);
    // A grid or adapter that already exists is kept, so calling this again neither adds a second
    // grid to the panel nor loses the adapter's data.
    if (!gridView) {
        gridView = GridView::create({128, 530});
        gridView->setPosition(at.x + 15, at.y - 150);
        itemBg->addChild(gridView);
        gridView->setDirection(eng::ui::ScrollView::Direction::VERTICAL, 1);
        gridView->setVSpace(27);
        gridView->setOnItemClick([this](GridView* grid, long n) { itemClick(grid, n); });
    }
    if (!adapter) adapter = MyIAPadapter::create(gridView, ItemCategories::kChooseBox);
}

// Slides the panel to its home x of 83.5 in 0.3 seconds. gridBusy is set at once, so typeClickBack
// ignores tabs until the slide, or the reload that goes with it, has ended.
void DressScene::showGrid() {
    if (!itemBg) return;
    gridBusy = true;
    eng::log("=== the value  is  %f ===", itemBgHomeX);
    itemBg->runAction(
        eng::Sequence::create(eng::MoveTo::create(kPanelSeconds, {itemBgHomeX, itemBg->getPositionY()}),
                              eng::CallFunc::create([this] {
                                  eng::log("===== dress_item_bg's X = %f =====", itemBg->getPositionX());
                                  setTabsEnabled(false);
                                  itemBgShown();
                              })));
}

void DressScene::itemBgShown() {
    itemBg->setLayoutMargin(kItemBgShown);
    // A reload that slides the grid ends later; the tabs wait for it.
    if (reloadPending) return;
    setTabsEnabled(true);
    gridBusy = false;
}

// The reverse of showGrid: the panel moves from 83.5 to 83.5 + 152 = 235.5. The tabs that
// typeClickBack disables after this call are enabled again by itemBgHidden.
void DressScene::hideGrid() {
    if (!itemBg) return;
    gridBusy = true;
    eng::log("=== the value  is  %f ===", itemBgHomeX);
    itemBg->runAction(eng::Sequence::create(
        eng::MoveTo::create(kPanelSeconds, {itemBgHomeX + kPanelWidth, itemBg->getPositionY()}),
        eng::CallFunc::create([this] { parkGridContainer(); }),
        eng::CallFunc::create([this] { itemBgHidden(); })));
}

void DressScene::parkGridContainer() {
    if (gridView) gridView->getInnerContainer()->setPosition(gridView->getPositionX(), -200);
}

void DressScene::itemBgHidden() {
    itemBg->setLayoutMargin(kItemBgParked);
    setTabsEnabled(true);
    gridBusy = false;
}

// Swaps the items while the panel stays open. The grid slides aside, is refilled there and slides
// back, which takes 0.3 + 0.3 = 0.6 seconds; the panel's own move in showGrid ends after 0.3, so
// reloadPending makes itemBgShown leave the unlocking to gridSlideDone.
void DressScene::changeGridData(const std::string& type) {
    if (!itemBg || !gridView) {
        eng::log("DressScene::changeGridData: %s", kNoAdapter);
        return;
    }
    const eng::Vec2 at = itemBg->getPosition();
    reloadPending = true;
    // With the panel at x 83.5 the grid goes to 283.5 and returns to 93.5. The refill sits between
    // the two moves, so the icons change while the grid is off to the side.
    gridView->runAction(eng::Sequence::create(eng::MoveTo::create(kPanelSeconds, {at.x + 200, at.y - 150}),
                                              eng::CallFunc::create([this, type] { fillGrid(type); }),
                                              eng::MoveTo::create(kPanelSeconds, {at.x + 10, at.y - 150}),
                                              eng::CallFunc::create([this] { gridSlideDone(); })));
}

void DressScene::fillGrid(const std::string& type) {
    if (!adapter) {
        eng::log("DressScene::fillGrid: %s", kNoAdapter);
        return;
    }
    adapter->setData(getIconData(type), type);
    adapter->defaultChoose();
    // This must follow defaultChoose, or the default mark would replace the mark on the bride's
    // own hair.
    preselectOwnHair();
    gridView->setContentOffset(0);
}

void DressScene::gridSlideDone() {
    gridView->stopAllActions();
    itemBg->setVisible(true);
    reloadPending = false;
    setTabsEnabled(true);
    gridBusy = false;
}

// Fills the grid once a parked panel has had its 0.3 seconds to slide in. It calls the base
// class's changeGridData on purpose: the override would add the sideways slide and set
// reloadPending.
void DressScene::loadTypeGridLater() {
    DressLayer::changeGridData(curType);
    gridView->setVisible(true);
    gridView->scrollToLeftAndTop(0.5f, true);
    preselectOwnHair();
}

// Until a hair item is tapped, the grid marks the bride's own hair.
void DressScene::preselectOwnHair() {
    const ItemCategories::Category* category = ItemCategories::find(curType);
    if (adapter && category && category->preselectByModel && !hairChosen)
        adapter->setChoose(record()->getModelId());
}

void DressScene::itemClick(GridView*, long n) {
    audio()->playEffect(kSelectSound);
    if (!adapter) {
        eng::log("DressScene::itemClick: %s", kNoAdapter);
        return;
    }
    // The category comes from the adapter and not from curType, because openTab changes curType at
    // once while the grid may still show the previous category's items until it is refilled.
    const std::string type = adapter->getType();
    const ItemCategories::Category* category = ItemCategories::find(type);
    if (!category) return;
    // From now on preselectOwnHair leaves the mark alone, so coming back to the hair tab does not
    // mark the bride's own hair over the player's choice.
    if (type == "hair_style") hairChosen = true;
    changeClothes(type, n, true);
    audio()->playEffect(category->dressSound);
    adapter->setChoose(n);
    // In categories with firstIsNone, item 1 takes the piece off. It still plays the dressing
    // sound and gets the mark, but earns neither praise nor sparkle.
    const bool putsNothingOn = category->firstIsNone && n == 1;
    if (!voiceBusy && !putsNothingOn) playPraiseVoice(category->dressVoices);
    if (!putsNothingOn) addItemSparkle(type);
}

void DressScene::playPraiseVoice(int voiceList) {
    audio()->playRandomEffect(GameTables::voiceList(voiceList));
    voiceBusy = true;
    scheduleOnce([this](float) { releaseVoiceBusy(); }, kVoiceHoldSeconds, kVoiceKey);
}

void DressScene::releaseVoiceBusy() {
    voiceBusy = false;
}

// The sparkle sits on the middle of the picture the item's bone shows; no picture, no sparkle.
void DressScene::addItemSparkle(const std::string& type) {
    const ItemCategories::Category* category = ItemCategories::find(type);
    if (!model || !category) return;
    const auto& bones = model->getBoneDic();
    const auto found = bones.find(category->dressBone);
    if (found == bones.end() || !found->second->getDisplayRenderNode()) return;
    // The box is in world coordinates and is read after changeClothes has run, so it belongs to
    // the newly shown picture and not to the one before.
    const eng::Rect box = found->second->getDisplayWorldBox();
    eng::Vec2 centre{box.getMidX(), box.getMidY()};
    // The veil's sparkle is placed higher than the middle of its picture: a middle at y 400
    // becomes 600.
    if (type == "veil") centre.y *= 1.5f;
    eng::ParticleSystem* sparkle = eng::ParticleSystem::create(category->dressParticle);
    if (!sparkle) return;
    sparkle->setAutoRemoveOnFinish(true);
    sparkle->setPosition(centre);
    addToUILayer(sparkle, 0, 0);
}

// ---- the screen furniture ----

void DressScene::initUI() {
    initNextButton();
    initTypeScroll();
    dressBtnUp = findViewByName<eng::ui::CheckBox>(
        rootWidget_, "dress_btn_up",
        [this](eng::Ref* sender, eng::ui::Widget::TouchEventType type) { dressBtnUpClicked(sender, type); });
    // A ticked button stands for a low desk. showTypeScroll unticks it after the first rise, and
    // lowerDesk ticks it again.
    if (dressBtnUp) dressBtnUp->setSelected(true);
    initDesk();
}

void DressScene::initNextButton() {
    nextBtn = findViewByName<eng::ui::Button>(
        rootWidget_, "next",
        [this](eng::Ref* sender, eng::ui::Widget::TouchEventType type) { nextClicked(sender, type); });
    if (!nextBtn) return;
    eng::Sprite* pulse = eng::Sprite::create(kNextPulse);
    if (!pulse) return;
    const eng::Size& size = nextBtn->getContentSize();
    pulse->setPosition(size.width / 2, size.height / 2);
    nextBtn->addChild(pulse);
    // The two scale steps leave the size at 1 and serve as a pause: one second fading in, one
    // fading out and one invisible, so a pulse comes every 3 seconds.
    pulse->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::FadeIn::create(1.0f), eng::FadeOut::create(1.0f),
                              eng::ScaleTo::create(0.5f, 1), eng::ScaleTo::create(0.5f, 1))));
}

void DressScene::initTypeScroll() {
    typeScroll = findViewByName<eng::ui::ScrollView>(rootWidget_, "dress_Scroll");
    if (!typeScroll) return;
    // The tabs wait out of view to the left until the desk has risen and showTypeScroll brings
    // them in.
    typeScroll->setVisible(false);
    typeScroll->setPosition(kTypeScrollParked);
    for (eng::Node* child : typeScroll->getChildren()) {
        auto* tab = dynamic_cast<eng::ui::CheckBox*>(child);
        if (!tab) continue;
        tab->addEventListener(
            [this](eng::Ref* sender, eng::ui::CheckBox::EventType type) { typeClickBack(sender, type); });
        // For a tab, selected means closed. Tapping it unselects it, and that UNSELECTED event is
        // what opens its category in typeClickBack.
        tab->setSelected(true);
    }
}

void DressScene::initDesk() {
    desk = findViewByName<eng::ui::ImageView>(rootWidget_, "desk");
    if (!desk) return;
    desk->setLayoutMargin(kDeskLow);
    desk->runAction(eng::Sequence::create(eng::MoveBy::create(1.0f, {0, 120}), eng::CallFunc::create([this] {
                                              deskRaised();
                                              showTypeScroll();
                                          })));
}

void DressScene::deskRaised() {
    desk->setLayoutMargin(kDeskRaised);
}

void DressScene::showTypeScroll() {
    if (typeScroll) {
        typeScroll->setVisible(true);
        // The row overshoots to x 265 in one second and then settles back 200 units to 65.
        typeScroll->runAction(
            eng::Sequence::create(eng::MoveTo::create(1.0f, {265, 15}), eng::MoveTo::create(0.5f, {65, 15})));
    }
    if (dressBtnUp) dressBtnUp->setSelected(false);
}

void DressScene::dressBtnUpClicked(eng::Ref*, eng::ui::Widget::TouchEventType type) {
    if (type != eng::ui::Widget::TouchEventType::ENDED || !desk) return;
    // The button stays off until the move has ended. MoveBy is relative, so a second tap in
    // between would add another 95 units to a desk still on its way.
    dressBtnUp->setTouchEnabled(false);
    if (dressBtnUp->isSelected()) {
        desk->runAction(eng::Sequence::create(
            eng::EaseBackOut::create(eng::MoveBy::create(kPanelSeconds, {0, kDeskStep})),
            eng::CallFunc::create([this] {
                if (typeScroll) typeScroll->setVisible(true);
            }),
            eng::CallFunc::create([this] { dressBtnUp->setTouchEnabled(true); }),
            eng::CallFunc::create([this] { desk->setLayoutMargin(kDeskRaised); })));
    } else {
        desk->runAction(eng::Sequence::create(
            eng::EaseBackIn::create(eng::MoveBy::create(kPanelSeconds, {0, -kDeskStep})),
            eng::CallFunc::create([this] { dressBtnUp->setTouchEnabled(true); }),
            eng::CallFunc::create([this] { desk->setLayoutMargin(kDeskLow); })));
    }
}

// The shoes are hidden behind a raised desk, so their tab lowers it.
void DressScene::lowerDesk() {
    if (!desk) return;
    desk->runAction(
        eng::Sequence::create(eng::EaseBackIn::create(eng::MoveBy::create(kPanelSeconds, {0, -kDeskStep})),
                              eng::CallFunc::create([this] {
                                  // The button is brought into line with the lowered desk; left
                                  // unticked, its next tap would try to lower the desk again.
                                  if (!dressBtnUp) return;
                                  dressBtnUp->setTouchEnabled(true);
                                  dressBtnUp->setSelected(true);
                              }),
                              eng::CallFunc::create([this] { desk->setLayoutMargin(kDeskLow); })));
}

void DressScene::typeClickBack(eng::Ref* sender, eng::ui::CheckBox::EventType type) {
    auto* tab = dynamic_cast<eng::ui::CheckBox*>(sender);
    if (!tab) return;
    if (tab->getName() == "shoes") lowerDesk();
    if (gridBusy) return;
    if (type == eng::ui::CheckBox::EventType::UNSELECTED) {
        openTab(tab);
    } else {
        hideGrid();
        setTabsEnabled(false);
    }
}

// Chooses between two ways of filling the grid by where the panel stands. A parked panel slides in
// first and is then filled by loadTypeGridLater; a panel already open stays and only its grid is
// reloaded with a slide.
void DressScene::openTab(eng::ui::CheckBox* tab) {
    showGrid();
    curType = tab->getName();
    audio()->playEffect(kSelectSound);
    eng::log("==== %s ====", curType.c_str());
    const float x = itemBg ? itemBg->getPositionX() : 0;
    eng::log("==== dress_item_bg's X = %f ====", x);
    // The panel's x comes out of a layout and a move, so it is compared within half a unit.
    if (std::fabs(x - itemBgHomeX) >= 0.5f) {
        if (gridView)
            gridView->runAction(
                eng::Sequence::create(eng::DelayTime::create(kPanelSeconds),
                                      eng::CallFunc::create([this] { loadTypeGridLater(); })));
    } else {
        if (gridView) gridView->setVisible(true);
        changeGridData(curType);
    }
    setTabsEnabled(false);
    closeOtherTabs(tab);
}

void DressScene::setTabsEnabled(bool enabled) {
    if (!typeScroll) return;
    for (eng::Node* child : typeScroll->getChildren())
        if (auto* tab = dynamic_cast<eng::ui::CheckBox*>(child)) tab->setEnabled(enabled);
}

// Relies on typeScroll being there, which holds because the listener that leads here is attached
// to typeScroll's own children.
void DressScene::closeOtherTabs(eng::ui::CheckBox* open) {
    for (eng::Node* child : typeScroll->getChildren()) {
        auto* tab = dynamic_cast<eng::ui::CheckBox*>(child);
        if (tab && tab != open) tab->setSelected(true);
    }
}

// ---- leaving ----

void DressScene::nextClicked(eng::Ref*, eng::ui::Widget::TouchEventType type) {
    if (type != eng::ui::Widget::TouchEventType::ENDED || confirmed || !model) return;
    // Asked to leave: the bar, the back key and a second tap must not ask again.
    confirmed = true;
    // The record gets the bride before she leaves this scene's tree. In the other order the
    // parent's reference could be the last one, and the armature would be gone before it was
    // handed over.
    record()->setDressArmature(model);
    model->removeFromParent();
    audio()->playEffect(kCurtainSound);
    GameController::getInstance()->enterShareScene();
}

bool DressScene::onBackKeyDown() {
    // Once the next button has been accepted, the key is reported as not handled, so it cannot
    // start a second way out of the scene.
    if (confirmed) return false;
    mapBtnClicked();
    return true;
}

// The record is cleared before the base class acts on the answer, so the outfit is already gone
// when the scene changes. Dialogs of another type leave the record as it is.
void DressScene::onPositiveClick(Dialog* dialog) {
    // Back to the map, the outfit starts again from the record's defaults.
    if (dialog->getFuncType() == MAP) {
        record()->clearDressData();
        record()->clearDressArmature();
    }
    CommonUICallback::onPositiveClick(dialog);
}

void DressScene::onEnter() {
    Analytics::sendScreenEvent(GameTables::screenName(GameTables::kScreenDress));
    DressLayer::onEnter();
}

void DressScene::onEnterTransitionDidFinish() {
    DressLayer::onEnterTransitionDidFinish();
    // A scene can be entered more than once, and uiShown keeps a second entry from adding another
    // bar.
    if (!uiShown) buildCommonBar();
}

void DressScene::buildCommonBar() {
    uiShown = true;
    commonUI = addCommonBar(this);
}

void DressScene::onExit() {
    DressLayer::onExit();
}
