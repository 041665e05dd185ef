/*
 * Runs the photo studio: init builds the figures, particles and widgets from one layout, and taps
 * on the side buttons are sorted by name in shareBtnClickBack. Widgets that slide are kept in
 * lists beside their original margins; an action moves the widget, and its end callback then sets
 * the margin that matches the new place. A photo is a chain of steps, from permission through
 * flash and capture to the album's answer, during which the camera button stays disabled. Once
 * confirmed is set the scene is leaving and ignores its buttons and the back key. Late answers
 * reach the scene through lifeToken.
 */
#include "Classes/scene/ShareScene.h"

#include <array>

#include "Classes/GameController.h"
#include "Classes/GameData.h"
#include "Classes/GameTables.h"
#include "Classes/layer/CommonUI.h"
#include "Classes/layer/Dialog.h"
#include "Classes/layer/PhotoLayer.h"
#include "Classes/layer/SelectLayer.h"
#include "Classes/scene/SceneOfLayer.h"
#include "Classes/util/BrideModel.h"
#include "Classes/util/UtilSet.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/EaseActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/image/Image.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "kit/device/Analytics.h"
#include "kit/device/QVXInternalLibManager.h"
#include "kit/device/RuntimePermissionManager.h"
#include "kit/util/CMAudioUtil.h"
#include "kit/util/CMVisibleRect.h"

namespace {

constexpr const char* kLayoutFile = "studio/ui/show.json";
constexpr const char* kBackground = "content/bg/show_bg.jpg";
constexpr const char* kLeadIn = "sound/model/photo/photo_leadinline.mp3";
constexpr const char* kTakePhotoVoice = "sound/model/photo/photo_take_photo.mp3";
constexpr const char* kAfterChoiceVoice = "sound/model/photo/photo_after_chose_character.mp3";
constexpr const char* kCurtainSound = "sound/ui/magic_curtain.mp3";
constexpr const char* kCameraSound = "sound/ui/button_camera.mp3";
constexpr const char* kButtonSound = "sound/ui/button_common2.mp3";
constexpr const char* kMagicSound = "sound/ui/magic.mp3";
constexpr const char* kPersonPicture = "studio/ui/studio_ui/show/people_1.png";
constexpr const char* kBearPicture = "studio/ui/studio_ui/show/bear.png";
constexpr const char* kAlbumTitle = "Lumarelle";
constexpr const char* kCameraButton = "btn_camera";
constexpr const char* kVoiceKey = "releaseVoiceBusy";
constexpr const char* kUnlockKey = "unlockCamera";
constexpr float kSlideSeconds = 0.5f;
constexpr float kUnfoldSeconds = 0.3f;
constexpr float kVoiceHoldSeconds = 4;
constexpr float kLeaveDelaySeconds = 4;
constexpr float kFlashSeconds = 0.5f;
constexpr float kUnlockSeconds = 1.0f;

// The names are looked up in this order, but a missing button is skipped, so a place in
// sideButtons need not equal a place here.
const std::array<const char*, 4> kSideButtonNames{"btn_painting", "btn_people", "btn_particle",
                                                  kCameraButton};

struct ParticleRow {
    const char* file;
    eng::Vec2 position;
};
// The order is tied to the layout: btn_partical_1 switches row 0, btn_partical_2 row 1, and so on.
// The number of rows also sets how many check boxes are looked for.
const std::array<ParticleRow, 6> kPhotoParticleFiles{{
    {"photo_bubble.plist", {320, 0}},
    {"photo_petals.plist", {640, 960}},
    {"photo_heart.plist", {320, 0}},
    {"photo_butterfly.plist", {320, 0}},
    {"photo_rose.plist", {320, 960}},
    {"photo_clover.plist", {320, 960}},
}};

struct BearSpot {
    eng::Vec2 position;
    // The bride is added at order 1, so 0 draws the bear behind her and 2 in front.
    int localZ;
};
// Behind the bride at first; in front of her beside a friend.
const std::array<BearSpot, 3> kBearSpots{{{{494, 510}, 0}, {{1, 264}, 2}, {{274, 34}, 2}}};

bool bearWiggling = false;

GameData* record() {
    return SingleTon<GameData>::getInstance();
}

CMAudioUtil* audio() {
    return CMAudioUtil::getInstance();
}

eng::Vec2 adapted(const eng::Vec2& designPoint) {
    return CMVisibleRect::getPositionAdapted(designPoint);
}

}  // namespace

