/*
 * Taps the bar's buttons and presses the back key inside a running scene, then checks which
 * question opens, what the device is asked for and whether the scene leaves. BarScene joins the
 * bar to the callback under test, so a tap travels from the widget through btnClickBack to a
 * Dialog, and the dialog's answer comes back to the same scene. The flag behind isConfirmed
 * decides the rest: once a Yes has set it, the map, home and more buttons and the back key stop
 * acting. The waits between the steps let slides, menu moves and dialog animations finish first.
 */
#include "Classes/layer/CommonUICallback.h"

#include <gtest/gtest.h>

#include <string>

#include "Classes/LoadingScene.h"
#include "Classes/SceneController.h"
#include "Classes/layer/CommonUI.h"
#include "Classes/layer/Dialog.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Transition.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "kit/layers/CFLayer.h"
#include "kit/layers/LoadingLayerBase.h"
#include "kit/util/CMAudioUtil.h"
#include "tests/game/layer/LayerTestStage.h"
#include "tests/game/layer/NodeSearch.h"

namespace {

using eng::ui::Widget;
using gametest::findChild;
using gametest::findWidget;

// An activity scene as the game builds one: the bar bound to its callback, and the back key
// asking the map question until the scene has decided to leave.
class BarScene : public CFLayer, public CommonUICallback {
public:
    static BarScene* create() {
        auto* scene = new BarScene();
        scene->init();
        scene->autorelease();
        return scene;
    }
    bool init() override {
        if (!CFLayer::init()) return false;
        bar = CommonUI::create();
        addToUILayer(bar);
        // The lambda captures this, so the scene has to live at least as long as the bar can send
        // touches.
        StudioLayer::setBtnClickCall(
            bar->getRootWidget(),
            [this](eng::Ref* sender, Widget::TouchEventType type) { btnClickBack(sender, type); });
        uiShown = true;
        return true;
    }
    // True means the key was handled here; false lets it go on to the layer below, which is how a
    // confirmed scene stops asking.
    bool onBackKeyDown() override {
        if (confirmed) return false;
        mapBtnClicked();
        return true;
    }
    bool isConfirmed() const { return confirmed; }
    const eng::Vec2& lastPressed() const { return lastBtnPos; }

    CommonUI* bar = nullptr;
};

class CommonUICallbackTest : public ::testing::Test {
protected:
    // The controller is reset before the hooks are connected, so state from an earlier test cannot
    // leak in. older_ is added before scene_, which puts the bar's scene in front of it for the
    // back key. The final 0.6 seconds let the bar finish sliding in, so that its buttons are on
    // screen for the first tap.
    CommonUICallbackTest() {
        SceneController::getInstance()->reset();
        // The loading layer reports to the controller as the game connects it at start-up.
        LoadingLayerBase::setHooks({[] { SceneController::getInstance()->enterLoading(); },
                                    [](bool closed) { SceneController::getInstance()->setAdClose(closed); },
                                    [] { SceneController::getInstance()->exitLoading(); }});
        older_ = gametest::BackKeyLayer::create();
        ui_.scene()->addChild(older_);
        scene_ = BarScene::create();
        ui_.scene()->addChild(scene_);
        ui_.stage().advance(0.6);
    }
    // The hooks and the controller are shared by the whole process, so both are put back for the
    // next test.
    ~CommonUICallbackTest() override {
        LoadingLayerBase::setHooks({});
        SceneController::getInstance()->reset();
    }

    Widget* item(const std::string& name) const { return findWidget(scene_->bar, name); }
    // Expects a folded menu, since the same switch also folds it. The wait of 0.4 seconds outlasts
    // the 0.3 seconds in which the switch and the entries are locked.
    void openMenu() {
        ui_.tapWidget(item("pubic_btn_close"));
        ui_.stage().advance(0.4);
    }
    Dialog* dialog() const { return findChild<Dialog>(scene_); }
    // Needs an open dialog. The first wait lets it grow to full size, the second lets it shrink,
    // and the answer is delivered at the end of that shrink.
    void answer(const char* buttonName) {
        ui_.stage().advance(0.6);
        ui_.tapWidget(findWidget(dialog(), buttonName));
        ui_.stage().advance(0.6);
    }

