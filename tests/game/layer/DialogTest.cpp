/*
 * Follows a question from showDialog through its grow, the tap on an answer and the shrink to the
 * callback and the removal from its parent. RecordingCallback notes what it is told at the moment
 * of the call, since the dialog is taken away right afterwards. The tests also cover the rule that
 * a parent shows one dialog at a time, the blocking of touches behind it, and scenes that are
 * replaced or covered. Grow and shrink each fit into half a second, so the usual wait of 0.6
 * seconds leaves both finished. The last cases run with the pack layout and with layouts or
 * pictures that cannot be loaded.
 */
#include "Classes/layer/Dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/game/layer/LayerTestStage.h"
#include "tests/game/layer/NodeSearch.h"

namespace {

using gametest::findChild;
using gametest::findWidget;

constexpr const char* kMapQuestion =
    "Are you sure you want to return to the map? Your current progress will be lost.";
constexpr const char* kHomeQuestion =
    "Are you sure you want to return to the main menu? Your current progress will be lost.";

// Keeps the answers in the order they arrive, so a test can tell both how many came and which came
// first.
class RecordingCallback : public DialogCallback {
public:
    struct Answer {
        bool yes;
        Dialog* dialog;
        DialogFuncType type;
        bool dialogStillOnItsParent;
    };
    void onPositiveClick(Dialog* dialog) override { note(true, dialog); }
    void onNegativeClick(Dialog* dialog) override { note(false, dialog); }

    std::vector<Answer> answers;

private:
    void note(bool yes, Dialog* dialog) {
        // Type and parent are read now, while the dialog exists. The stored pointer may be stale
        // by the time a test looks at the record, so it must not be followed then.
        answers.push_back({yes, dialog, dialog->getFuncType(), dialog->getParent() != nullptr});
    }
};

class DialogTest : public ::testing::Test {
protected:
    // Created on first use and then kept, so repeated calls to show() ask for a dialog on the same
    // parent.
    eng::Layer* parentLayer() {
        if (!parent_) {
            parent_ = eng::Layer::create();
            ui_.scene()->addChild(parent_);
        }
        return parent_;
    }
    Dialog* show(DialogFuncType type, eng::Vec2 origin = eng::Vec2::ZERO,
                 DialogCallback* callback = nullptr) {
        // A null callback is replaced by the recording one here; a test that really wants none has
        // to call showDialog itself.
        return Dialog::showDialog(parentLayer(), callback ? callback : &callback_, type, origin);
    }
    static std::string question(Dialog* dialog) {
        return findWidget<eng::ui::Text>(dialog, "text")->getString();
    }
    static eng::ui::Button* button(Dialog* dialog, const char* name) {
        return findWidget<eng::ui::Button>(dialog, name);
    }
    // The layer around popup_root is what scales and moves, while the dialog node itself stays at
    // the origin.
    static eng::Layer* contentLayer(Dialog* dialog) {
        return static_cast<eng::Layer*>(findWidget(dialog, "popup_root")->getParent());
    }
    static eng::LayerColor* background(Dialog* dialog) { return findChild<eng::LayerColor>(dialog); }
    // The wait covers the shrink, after which the answer has been given. The dialog should have
    // finished growing before this is called.
    void answer(Dialog* dialog, const char* buttonName) {
        ui_.tapWidget(button(dialog, buttonName));
        ui_.stage().advance(0.6);
    }

    // Declared first so that the stage exists before the other members and is destroyed after
    // them.
    gametest::LayerTestStage ui_;
    RecordingCallback callback_;
    eng::Layer* parent_ = nullptr;
};

TEST_F(DialogTest, ShowsTheQuestionOfItsTypeOverTheParent) {
    Dialog* dialog = show(MAP);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getParent(), parentLayer());
    EXPECT_EQ(dialog->getLocalZOrder(), Dialog::kLocalZOrder);
    EXPECT_EQ(dialog->getPosition(), eng::Vec2::ZERO);
    EXPECT_EQ(dialog->getFuncType(), MAP);
    EXPECT_EQ(question(dialog), kMapQuestion);
}