eng::Scene* ShareScene::scene() {
    return sceneHolding<ShareScene>();
}

ShareScene* ShareScene::create() {
    return eng::create<ShareScene>();
}

// The token owns a small copy of the this pointer, not the scene itself. Callbacks keep a weak_ptr
// to it, and lock gives them nothing once the destructor has dropped the token.
ShareScene::ShareScene() : lifeToken(std::make_shared<ShareScene*>(this)) {}

ShareScene::~ShareScene() {
    // Dropped before anything else is taken down, so a callback that arrives during the teardown
    // already finds the token expired.
    lifeToken.reset();
    // The manager is shared and does not belong to this scene, so the callback set by takePhoto is
    // taken back here.
    RuntimePermissionManager::getInstance()->onPermissionGrantedResult = nullptr;
    removeAllChildren();
    eng::TextureCache::getInstance().removeUnusedTextures();
}

bool ShareScene::isBearWiggling() {
    return bearWiggling;
}

bool ShareScene::init() {
    // A scene torn down mid-wiggle never heard the wiggle end.
    bearWiggling = false;
    if (!StudioLayer::initWithFile(kLayoutFile)) return false;
    setBackground(kBackground);
    initUI();
    audio()->playEffect(kLeadIn);
    return true;
}

// ---- building ----

void ShareScene::initUI() {
    if (rootWidget_) {
        setBtnClickCall(rootWidget_, [this](eng::Ref* sender, eng::ui::Widget::TouchEventType type) {
            shareBtnClickBack(sender, type);
        });
    } else {
        eng::log("ShareScene: %s cannot be read; the scene has no buttons", kLayoutFile);
    }
    initCheckBoxes();
    initSideButtons();
    initPeopleSprite();
    initBear();
    initBride();
    initParticles();
}

// Margins and boxes are pushed together, so one index fits both lists even when a box is missing.
// The tag keeps the number from the layout instead: without box 3, box 4 sits at index 2 but still
// carries tag 4 and switches the fourth emitter.
void ShareScene::initCheckBoxes() {
    for (int i = 1; i <= static_cast<int>(kPhotoParticleFiles.size()); ++i) {
        const std::string name = "btn_partical_" + std::to_string(i);
        auto* box = findViewByName<eng::ui::CheckBox>(rootWidget_, name);
        if (!box) {
            eng::log("ShareScene: %s has no check box %s", kLayoutFile, name.c_str());
            continue;
        }
        // Read before the collapsed margin replaces it below; this is the only record of where the
        // open menu puts the box.
        checkBoxMargins.push_back(box->getLayoutMargin());
        box->addEventListener([this](eng::Ref* sender, eng::ui::CheckBox::EventType type) {
            particleCheckBoxCallback(sender, type);
        });
        box->setLayoutMargin(collapsedMargin);
        box->setEnabled(false);
        box->setVisible(false);
        box->setTag(i);
        particleCheckBoxes.push_back(box);
    }
}

void ShareScene::initSideButtons() {
    for (const char* name : kSideButtonNames) {
        auto* button = findViewByName<eng::ui::Button>(rootWidget_, name);
        if (!button) {
            eng::log("ShareScene: %s has no button %s", kLayoutFile, name);
            continue;
        }
        sideButtons.push_back(button);
        sideButtonMargins.push_back(button->getLayoutMargin());
        // parkedMargin reads both lists at this index, so the button and its margin must already
        // be in them.
        button->setLayoutMargin(parkedMargin(sideButtons.size() - 1));
    }
}

// Just off the right edge of the screen.
eng::ui::Margin ShareScene::parkedMargin(size_t index) const {
    const eng::ui::Margin& m = sideButtonMargins[index];
    // A button 100 wide gets a right margin of -100, which puts its left edge on the screen's
    // right edge. The other three margins stay as the layout gave them.
    return {m.left, m.top, -sideButtons[index]->getContentSize().width, m.bottom};
}

