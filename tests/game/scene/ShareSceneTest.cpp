/*
 * Drives the photo studio scene through its button callbacks and checks what the player would see,
 * hear and get saved. enter() builds the scene on a fresh SceneTestStage, press() hands a button's
 * release to it, and the clock is then moved by hand to just before or just after a delay. Device
 * work ends in recorders: a permission request waits there until answerAll() replies, while album
 * saves, alerts and mails pile up for reading. Sounds are counted since the last clear. The people
 * picker is also tested alone, in an otherwise empty scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "Classes/GameController.h"
#include "Classes/GameData.h"
#include "Classes/GameTables.h"
#include "Classes/layer/PhotoLayer.h"
#include "Classes/layer/SelectLayer.h"
#include "Classes/scene/MapScene.h"
#include "Classes/scene/ShareScene.h"
#include "Classes/util/BrideModel.h"
#include "engine/armature/Armature.h"
#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "kit/util/CMVisibleRect.h"
#include "tests/game/scene/SceneTestStage.h"

namespace {

using gametest::SceneTestStage;
using TouchType = eng::ui::Widget::TouchEventType;

// One record serves the whole process, and SceneTestStage resets it before each test. A bride to
// be posed must be put in it before enter(), because the scene is built there.
GameData* record() {
    return SingleTon<GameData>::getInstance();
}

// Looks at direct children only and returns the first that casts to T, or null, so it serves both
// to fetch a pop-up and to show that it has closed. The parent must not be null.
template <typename T>
T* childOfType(eng::Node* parent) {
    for (eng::Node* child : parent->getChildren())
        if (auto* found = dynamic_cast<T*>(child)) return found;
    return nullptr;
}

// `studio` is a plain pointer into the running scene, good only until another scene is shown; a
// test that swaps scenes has to reassign or clear it.
class ShareSceneTest : public ::testing::Test {
protected:
    void enter() {
        studio = env.show<ShareScene>(ShareScene::scene());
        ASSERT_TRUE(studio);
        env.stage().advance(1.0);  // the side buttons have slid in
    }
    // Searches the studio's own root widget; the buttons of a pop-up are looked up from that
    // pop-up's root instead.
    eng::ui::Button* button(const std::string& name) {
        return StudioLayer::findViewByName<eng::ui::Button>(studio->getRootWidget(), name);
    }
    // Goes straight to the scene's callback, so the button's position and the touch dispatch play
    // no part.
    void press(const std::string& name) { studio->shareBtnClickBack(button(name), TouchType::ENDED); }
    kittest::RecordingPermissions& permissions() { return *env.device().permissions; }
    kittest::RecordingInternalLib& lib() { return *env.device().internalLib; }
    // Counts the photo praise played since the last clearSounds(), whichever line was picked.
    size_t praiseLines() {
        // The list names one line twice; each line is counted once.
        const GameTables::VoiceList& list = GameTables::voiceList(GameTables::photoVoices);
        // With a list of a, b, b, a single play of b would count as 2 without the set.
        const std::set<std::string> lines(list.begin(), list.end());
        size_t n = 0;
        for (const std::string& line : lines) n += env.effectsPlayed(line);
        return n;
    }

    SceneTestStage env;
    ShareScene* studio = nullptr;
};

// Runs three answers through one scene without rebuilding it, so each pass also shows that the one
// before gave the button back. A save that fails is still one attempt, hence `saves` is 1 there
// and 0 only on refusal.
TEST_F(ShareSceneTest, CameraAsksOnceAndTheAnswerDecidesWhatFollows) {
    const struct {
        const char* name;
        bool granted;
        bool albumSucceeds;
        size_t saves;
        // Null where no save is tried; it is read only when `saves` is not 0.
        const char* alert;
        const char* log;
    } cases[] = {
        {"granted, saved", true, true, 1, "Save Successfully!", "permisson was granted,requestcode = 1"},
        {"granted, album fails", true, false, 1, "Save Failed!", "permisson was granted,requestcode = 1"},
        {"refused", false, true, 0, nullptr, "permisson was not  granted,requestcode = 1"},
    };
    enter();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorders outlive a pass, so their lists are emptied to make the counts below belong
        // to this case alone.
        lib().albumSaves.clear();
        lib().alerts.clear();
        lib().albumSaveSucceeds = c.albumSucceeds;
        env.clearSounds();
        // Made anew on each pass, since the first two cases expect the same text and an old entry
        // would satisfy the second.
        eng::LogCapture log;
        press("btn_camera");
        EXPECT_EQ(env.effectsPlayed("sound/ui/button_camera.mp3"), 1u);
        EXPECT_FALSE(button("btn_camera")->isEnabled());
        // Exactly one on each pass, which holds only if the answer of the pass before emptied the
        // list.
        ASSERT_EQ(permissions().requests.size(), 1u);
        EXPECT_EQ(permissions().requests[0].code, 1);
        EXPECT_EQ(permissions().requests[0].mask, 0x800000);
        // Code 2 does not match the pending request's code 1, so even a granted answer must be
        // ignored. The second that follows gives a wrong save time to show up.
        studio->onPermissionGrantedResult(2, true);
        env.stage().advance(1.0);
        EXPECT_TRUE(lib().albumSaves.empty()) << "another request's answer changes nothing";
        permissions().answerAll(c.granted);
        EXPECT_TRUE(log.contains(c.log));
        env.stage().advance(0.7);  // the flash has faded
        ASSERT_EQ(lib().albumSaves.size(), c.saves);
        if (c.saves) {
            EXPECT_EQ(lib().albumSaves[0].title, "Lumarelle");
            EXPECT_EQ(lib().albumSaves[0].image->getWidth(), 598);
            EXPECT_EQ(lib().albumSaves[0].image->getHeight(), 886);
            ASSERT_EQ(lib().alerts.size(), 1u);
            EXPECT_EQ(lib().alerts[0], c.alert);
            PhotoLayer* popup = childOfType<PhotoLayer>(studio->getUILayer());
            ASSERT_NE(popup, nullptr);
            EXPECT_EQ(popup->getLocalZOrder(), 100);
            // Closed so that the next pass does not find this pop-up in place of its own, as
            // childOfType() returns the first match.
            popup->dismiss();
        }
        // A refusal gives the camera back too, a second later, so that the player can try again.
        EXPECT_FALSE(button("btn_camera")->isEnabled());
        // That makes 1.8 s since the answer: the check at 0.7 s found the button still disabled,
        // this one must find it back.
        env.stage().advance(1.1);
        EXPECT_TRUE(button("btn_camera")->isEnabled());
    }
}

// Follows a picture from the camera to the mail: the granted answer opens the pop-up, whose mail
// button must send exactly one mail.
TEST_F(ShareSceneTest, ThePhotoPopUpMailsTheBridesPicture) {
    enter();
    press("btn_camera");
    permissions().answerAll(true);
    env.stage().advance(0.7);
    PhotoLayer* popup = childOfType<PhotoLayer>(studio->getUILayer());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getPhotoType(), BRIDE);
    popup->btnClickBack(StudioLayer::findViewByName(popup->getRootWidget(), "mail_2"), TouchType::ENDED);
    env.stage().advance(0.5);
    ASSERT_EQ(lib().mails.size(), 1u);
    EXPECT_FALSE(lib().mails[0].subject.empty());
    // A path alone would prove little, so the attached file itself must be on disk.
    EXPECT_TRUE(std::filesystem::exists(lib().mails[0].filePath));
}

// Proves by colour that the interface stays out of the picture. An opaque magenta marker is put in
// the UI layer, near the middle of the 640 x 960 design, and not one pixel of it may turn up; the
// white count does the same for the flash.
TEST_F(ShareSceneTest, TheSavedPictureHoldsNoButtonNoBarAndNoFlash) {
    enter();
    eng::LayerColor* marker = eng::LayerColor::create(eng::Color4B(255, 0, 255, 255), 20, 20);
    marker->setPosition(CMVisibleRect::getPositionAdapted({310, 470}));
    studio->addToUILayer(marker, 50, 0);
    press("btn_camera");
    permissions().answerAll(true);
    env.stage().advance(0.7);
    ASSERT_EQ(lib().albumSaves.size(), 1u);
    const eng::Image& image = *lib().albumSaves[0].image;
    size_t magenta = 0, white = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x) {
            // Four bytes per pixel, row after row: in a picture 598 wide, x 3 and y 2 start at 4 *
            // (2 * 598 + 3) = 4796.
            const uint8_t* p = image.getData() + 4 * (static_cast<size_t>(y) * image.getWidth() + x);
            if (p[0] > 240 && p[1] < 20 && p[2] > 240) ++magenta;
            if (p[0] == 255 && p[1] == 255 && p[2] == 255) ++white;
        }
    EXPECT_EQ(magenta, 0u);
    // The limit is half the pixels, for 598 x 886 that is 529828 / 2 = 264914. It is not zero
    // because the scene may hold some white of its own.
    EXPECT_LT(white, image.getDataLen() / 4 / 2) << "the flash is not in the picture";
}

// The three toggles run with no clock step between them, so they share one four-second window: the
// click sounds 3 times, the praise once. Box and emitter are paired by index, 2 in both lists.
TEST_F(ShareSceneTest, ACheckBoxShowsItsParticleAndPraiseComesAtMostOncePerFourSeconds) {
    enter();
    press("btn_particle");
    EXPECT_FALSE(button("btn_particle")->isEnabled()) << "disabled while the boxes move";
    env.stage().advance(0.5);
    EXPECT_TRUE(button("btn_particle")->isEnabled());
    EXPECT_TRUE(studio->isParticleMenuOpen());
    eng::ui::CheckBox* hearts = studio->getParticleCheckBoxes().at(2);
    eng::ParticleSystem* heart = studio->getParticles().at(2);
    EXPECT_TRUE(hearts->isVisible());
    EXPECT_FALSE(heart->isVisible());
    env.clearSounds();
    for (bool on : {true, false, true}) {
        hearts->setSelected(on);
        // Called by hand with the event that matches the new state; the count of 3 below also
        // shows that setSelected() does not add a call of its own.
        studio->particleCheckBoxCallback(
            hearts, on ? eng::ui::CheckBox::EventType::SELECTED : eng::ui::CheckBox::EventType::UNSELECTED);
        EXPECT_EQ(heart->isVisible(), on);
        EXPECT_EQ(heart->isActive(), on) << "a hidden emitter does not run";
    }
    EXPECT_EQ(env.effectsPlayed("sound/ui/magic.mp3"), 3u);
    EXPECT_EQ(praiseLines(), 1u);
    press("btn_particle");
    env.stage().advance(0.6);
    EXPECT_FALSE(studio->isParticleMenuOpen());
    EXPECT_FALSE(hearts->isVisible());
    EXPECT_FALSE(hearts->isEnabled());
}

// Chooses a friend, then twice brings no one: the empty path hides the friend, and a picture that
// cannot load must leave the friend hidden. The bear keeps its spot from the first choice when the
// empty path comes.
TEST_F(ShareSceneTest, PeoplePickerPlacesTheFriendAndMovesTheBearToASpot) {
    enter();
    press("btn_people");
    SelectLayer* picker = childOfType<SelectLayer>(studio->getUILayer());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->getLocalZOrder(), 100);
    env.stage().advance(0.6);
    // The picker's buttons sit in a layout that is the first child of its content layer, so the
    // search starts there.
    auto* layout = dynamic_cast<eng::ui::Widget*>(picker->getContentLayer()->getChildren().at(0));
    eng::ui::Widget* second = StudioLayer::findViewByName(layout, "btn_people2");
    ASSERT_NE(second, nullptr);
    picker->btnClickBack(second, TouchType::ENDED);
    env.stage().advance(0.6);
    EXPECT_EQ(childOfType<SelectLayer>(studio->getUILayer()), nullptr);
    EXPECT_TRUE(studio->getPeopleSprite()->isVisible());
    const eng::Vec2 bearAt = studio->getBear()->getPosition();
    bool onASpot = false;
    // Which spot the bear takes is not fixed, so a match with one of these three is enough.
    for (eng::Vec2 spot : {eng::Vec2{494, 510}, eng::Vec2{1, 264}, eng::Vec2{274, 34}})
        onASpot = onASpot || bearAt == CMVisibleRect::getPositionAdapted(spot);
    EXPECT_TRUE(onASpot);
    studio->onPeopleSelected("");
    EXPECT_FALSE(studio->getPeopleSprite()->isVisible());
    EXPECT_EQ(studio->getBear()->getPosition(), bearAt) << "no one leaves the bear where it is";
    eng::LogCapture log;
    studio->onPeopleSelected("studio/ui/studio_ui/show/nobody_here.png");
    EXPECT_FALSE(studio->getPeopleSprite()->isVisible()) << "a picture that cannot load changes nothing";
    env.clearSounds();
    press("btn_camera");
    // The friend is hidden by now, but one was chosen earlier, and the press must still play this
    // line once.
    EXPECT_EQ(env.effectsPlayed("sound/model/photo/photo_after_chose_character.mp3"), 1u);
}

// Presses each button twice: the second press comes while the picker is closing and must not bring
// a second answer. An unknown name is logged and then answers with an empty path, as btn_no does.
TEST_F(ShareSceneTest, PickerAnswersOnceWithThePathOfItsButton) {
    const struct {
        const char* button;
        const char* path;
        bool logged;
    } cases[] = {
        {"btn_people1", "studio/ui/studio_ui/show/people_1.png", false},
        {"btn_people2", "studio/ui/studio_ui/show/people_2.png", false},
        {"btn_people3", "studio/ui/studio_ui/show/people_3.png", false},
        {"btn_people4", "studio/ui/studio_ui/show/people_4.png", false},
        {"btn_no", "", false},
        {"btn_other", "", true},
    };
    eng::Scene* holder = eng::Scene::create();
    env.show<eng::Scene>(holder);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        SelectLayer* picker = SelectLayer::create({583, 375});
        std::vector<std::string> answers;
        // `answers` is captured by reference and ends with this pass, so the picker has to answer
        // and be gone before then; the 0.6 s after the presses covers both.
        picker->selectCallback = [&answers](const std::string& path) { answers.push_back(path); };
        holder->addChild(picker);
        env.stage().advance(0.6);
        // Never added to a scene: its name is all that tells one case from the next.
        eng::ui::Button* sender = eng::ui::Button::create();
        sender->setName(c.button);
        eng::LogCapture log;
        picker->btnClickBack(sender, TouchType::ENDED);
        picker->btnClickBack(sender, TouchType::ENDED);
        EXPECT_EQ(log.contains(std::string("==== Undefine Button : ") + c.button), c.logged);
        env.stage().advance(0.6);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0], c.path);
        EXPECT_EQ(childOfType<SelectLayer>(holder), nullptr);
    }
    SelectLayer* silent = SelectLayer::create({0, 0});
    holder->addChild(silent);
    env.stage().step();
    eng::ui::Button* no = eng::ui::Button::create();
    no->setName("btn_no");
    silent->btnClickBack(no, TouchType::ENDED);
    env.stage().advance(0.6);
    EXPECT_EQ(childOfType<SelectLayer>(holder), nullptr) << "without a callback it still closes";
}

// Taps through the stage and not through a callback, because the touch dispatch itself is what is
// tested here.
TEST_F(ShareSceneTest, TouchesWhileThePickerIsUpDoNotReachTheBear) {
    enter();
    press("btn_people");
    env.stage().advance(0.6);
    env.stage().tap(SceneTestStage::centreOf(studio->getBear()));
    env.stage().step();
    EXPECT_FALSE(ShareScene::isBearWiggling());
    EXPECT_NE(childOfType<SelectLayer>(studio->getUILayer()), nullptr);
}

// isBearWiggling() is static, so its state could outlive a scene. The first scene is replaced in
// mid-wiggle; the second must start with the state cleared, then begin a wiggle of its own and end
// it within 0.9 s.
TEST_F(ShareSceneTest, ABearRebuiltMidWiggleStillWiggles) {
    enter();
    env.stage().tap(SceneTestStage::centreOf(studio->getBear()));
    env.stage().step();
    EXPECT_TRUE(ShareScene::isBearWiggling());
    studio = env.show<ShareScene>(ShareScene::scene());
    env.stage().advance(1.0);
    EXPECT_FALSE(ShareScene::isBearWiggling());
    env.stage().tap(SceneTestStage::centreOf(studio->getBear()));
    env.stage().step();
    EXPECT_TRUE(ShareScene::isBearWiggling());
    env.stage().advance(0.9);
    EXPECT_FALSE(ShareScene::isBearWiggling());
}

// The armature starts under another parent, from which the scene must take it. `kept` holds a
// reference, so the bride lives on while she has no parent at the end.
TEST_F(ShareSceneTest, TheKeptBridePosesAndLeavesByThePaintingButtonStillKept) {
    eng::RefPtr<eng::Armature> kept = BrideModel::restoreDressModel({});
    eng::Node* oldParent = eng::Node::create();
    oldParent->addChild(kept.get());
    record()->setDressArmature(kept.get());
    enter();
    EXPECT_EQ(studio->getBride(), kept.get());
    EXPECT_EQ(kept->getParent(), studio->getContentLayer());
    EXPECT_EQ(kept->getPosition(), CMVisibleRect::getPositionAdapted({360, 417}));
    eng::LogCapture log;
    press("btn_painting");
    EXPECT_TRUE(studio->isConfirmed());
    EXPECT_FALSE(studio->onBackKeyDown()) << "the back key is ignored while leaving";
    // The checks at 3.9 s and 4.1 s after the press bracket the moment of leaving. The bride is
    // then off the layer, so she does not go down with the studio, and the record still points at
    // her.
    env.stage().advance(3.9);
    EXPECT_EQ(kept->getParent(), studio->getContentLayer());
    env.stage().advance(0.2);
    EXPECT_EQ(kept->getParent(), nullptr);
    EXPECT_EQ(record()->getSceneID(), kSceneWeddingRoom) << "on the way to the wedding room";
    EXPECT_EQ(record()->getDressArmature(), kept.get());
}

// The record starts without a bride, so the scene makes its own, places her at a different point
// from a kept one, and must not store her in the record.
TEST_F(ShareSceneTest, WithoutAKeptBrideTheDefaultBrideStands) {
    enter();
    ASSERT_NE(studio->getBride(), nullptr);
    EXPECT_EQ(studio->getBride()->getPosition(), CMVisibleRect::getPositionAdapted({380, 420}));
    EXPECT_EQ(record()->getDressArmature(), nullptr);
}

TEST_F(ShareSceneTest, AnAnswerAfterTheSceneIsGoneIsDropped) {
    enter();
    press("btn_camera");
    // Showing the map replaces the studio, so the pointer is cleared first and nothing below may
    // use it.
    studio = nullptr;
    env.show<MapScene>(MapScene::scene());
    env.stage().advance(1.0);
    eng::LogCapture log;
    // The request outlived its scene in the recorder; its answer must save nothing and leave only
    // a log line.
    permissions().answerAll(true);
    env.stage().advance(1.0);
    EXPECT_TRUE(lib().albumSaves.empty());
    EXPECT_TRUE(log.contains("arrived with no answer function set"));
}

}  // namespace