TEST_F(DialogTest, EachTypeSetsItsText) {
    struct Case {
        DialogFuncType type;
        const char* custom;
        const char* shown;
    };
    const Case cases[] = {
        {GO_BACK, "", "Are you sure you want to go back? Your current progress will be lost."},
        {MAIN_MENU, "", kHomeQuestion},
        {MAP, "ignored", kMapQuestion},
        {EXIT_GAME, "", "Are you sure you want to exit this game?"},
        {CUSTOM_TEXT, "Shall we dance?", "Shall we dance?"},
        {static_cast<DialogFuncType>(999), "ignored", "layout text"},
    };
    // One dialog serves all rows, because setDialogType can be called again on a dialog that is
    // already showing.
    Dialog* dialog = show(GO_BACK);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Resetting the text before every row makes the unknown type 999 provable: it is stored as
        // the type but leaves the text alone. The word "ignored" likewise shows that a custom text
        // counts for CUSTOM_TEXT and not for MAP.
        dialog->setContentText("layout text");
        dialog->setDialogType(c.type, c.custom);
        EXPECT_EQ(dialog->getFuncType(), c.type);
        EXPECT_EQ(question(dialog), c.shown);
    }
}

TEST_F(DialogTest, ASecondShowReturnsTheFirstDialogUnchanged) {
    RecordingCallback other;
    Dialog* first = show(MAP, {100, 200});
    // Type, origin and callback all differ from the first call, so any of them taking effect would
    // be noticed.
    Dialog* second = show(MAIN_MENU, {500, 700}, &other);
    EXPECT_EQ(second, first);
    EXPECT_EQ(first->getFuncType(), MAP);
    EXPECT_EQ(question(first), kMapQuestion);
    int dialogs = 0;
    for (eng::Node* child : parentLayer()->getChildren()) dialogs += dynamic_cast<Dialog*>(child) ? 1 : 0;
    EXPECT_EQ(dialogs, 1);

    // The first origin and callback stay: the question shrinks back to (100, 200).
    ui_.stage().advance(0.6);
    ui_.tapWidget(button(first, "pubic_btn_no"));
    ui_.stage().advance(0.6);
    // The answer goes to the callback of the first call, and the one passed second hears nothing.
    ASSERT_EQ(callback_.answers.size(), 1u);
    EXPECT_TRUE(other.answers.empty());
}

TEST_F(DialogTest, ASecondShowKeepsTheFirstOrigin) {
    // The two origins are far apart, so the place where the shrink ends tells which one was kept.
    Dialog* first = show(MAP, {100, 200});
    show(MAIN_MENU, {500, 700});
    ui_.stage().advance(0.6);
    // A shrink that answers nothing leaves the question where it ended.
    first->hideDialog("unknown");
    ui_.stage().advance(0.6);
    EXPECT_NEAR(gametest::LayerTestStage::centreOf(contentLayer(first)).x, 100, 1e-3);
    EXPECT_NEAR(gametest::LayerTestStage::centreOf(contentLayer(first)).y, 200, 1e-3);
}