void ShareScene::initPeopleSprite() {
    eng::Vec2 at{0, 0};
    // The placeholder only lends its position and is then hidden; without it the person stands at
    // the adapted point 0, 0.
    if (eng::ui::Widget* placeholder = findViewByName(rootWidget_, "people_1")) {
        placeholder->setVisible(false);
        at = placeholder->getPosition();
    } else {
        eng::log("ShareScene: %s has no people_1 placeholder", kLayoutFile);
    }
    peopleSprite = eng::Sprite::create(kPersonPicture);
    // An empty sprite stands in for a missing picture, because onPeopleSelected uses the pointer
    // without a test. The bear is made the same way for its own callbacks.
    if (!peopleSprite) peopleSprite = eng::Sprite::create();
    peopleSprite->setName("photo_person");
    peopleSprite->setPosition(adapted(at));
    peopleSprite->setVisible(false);
    addToContentLayer(peopleSprite, 0, 0);
}

void ShareScene::initBear() {
    bear = eng::Sprite::create(kBearPicture);
    if (!bear) bear = eng::Sprite::create();
    bear->setName("bear");
    bear->setScale(0.8f);
    bear->setPosition(adapted(kBearSpots[0].position));
    addToContentLayer(bear, kBearSpots[0].localZ, 0);
    UtilSet::getInstance()->addNodeEvent(
        bear, &eng::Director::getInstance().getEventDispatcher(),
        [this](eng::Node* node, eng::ui::Widget::TouchEventType type) { bearTouchCallback(node, type); });
}

void ShareScene::initBride() {
    if (eng::Armature* kept = record()->getDressArmature()) {
        bride = BrideModel::adoptKeptBride(kept);
        if (bride) {
            bride->getAnimation()->playWithIndex(0);
            bride->setPosition(adapted({360, 417}));
        }
    } else {
        // The painted make-up belongs to a dressed bride only.
        bride = BrideModel::createDefaultDressModel();
        if (bride) {
            bride->setPosition(adapted({380, 420}));
            bride->getAnimation()->playWithIndex(0);
        }
    }
    // The scene works without a bride: the pointer stays null, and leaveForWeddingRoom tests it
    // before use.
    if (!bride) {
        eng::log("ShareScene: no bride to pose (%s)", BrideModel::kArmatureFile);
        return;
    }
    bride->setScale(1.0f);
    addToContentLayer(bride, 1, 0);
}

// Six continuous emitters would spend every frame on particles nobody sees: each one only runs
// while it is shown.
void ShareScene::initParticles() {
    for (const ParticleRow& row : kPhotoParticleFiles) {
        eng::ParticleSystem* particle = eng::ParticleSystem::create(std::string("particle/") + row.file);
        if (!particle) {
            eng::log("ShareScene: particle/%s cannot be read", row.file);
            // The empty entry holds the place. Without it the later emitters would move up by one
            // and no longer match the tags of their check boxes.
            particles.push_back(nullptr);
            continue;
        }
        // Named after its file, so that a script can see which one shows.
        const std::string name(row.file);
        // photo_bubble.plist becomes photo_bubble; a name without a dot would be kept whole.
        particle->setName(name.substr(0, name.find('.')));
        particle->setPosition(adapted(row.position));
        // Stopped and hidden go together here as in particleCheckBoxCallback, which starts the
        // emitter again with resetSystem.
        particle->stopSystem();
        particle->setVisible(false);
        addToContentLayer(particle, 0, 0);
        particles.push_back(particle);
    }
}

// ---- the side buttons ----

void ShareScene::slideSideButtonsIn() {
    for (size_t i = 0; i < sideButtons.size(); ++i) {
        eng::ui::Button* button = sideButtons[i];
        // This is the way from the parked margin to the original one. A button 100 wide with a
        // right margin of 20 starts at -100 and moves by -120, which leaves it 20 from the edge.
        const float by = -button->getContentSize().width - sideButtonMargins[i].right;
        button->runAction(
            eng::Sequence::create(eng::EaseBackOut::create(eng::MoveBy::create(kSlideSeconds, {by, 0})),
                                  eng::CallFunc::create([this, i] { afterSideButtonShow(i); })));
    }
}