    gametest::LayerTestStage ui_;
    gametest::BackKeyLayer* older_ = nullptr;
    BarScene* scene_ = nullptr;
};

TEST_F(CommonUICallbackTest, HomeAndMapAskTheirQuestionFromThePressedButton) {
    struct Case {
        const char* button;
        const char* logLine;
        DialogFuncType asked;
    };
    for (const Case& c :
         {Case{"pubic_btn_home", "==== home ====", MAIN_MENU}, Case{"pubic_btn_map", "==== map ====", MAP}}) {
        SCOPED_TRACE(c.button);
        // The home button is hidden while the menu is folded; the map button is on the bar in both
        // states, so its pass needs no second opening.
        if (std::string(c.button) == "pubic_btn_home") openMenu();
        eng::LogCapture log;
        ui_.clearSounds();
        ui_.tapWidget(item(c.button));
        EXPECT_EQ(ui_.clickSounds(), 1u);
        EXPECT_TRUE(log.contains(c.logLine));
        EXPECT_EQ(scene_->lastPressed(), item(c.button)->getPosition());
        ASSERT_NE(dialog(), nullptr);
        EXPECT_EQ(dialog()->getFuncType(), c.asked);
        // A No has to leave the scene unconfirmed and remove the dialog, otherwise the second pass
        // could not ask its own question.
        answer("pubic_btn_no");
        EXPECT_FALSE(scene_->isConfirmed());
        EXPECT_EQ(dialog(), nullptr);
    }
}

TEST_F(CommonUICallbackTest, RateAndMoreUseTheDeviceAndKeepTheLastButtonPosition) {
    openMenu();
    // Asking the map question first stores a button position other than zero, so a later overwrite
    // by rate or more would show.
    ui_.tapWidget(item("pubic_btn_map"));
    answer("pubic_btn_no");
    const eng::Vec2 mapPosition = item("pubic_btn_map")->getPosition();

    eng::LogCapture log;
    ui_.clearSounds();
    ui_.tapWidget(item("pubic_btn_rate"));
    ui_.tapWidget(item("pubic_btn_more"));
    EXPECT_EQ(ui_.clickSounds(), 2u);
    EXPECT_TRUE(log.contains("==== rate ===="));
    EXPECT_TRUE(log.contains("==== more ===="));
    EXPECT_EQ(ui_.device().internalLib->rateRequests, 1);
    ASSERT_EQ(ui_.device().moreGames->shown.size(), 1u);
    EXPECT_EQ(ui_.device().moreGames->shown[0].animationType, 2);
    EXPECT_FALSE(ui_.device().moreGames->shown[0].withParams);
    EXPECT_EQ(scene_->lastPressed(), mapPosition);
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(CommonUICallbackTest, OnlyAFinishedTapOnAKnownButtonActs) {
    eng::LogCapture log;
    ui_.clearSounds();
    for (auto stage :
         {Widget::TouchEventType::BEGAN, Widget::TouchEventType::MOVED, Widget::TouchEventType::CANCELED}) {
        // Calling the handler directly delivers the unfinished stages one by one, without a whole
        // tap that would end in ENDED.
        scene_->btnClickBack(item("pubic_btn_map"), stage);
    }
    EXPECT_EQ(dialog(), nullptr);

    auto* stranger = eng::ui::Button::create();
    stranger->setName("pubic_btn_star");
    scene_->btnClickBack(stranger, Widget::TouchEventType::ENDED);
    EXPECT_TRUE(log.contains("==== btnClickBack : undefine btn named pubic_btn_star ===="));
    // The sounds were cleared before the loop, so this zero covers the three unfinished stages as
    // well as the unknown button.
    EXPECT_EQ(ui_.clickSounds(), 0u);
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(CommonUICallbackTest, TheBackKeyAsksTheMapQuestionOnceFromTheLastPressedButton) {
    ui_.stage().pressBack();
    Dialog* asked = dialog();
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->getFuncType(), MAP);
    EXPECT_EQ(scene_->lastPressed(), eng::Vec2::ZERO);  // grows from the screen centre
    // After 0.2 seconds the dialog is still growing, so the second press arrives in the middle of
    // the animation.
    ui_.stage().advance(0.2);
    ui_.stage().pressBack();
    EXPECT_EQ(dialog(), asked);
    // The children are counted because dialog() returns a single match and would not reveal a
    // second one.
    size_t dialogs = 0;
    for (eng::Node* child : scene_->getChildren()) dialogs += dynamic_cast<Dialog*>(child) ? 1 : 0;
    EXPECT_EQ(dialogs, 1u);
    EXPECT_EQ(older_->asked, 0);
}

TEST_F(CommonUICallbackTest, AYesToAnotherQuestionFreezesTheBarButTheSceneStays) {
    eng::Scene* running = eng::Director::getInstance().getRunningScene();
    // The scene is both parent and callback here, so the Yes reaches onPositiveClick with a type
    // that has no scene change behind it.
    Dialog::showDialog(scene_, scene_, EXIT_GAME, eng::Vec2::ZERO);
    eng::LogCapture log;
    answer("pubic_btn_yes");
    EXPECT_TRUE(scene_->isConfirmed());
    EXPECT_TRUE(log.contains("==== onPositiveClick : Undefine dialog's type 104 ===="));

    // The log already holds the line about the type, so it is emptied to prove that the frozen
    // buttons write nothing.
    log.clear();
    ui_.clearSounds();
    ui_.tapWidget(item("pubic_btn_map"));
    ui_.tapWidget(item("pubic_btn_more"));
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(ui_.clickSounds(), 0u);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(ui_.device().moreGames->shown.empty());

    // The back key falls through to the older layer.
    ui_.stage().pressBack();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(older_->asked, 2);

    // The check boxes still work: the menu opens and the sound switches.
    openMenu();
    EXPECT_TRUE(item("pubic_btn_home")->isVisible());
    ui_.tapWidget(item("pubic_btn_music"));
    EXPECT_FALSE(CMAudioUtil::getInstance()->getAudioState());
    // With the sound now off a click could not be heard anyway, so the missing dialog is what
    // shows that home is frozen.
    ui_.tapWidget(item("pubic_btn_home"));
    EXPECT_EQ(dialog(), nullptr);

    // Three seconds give a wrongly started scene change time to show itself.
    ui_.stage().advance(3);
    EXPECT_EQ(eng::Director::getInstance().getRunningScene(), running);
}

TEST_F(CommonUICallbackTest, AYesToTheMapLeavesThroughTheLoadingSceneWithTheBarFrozen) {
    ui_.tapWidget(item("pubic_btn_map"));
    answer("pubic_btn_yes");
    EXPECT_TRUE(scene_->isConfirmed());
    EXPECT_TRUE(SceneController::getInstance()->isWaiting());
    eng::Scene* running = eng::Director::getInstance().getRunningScene();
    // Either scene is right, depending on whether the transition to the loading scene is still
    // running.
    EXPECT_TRUE(dynamic_cast<eng::TransitionScene*>(running) || dynamic_cast<LoadingScene*>(running));

    eng::LogCapture log;
    // The handler and the back key are called directly, so the result depends on the confirmed
    // flag and not on whether a leaving scene still gets input.
    scene_->btnClickBack(item("pubic_btn_map"), Widget::TouchEventType::ENDED);
    EXPECT_FALSE(scene_->onBackKeyDown());
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(CommonUICallbackTest, AYesToTheMainMenuLeavesToo) {
    openMenu();
    ui_.tapWidget(item("pubic_btn_home"));
    answer("pubic_btn_yes");
    EXPECT_TRUE(scene_->isConfirmed());
    EXPECT_TRUE(SceneController::getInstance()->isWaiting());
}

}  // namespace