TEST_F(DialogTest, GrowsOutOfTheOriginAndShrinksBackIntoIt) {
    // Away from the centre of the screen, so the content has to move as well as scale.
    const eng::Vec2 origin{100, 800};
    Dialog* dialog = show(MAP, origin);
    eng::Layer* content = contentLayer(dialog);
    ui_.stage().step();
    // One frame after the start the content is barely visible and still centred on the origin; the
    // tolerances allow for that first frame of movement.
    EXPECT_NEAR(content->getScale(), 0, 0.05);
    EXPECT_NEAR(gametest::LayerTestStage::centreOf(content).x, origin.x, 1);
    EXPECT_NEAR(gametest::LayerTestStage::centreOf(content).y, origin.y, 1);

    ui_.stage().advance(0.5);
    EXPECT_FLOAT_EQ(content->getScale(), 1);
    EXPECT_EQ(content->getPosition(), eng::Vec2::ZERO);

    // An unknown button name runs the shrink but keeps the dialog, so the content can still be
    // examined at the end.
    dialog->hideDialog("unknown");
    ui_.stage().advance(0.25);
    EXPECT_GT(content->getScale(), 0);
    // Adds up to 0.55 seconds, just past the end of the shrink.
    ui_.stage().advance(0.3);
    EXPECT_EQ(content->getScale(), 0);
    EXPECT_NEAR(gametest::LayerTestStage::centreOf(content).x, origin.x, 1e-3);
    EXPECT_NEAR(gametest::LayerTestStage::centreOf(content).y, origin.y, 1e-3);
}

TEST_F(DialogTest, WithoutAnOriginItGrowsInPlaceFromTheScreenCentre) {
    // Vec2::ZERO counts as no origin, not as the lower left corner.
    Dialog* dialog = show(MAP);
    eng::Layer* content = contentLayer(dialog);
    for (int frame = 0; frame < 30; ++frame) {
        ui_.stage().step();
        // Scaling about the centre needs no shift, so the position has to stay at zero in every
        // frame and not just at the end.
        EXPECT_EQ(content->getPosition(), eng::Vec2::ZERO);
        EXPECT_NEAR(gametest::LayerTestStage::centreOf(content).x, 320, 1e-3);
        EXPECT_NEAR(gametest::LayerTestStage::centreOf(content).y, 480, 1e-3);
    }
    // Proves that the 30 frames above covered the whole grow.
    EXPECT_FLOAT_EQ(content->getScale(), 1);
}

TEST_F(DialogTest, TheBackgroundDimsTo120AndFadesOutOnAnAnswer) {
    Dialog* dialog = show(MAP);
    eng::LayerColor* dim = background(dialog);
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->getOpacity(), 0);
    EXPECT_EQ(dim->getColor(), eng::Color3B(0, 0, 0));
    // Halfway through the fade, so the opacity lies strictly between its two ends.
    ui_.stage().advance(0.2);
    EXPECT_GT(dim->getOpacity(), 0);
    EXPECT_LT(dim->getOpacity(), 120);
    // Now 0.42 seconds in total, by which time the dimming is complete.
    ui_.stage().advance(0.22);
    EXPECT_EQ(dim->getOpacity(), 120);

    // The dimming ends before the grow does; this brings the total to 0.62 seconds, so the button
    // is in place for the tap.
    ui_.stage().advance(0.2);
    ui_.tapWidget(button(dialog, "pubic_btn_no"));
    // The background belongs to the dialog and is read through a raw pointer, so this wait has to
    // end before the shrink does and the dialog is removed.
    ui_.stage().advance(0.4);
    EXPECT_EQ(dim->getOpacity(), 0);
}

TEST_F(DialogTest, NoRemovesTheDialogAfterTellingTheCallbackAndANewOneCanBeShown) {
    Dialog* dialog = show(MAIN_MENU, {320, 100});
    ui_.stage().advance(0.6);
    ui_.clearSounds();
    ui_.tapWidget(button(dialog, "pubic_btn_no"));
    EXPECT_EQ(ui_.clickSounds(), 1u);
    // The pressed button is disabled at once, but the callback hears nothing until the shrink has
    // ended.
    EXPECT_FALSE(button(dialog, "pubic_btn_no")->isEnabled());
    EXPECT_TRUE(callback_.answers.empty());

    ui_.stage().advance(0.5);
    ASSERT_EQ(callback_.answers.size(), 1u);
    EXPECT_FALSE(callback_.answers[0].yes);
    EXPECT_EQ(callback_.answers[0].type, MAIN_MENU);
    // The callback runs before the removal, so it can still reach the dialog's parent.
    EXPECT_TRUE(callback_.answers[0].dialogStillOnItsParent);
    EXPECT_EQ(findChild<Dialog>(parentLayer()), nullptr);

    // Once the old dialog is gone, showDialog builds a new one instead of returning the earlier
    // one.
    Dialog* fresh = show(EXIT_GAME);
    EXPECT_EQ(fresh->getFuncType(), EXIT_GAME);
    EXPECT_EQ(findChild<Dialog>(parentLayer()), fresh);
}