void ShareScene::afterSideButtonShow(size_t index) {
    // The action has moved only the position. With the margin set to match, a new layout pass
    // finds the button where the slide left it.
    sideButtons[index]->setLayoutMargin(sideButtonMargins[index]);
}

void ShareScene::afterSideButtonHide(size_t index) {
    sideButtons[index]->setLayoutMargin(parkedMargin(index));
}

void ShareScene::shareBtnClickBack(eng::Ref* sender, eng::ui::Widget::TouchEventType type) {
    // Only the lifting of the finger counts as a tap, and nothing is accepted once leaving has
    // begun.
    if (type != eng::ui::Widget::TouchEventType::ENDED || confirmed) return;
    auto* button = dynamic_cast<eng::ui::Button*>(sender);
    if (!button) return;
    const std::string& name = button->getName();
    if (name == "btn_painting") {
        leaveByPainting();
    } else if (name == kCameraButton) {
        takePhoto(button);
    } else if (name == "btn_particle") {
        toggleParticleMenu(button);
    } else if (name == "btn_people") {
        openPeoplePicker(button);
    } else {
        eng::log("==== %s : undefine btn named %s ====", "shareBtnClickBack", name.c_str());
    }
}

void ShareScene::leaveByPainting() {
    // Set first: from here on shareBtnClickBack and onBackKeyDown turn the player away, so the
    // wedding room is asked for once.
    confirmed = true;
    if (commonUI) commonUI->uiDisapear();
    for (size_t i = 0; i < sideButtons.size(); ++i) {
        eng::ui::Button* button = sideButtons[i];
        // A slide-in still under way would add its move to this one.
        button->stopAllActions();
        // A stopped slide may have left the button halfway. Putting the original margin back gives
        // the move below a known start.
        afterSideButtonShow(i);
        // The slide-in reversed: a right margin of 20 and a width of 100 give a move of 120 to the
        // right.
        const float by = sideButtonMargins[i].right + button->getContentSize().width;
        button->runAction(
            eng::Sequence::create(eng::EaseBackIn::create(eng::MoveBy::create(kSlideSeconds, {by, 0})),
                                  eng::CallFunc::create([this, i] { afterSideButtonHide(i); })));
    }
    // The voice starts at once and the scene changes 4 s later, long after the half-second slide
    // has ended.
    runAction(eng::Sequence::create(eng::CallFunc::create([this] { playTakePhotoVoice(); }),
                                    eng::DelayTime::create(kLeaveDelaySeconds),
                                    eng::CallFunc::create([this] { leaveForWeddingRoom(); })));
}

void ShareScene::playTakePhotoVoice() {
    audio()->playEffect(kTakePhotoVoice);
}

void ShareScene::leaveForWeddingRoom() {
    // She may be the armature that GameData keeps, so she is taken out of this scene before the
    // next one is asked for.
    if (bride) bride->removeFromParent();
    audio()->playEffect(kCurtainSound);
    GameController::getInstance()->enterWeddingRoom();
}

void ShareScene::openPeoplePicker(eng::ui::Button* peopleButton) {
    // Set when the picker is asked for, not when somebody is picked. takePhoto reads it to add a
    // second voice line to the camera sound.
    peopleChosen = true;
    audio()->playEffect(kButtonSound);
    eng::Vec2 origin = peopleButton->getPosition();
    // The button's position is relative to its parent, while the picker is given a point in world
    // coordinates.
    if (eng::Node* parent = peopleButton->getParent()) origin = parent->convertToWorldSpace(origin);
    SelectLayer* picker = SelectLayer::create(origin);
    if (!picker) return;
    std::weak_ptr<ShareScene*> alive = lifeToken;
    picker->selectCallback = [alive](const std::string& path) {
        if (auto scene = alive.lock()) (*scene)->onPeopleSelected(path);
    };
    addToUILayer(picker, 100, 0);
}

void ShareScene::onPeopleSelected(const std::string& picturePath) {
    // An empty path means nobody: the person is hidden, and the bear keeps its present spot and
    // order.
    if (picturePath.empty()) {
        peopleSprite->setVisible(false);
        return;
    }
    // Made only for its frame. peopleSprite itself stays, and with it the name, position and
    // drawing order given in initPeopleSprite.
    eng::Sprite* picture = eng::Sprite::create(picturePath);
    if (!picture) {
        eng::log("ShareScene: %s cannot be shown; the person stays as she was", picturePath.c_str());
        return;
    }
    peopleSprite->setSpriteFrame(picture->getSpriteFrame());
    peopleSprite->setVisible(true);
    // The bounds must fit the three entries of kBearSpots. Position and order come from the same
    // entry, since each spot is meant for one side of the bride.
    const BearSpot& spot = kBearSpots[static_cast<size_t>(eng::Random::getInstance().nextInt(0, 2))];
    bear->setPosition(adapted(spot.position));
    bear->setLocalZOrder(spot.localZ);
}

// ---- the particles ----

void ShareScene::toggleParticleMenu(eng::ui::Button* particleButton) {
    // Locked until the boxes have arrived. A second tap during the slide would add an opposite
    // move to the running one, and particleMenuOpen changes only at the end of the slide.
    particleButton->setEnabled(false);
    if (particleMenuOpen)
        foldParticleMenu(particleButton);
    else
        unfoldParticleMenu(particleButton);
}

void ShareScene::foldParticleMenu(eng::ui::Button* particleButton) {
    for (size_t i = 0; i < particleCheckBoxes.size(); ++i) {
        // Closing moves towards the right edge: a box with an original right margin of 112 goes
        // 112 - 12 = 100 to the right. Unfolding uses the same difference with the sign turned
        // round.
        const float by = checkBoxMargins[i].right - collapsedMargin.right;
        particleCheckBoxes[i]->runAction(eng::Sequence::create(
            eng::EaseBackIn::create(eng::MoveBy::create(kSlideSeconds, {by, 0})),
            eng::CallFunc::create([this, i, particleButton] { afterParticleMenuClose(i, particleButton); })));
    }
    // With no boxes there is no slide and so no end callback, and the button locked by
    // toggleParticleMenu has to be released here.
    if (particleCheckBoxes.empty()) particleButton->setEnabled(true);
}

void ShareScene::unfoldParticleMenu(eng::ui::Button* particleButton) {
    audio()->playEffect(kButtonSound);
    for (size_t i = 0; i < particleCheckBoxes.size(); ++i) {
        eng::ui::CheckBox* box = particleCheckBoxes[i];
        // The box must be visible for its slide to be seen, but it can be ticked only after
        // afterParticleMenuOpen enables it.
        box->setVisible(true);
        const float by = collapsedMargin.right - checkBoxMargins[i].right;
        box->runAction(eng::Sequence::create(
            eng::EaseElasticOut::create(eng::MoveBy::create(kUnfoldSeconds, {by, 0})),
            eng::CallFunc::create([this, i, particleButton] { afterParticleMenuOpen(i, particleButton); })));
    }
    if (particleCheckBoxes.empty()) particleButton->setEnabled(true);
}

void ShareScene::afterParticleMenuClose(size_t index, eng::ui::Button* particleButton) {
    // Each box reports for itself, so the flag and the button are set once per box, to the same
    // values each time.
    particleMenuOpen = false;
    eng::ui::CheckBox* box = particleCheckBoxes[index];
    box->setLayoutMargin(collapsedMargin);
    particleButton->setEnabled(true);
    // A folded box is disabled as well as hidden, as it was when initCheckBoxes set it up.
    box->setEnabled(false);
    box->setVisible(false);
}

void ShareScene::afterParticleMenuOpen(size_t index, eng::ui::Button* particleButton) {
    particleMenuOpen = true;
    eng::ui::CheckBox* box = particleCheckBoxes[index];
    box->setLayoutMargin(checkBoxMargins[index]);
    box->setEnabled(true);
    particleButton->setEnabled(true);
}