TEST_F(DialogTest, YesReachesThePositiveAnswerWhileTheDialogIsStillOnItsParent) {
    Dialog* dialog = show(MAP);
    ui_.stage().advance(0.6);
    answer(dialog, "pubic_btn_yes");
    ASSERT_EQ(callback_.answers.size(), 1u);
    EXPECT_TRUE(callback_.answers[0].yes);
    EXPECT_EQ(callback_.answers[0].type, MAP);
    EXPECT_TRUE(callback_.answers[0].dialogStillOnItsParent);
    EXPECT_EQ(findChild<Dialog>(parentLayer()), nullptr);
}

TEST_F(DialogTest, OnlyTheFirstAnswerCounts) {
    Dialog* dialog = show(MAP);
    ui_.stage().advance(0.6);
    ui_.tapWidget(button(dialog, "pubic_btn_yes"));
    // The pressed button cannot answer again; the other one starts a second shrink.
    ui_.tapWidget(button(dialog, "pubic_btn_yes"));
    ui_.tapWidget(button(dialog, "pubic_btn_no"));
    // Long enough for both shrinks, so a second answer would have arrived by now.
    ui_.stage().advance(1.0);
    ASSERT_EQ(callback_.answers.size(), 1u);
    EXPECT_TRUE(callback_.answers[0].yes);
    EXPECT_EQ(findChild<Dialog>(parentLayer()), nullptr);
}

TEST_F(DialogTest, AnAnswerWithoutACallbackOnlyRemovesTheDialog) {
    // Calls showDialog directly, because show() would put the recording callback in place of null.
    Dialog* dialog = Dialog::showDialog(parentLayer(), nullptr, MAP, eng::Vec2::ZERO);
    ui_.stage().advance(0.6);
    answer(dialog, "pubic_btn_yes");
    EXPECT_EQ(findChild<Dialog>(parentLayer()), nullptr);
    EXPECT_NE(show(MAIN_MENU), nullptr);
}

TEST_F(DialogTest, AnUnknownButtonNameIsLoggedAndTheDialogStays) {
    eng::LogCapture log;
    Dialog* dialog = show(MAP);
    ui_.stage().advance(0.6);
    dialog->hideDialog("pubic_btn_maybe");
    ui_.stage().advance(0.6);
    EXPECT_TRUE(log.contains("==== undefine dialog button pubic_btn_maybe ===="));
    EXPECT_TRUE(callback_.answers.empty());
    EXPECT_EQ(dialog->getParent(), parentLayer());
    // The dialog is still on its parent after the shrink, so a further show returns it and not a
    // new one.
    EXPECT_EQ(show(MAIN_MENU), dialog);
}