void ShareScene::particleCheckBoxCallback(eng::Ref* sender, eng::ui::CheckBox::EventType) {
    auto* box = dynamic_cast<eng::ui::CheckBox*>(sender);
    if (!box) return;
    // Tags count from 1 and the emitters from 0. The test that follows also covers a null entry,
    // left where a particle file could not be read.
    const int index = box->getTag() - 1;
    if (index >= 0 && index < static_cast<int>(particles.size()) && particles[index]) {
        eng::ParticleSystem* particle = particles[index];
        // The state is read from the box itself, not from the event type, which goes unused.
        if (box->isSelected()) {
            particle->resetSystem();
            particle->setVisible(true);
        } else {
            particle->stopSystem();
            particle->setVisible(false);
        }
    }
    // The sound and the praise come with any tick or untick, even where the emitter is missing.
    audio()->playEffect(kMagicSound);
    playeFF();
}

void ShareScene::playeFF() {
    // Ticks in quick succession get one voice: the flag set by playPraiseVoice holds back further
    // ones for 4 s, until the scheduled call clears it.
    if (voiceBusy) return;
    playPraiseVoice();
    scheduleOnce([this](float) { releaseVoiceBusy(); }, kVoiceHoldSeconds, kVoiceKey);
}

void ShareScene::playPraiseVoice() {
    audio()->playRandomEffect(GameTables::voiceList(GameTables::photoVoices));
    voiceBusy = true;
}

void ShareScene::releaseVoiceBusy() {
    voiceBusy = false;
}

// ---- the bear ----

void ShareScene::bearTouchCallback(eng::Node*, eng::ui::Widget::TouchEventType type) {
    if (type != eng::ui::Widget::TouchEventType::ENDED || bearWiggling) return;
    bearWiggling = true;
    // The turns add up to -10 + 20 - 10 = 0, so the bear ends at the angle it began with. One
    // wiggle lasts 0.4 s and the repeat makes it 0.8 s; taps in that time are ignored.
    auto* wiggle = eng::Sequence::create(eng::RotateBy::create(0.1f, -10), eng::RotateBy::create(0.2f, 20),
                                         eng::RotateBy::create(0.1f, -10));
    bear->runAction(eng::Sequence::create(eng::Repeat::create(wiggle, 2),
                                          eng::CallFunc::create([this] { afterBearWiggle(); })));
}

void ShareScene::afterBearWiggle() {
    bearWiggling = false;
}

// ---- the camera ----

void ShareScene::takePhoto(eng::ui::Button* camera) {
    audio()->playEffect(kCameraSound);
    if (peopleChosen) audio()->playEffect(kAfterChoiceVoice);
    eng::log("==== camera ====");
    // One photo at a time. Both a refused permission and a finished save, good or bad, lead to
    // unlockCamera, and any new way out of the chain must do so too.
    camera->setEnabled(false);
    std::weak_ptr<ShareScene*> alive = lifeToken;
    RuntimePermissionManager* permissions = RuntimePermissionManager::getInstance();
    // Set before the request goes out, so that an answer given at once already finds its receiver.
    permissions->onPermissionGrantedResult = [alive](int code, bool granted) {
        if (auto scene = alive.lock()) (*scene)->onPermissionGrantedResult(code, granted);
    };
    permissions->requestRuntimePermissions(kPermissionRequestCode, kPermissionMask);
}

void ShareScene::onPermissionGrantedResult(int requestCode, bool granted) {
    // The code tells this scene's request from others that may be answered through the same
    // manager.
    if (requestCode != kPermissionRequestCode) return;
    if (granted) {
        // The zero delay takes saveImage out of the permission callback and lets the scene's own
        // actions start it.
        runAction(
            eng::Sequence::create(eng::DelayTime::create(0), eng::CallFunc::create([this] { saveImage(); })));
        eng::log("-------->anroid runtime permisson was granted,requestcode = %d", requestCode);
    } else {
        eng::log("-------->anroid runtime permisson was not  granted,requestcode = %d", requestCode);
        // A refusal must not leave a dead camera: the player may allow it on the next try.
        scheduleOnce([this](float seconds) { unlockCamera(seconds); }, kUnlockSeconds, kUnlockKey);
    }
}

void ShareScene::saveImage() {
    whiteBlur();
}

void ShareScene::whiteBlur() {
    const eng::Size visible = CMVisibleRect::getVisibleSize();
    eng::LayerColor* flash =
        eng::LayerColor::create(eng::Color4B(255, 255, 255, 255), visible.width, visible.height);
    flash->setPosition(CMVisibleRect::getVisibleOrigin());
    addToUILayer(flash, 0, 0);
    // The white sheet fades from opaque to clear in 0.5 s, then the photo is taken, and the sheet
    // removes itself last. It lies on the UI layer, which captureAndSavePhoto does not draw.
    flash->runAction(eng::Sequence::create(eng::FadeOut::create(kFlashSeconds),
                                           eng::CallFunc::create([this] { captureAndSavePhoto(); }),
                                           eng::RemoveSelf::create()));
}

void ShareScene::captureAndSavePhoto() {
    // Only the backdrop and the content layer are drawn, which keeps the buttons, the bar and the
    // pop-ups out of the picture.
    eng::RenderTexture* photo = UtilSet::getInstance()->captureScreen({getBgLayer(), getContentLayer()},
                                                                      {kCaptureWidth, kCaptureHeight});
    if (!photo) {
        eng::log("ShareScene: the photo could not be taken");
        // A failed capture takes the same way as a failed save, so the player gets a message and
        // the camera is unlocked.
        saveFileCallback(false);
        return;
    }
    if (eng::Sprite* sprite = photo->getSprite())
        if (eng::Texture* texture = sprite->getTexture()) texture->setAliasTexParameters();
    // The album bridge keeps its own reference when it finishes later.
    const eng::RefPtr<eng::Image> image = eng::RefPtr<eng::Image>::adopt(photo->newImage());
    std::weak_ptr<ShareScene*> alive = lifeToken;
    QVXInternalLibManager::saveToAlbum(
        image.get(),
        [alive](bool ok) {
            if (auto scene = alive.lock()) (*scene)->saveFileCallback(ok);
        },
        kAlbumTitle);
    // The pop-up does not wait for the album: it shows the captured picture while the result of
    // the save may still be on its way.
    if (PhotoLayer* popup = PhotoLayer::create(photo, BRIDE, 0.84f, -3, -15)) addToUILayer(popup, 100, 0);
}

void ShareScene::saveFileCallback(bool ok) {
    QVXInternalLibManager::popAlertDialog(ok ? "Save Successfully!" : "Save Failed!");
    // Success and failure both unlock the camera, one second after the message is asked for.
    scheduleOnce([this](float seconds) { unlockCamera(seconds); }, kUnlockSeconds, kUnlockKey);
}

void ShareScene::unlockCamera(float) {
    // The button is looked up again by name, as no member keeps it, and a layout without it is
    // simply passed over.
    if (auto* camera = findViewByName<eng::ui::Button>(rootWidget_, kCameraButton)) camera->setEnabled(true);
}

// ---- the bar, the back key, the stage ----

bool ShareScene::onBackKeyDown() {
    // While the scene is leaving the key is reported as not handled; otherwise it does the same as
    // the bar's map button.
    if (confirmed) return false;
    mapBtnClicked();
    return true;
}

void ShareScene::onEnter() {
    Analytics::sendScreenEvent(GameTables::screenName(GameTables::kScreenPhoto));
    StudioLayer::onEnter();
}

void ShareScene::onEnterTransitionDidFinish() {
    StudioLayer::onEnterTransitionDidFinish();
    // The engine calls this each time the scene comes to the front. The bar must be added once,
    // and a second slide-in would push the buttons further left than their margins allow.
    if (uiShown) return;
    buildCommonBar();
    slideSideButtonsIn();
}

void ShareScene::buildCommonBar() {
    uiShown = true;
    commonUI = addCommonBar(this);
}

void ShareScene::onExit() {
    StudioLayer::onExit();
}