TEST_F(DialogTest, TouchesBehindTheDialogDoNothingUntilItIsGone) {
    int behindTouches = 0;
    auto* behind = eng::EventListenerTouchOneByOne::create();
    // Returning true claims the touch, and the listener has no area of its own, so it would count
    // a tap anywhere that got past the dialog.
    behind->onTouchBegan = [&behindTouches](eng::Touch*, eng::Event*) {
        ++behindTouches;
        return true;
    };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(behind,
                                                                                             parentLayer());
    int sceneButtonTaps = 0;
    // Placed at (320, 100), the point tapped below, so a touch that slips through would press it.
    auto* sceneButton = eng::ui::Button::create("studio/ui/studio_ui/common/home.png");
    sceneButton->setPosition({320, 100});
    sceneButton->addTouchEventListener([&sceneButtonTaps](eng::Ref*, eng::ui::Widget::TouchEventType type) {
        if (type == eng::ui::Widget::TouchEventType::ENDED) ++sceneButtonTaps;
    });
    parentLayer()->addChild(sceneButton);

    Dialog* dialog = show(MAP);
    // At once, during the grow, shown, during the shrink.
    ui_.stage().tap({320, 100});
    ui_.stage().advance(0.6);
    ui_.stage().tap({320, 100});
    // A point near the upper left corner, away from the scene button, shows that the whole screen
    // is covered.
    ui_.stage().tap({20, 940});
    ui_.tapWidget(button(dialog, "pubic_btn_no"));
    // The answer has been pressed but the dialog is still shrinking, and it must go on holding
    // touches back.
    ui_.stage().tap({320, 100});
    EXPECT_EQ(behindTouches, 0);
    EXPECT_EQ(sceneButtonTaps, 0);

    ui_.stage().advance(0.6);
    ui_.stage().tap({320, 100});
    // The same tap now works, which proves that the earlier zeros came from the dialog and not
    // from a misplaced button.
    EXPECT_EQ(sceneButtonTaps, 1);
}

TEST_F(DialogTest, AQuestionThatLeavesWithItsSceneDoesNotBlockTheNextScene) {
    show(MAP);
    ui_.stage().advance(0.6);
    eng::Scene* next = eng::Scene::create();
    eng::Director::getInstance().replaceScene(next);
    // The replacement happens while the stage steps, so the old scene and its question are out of
    // the way before the next one is shown.
    ui_.stage().step(2);

    Dialog* fresh = Dialog::showDialog(next, &callback_, EXIT_GAME, eng::Vec2::ZERO);
    ASSERT_NE(fresh, nullptr);
    // The earlier question was never answered; a new dialog on the new scene shows that it does
    // not count any more.
    EXPECT_EQ(fresh->getParent(), next);
    EXPECT_EQ(fresh->getFuncType(), EXIT_GAME);
}

TEST_F(DialogTest, ACoveredSceneGetsItsQuestionBackWhenItReturns) {
    Dialog* covered = show(MAP);
    ui_.stage().advance(0.6);
    eng::Scene* pushed = eng::Scene::create();
    // Pushing keeps the covered scene and its children alive, unlike the replacement in the test
    // before.
    eng::Director::getInstance().pushScene(pushed);
    ui_.stage().step();

    Dialog* onTop = Dialog::showDialog(pushed, &callback_, MAIN_MENU, eng::Vec2::ZERO);
    // The pushed scene gets its own dialog although the covered one still has an open question.
    EXPECT_NE(onTop, covered);
    eng::Director::getInstance().popScene();
    ui_.stage().step();

    // Asking for EXIT_GAME returns the old dialog, which still holds the MAP question, so the
    // covered scene never lost it.
    EXPECT_EQ(show(EXIT_GAME), covered);
    EXPECT_EQ(covered->getFuncType(), MAP);
}

TEST_F(DialogTest, NoParentShowsNothing) {
    eng::LogCapture log;
    EXPECT_EQ(Dialog::showDialog(nullptr, &callback_, MAP, eng::Vec2::ZERO), nullptr);
    EXPECT_TRUE(log.contains("Dialog::showDialog"));
    // The refused call must leave nothing behind that would keep the next dialog from showing.
    EXPECT_NE(show(MAP), nullptr);
}

TEST(DialogPackTest, ThePackLayoutAsksAndAnswers) {
    gametest::LayerTestStage ui({640, 960}, false, gametest::packRoot());
    eng::LogCapture log;
    RecordingCallback callback;
    Dialog* dialog = Dialog::showDialog(ui.scene(), &callback, MAIN_MENU, {100, 800});
    EXPECT_FALSE(log.contains("Dialog"));
    // Stops the test if the layout did not load, since the text lookup and the tap below need its
    // widgets.
    ASSERT_NE(findWidget(dialog, "pubic_btn_yes"), nullptr) << "the pack is built with the game";
    EXPECT_EQ(findWidget<eng::ui::Text>(dialog, "text")->getString(), kHomeQuestion);
    ui.stage().advance(0.6);
    ui.tapWidget(findWidget(dialog, "pubic_btn_yes"));
    ui.stage().advance(0.6);
    ASSERT_EQ(callback.answers.size(), 1u);
    EXPECT_TRUE(callback.answers[0].yes);
}

// A question the player cannot answer would lock the game behind the dialog's touch swallowing.
struct UnanswerableCase {
    const char* what;
    const char* root;  // under the dialog fixtures
    const char* logged;
};

// Each case points the stage at an asset folder from which the dialog cannot load its layout or
// its button pictures. The dialog then has to provide plain buttons under the usual names.
class DialogWithoutItsButtonsTest : public ::testing::TestWithParam<UnanswerableCase> {
protected:
    DialogWithoutItsButtonsTest()
        : ui_({640, 960}, false, std::string(LUMARELLE_TEST_DATA_DIR) + "/game/dialog" + GetParam().root) {}

    // The asset problem is logged while the dialog is being built, so the caller has to start its
    // LogCapture before this call.
    Dialog* showAndGrow() {
        Dialog* dialog = Dialog::showDialog(ui_.scene(), &callback_, MAP, eng::Vec2::ZERO);
        ui_.stage().advance(0.6);
        return dialog;
    }

    gametest::LayerTestStage ui_;
    RecordingCallback callback_;
};

TEST_P(DialogWithoutItsButtonsTest, PlainTitledButtonsStillAnswerAtTheirPlaces) {
    // The expected points lie symmetrically about the middle of the 640 by 960 frame: 320 - 120 =
    // 200 for Yes and 320 + 120 = 440 for No, both 120 below the centre at 480.
    const struct {
        const char* name;
        const char* title;
        eng::Vec2 place;
        bool yes;
    } answers[] = {{"pubic_btn_yes", "Yes", {200, 360}, true}, {"pubic_btn_no", "No", {440, 360}, false}};
    for (const auto& answer : answers) {
        // A new capture in each round means the message has to appear again for the second dialog
        // and cannot be left over from the first.
        eng::LogCapture log;
        Dialog* dialog = showAndGrow();
        EXPECT_TRUE(log.contains(GetParam().logged)) << GetParam().what;
        auto* button = findWidget<eng::ui::Button>(dialog, answer.name);
        ASSERT_NE(button, nullptr) << answer.name;
        EXPECT_EQ(button->getTitleText(), answer.title);
        // Tapped by coordinate and not through the widget, so a button with the right name in the
        // wrong place fails.
        ui_.stage().tap(answer.place);
        ui_.stage().advance(0.6);
        // Guards the call to back() below, which is undefined on an empty vector.
        ASSERT_FALSE(callback_.answers.empty()) << answer.name;
        // The answers of both rounds collect in the same callback, so the latest one belongs to
        // this round.
        EXPECT_EQ(callback_.answers.back().yes, answer.yes) << answer.name;
        // The dialog has to be gone here, or the next round would get the same one back instead of
        // building its own.
        EXPECT_EQ(findChild<Dialog>(ui_.scene()), nullptr) << answer.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Dialog, DialogWithoutItsButtonsTest,
                         ::testing::Values(UnanswerableCase{"no layout", "", "popup_ice.json"},
                                           UnanswerableCase{"no pictures", "/no_pictures", "gone_yes.png"}),
                         [](const ::testing::TestParamInfo<UnanswerableCase>& info) {
                             // The descriptions in what contain spaces, which test names may not,
                             // so the name is chosen from root instead: "/no_pictures" starts with
                             // a character and gives PicturesMissing.
                             return std::string(info.param.root[0] ? "PicturesMissing" : "LayoutMissing");
                         });

}  // namespace
