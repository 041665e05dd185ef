/*
 * Exercises the widgets that draw pictures or text: buttons, check boxes, image views, loading
 * bars, texts and layout backgrounds. Touch tests place a widget in the scene at a fixed point,
 * drive the stage's simulated finger, and compare the events or the visible renderer. The other
 * tests call setters and read back the size, texture rectangle or position of the renderer inside
 * the widget.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestStage.h"

namespace eng::ui {
namespace {

using Type = Widget::TouchEventType;

class PictureWidgetsTest : public ::testing::Test {
protected:
    // Centred on (200, 300).
    template <typename W>
    W* place(W* widget) {
        // The widget comes back as its own type, so a test can create and place it in one
        // expression. It must be in the scene before the stage's touches can reach it.
        widget->setPosition(200, 300);
        ui.scene()->addChild(widget);
        return widget;
    }

    testing::UiTestStage ui;
    testing::UiDataRoot data;
};

TEST_F(PictureWidgetsTest, ButtonShowsTheLookOfItsState) {
    Button* button = place(Button::create("btn_normal.png", "btn_pressed.png", "btn_disabled.png"));
    EXPECT_EQ(button->getContentSize(), Size(120, 60));
    EXPECT_TRUE(button->isTouchEnabled());
    EXPECT_TRUE(button->getRendererNormal()->isVisible());

    // The 120 x 60 button covers x 140 to 260 and y 270 to 330. The move to x 400 leaves it, and
    // the normal look returns at once, before the finger is lifted.
    ui.stage().touchDown({200, 300});
    EXPECT_FALSE(button->getRendererNormal()->isVisible());
    EXPECT_TRUE(button->getRendererClicked()->isVisible());
    ui.stage().touchMove({400, 300});
    EXPECT_TRUE(button->getRendererNormal()->isVisible());
    ui.stage().touchUp({400, 300});

    button->setEnabled(false);
    EXPECT_TRUE(button->getRendererDisabled()->isVisible());
    EXPECT_FALSE(button->getRendererNormal()->isVisible());
}

TEST_F(PictureWidgetsTest, ButtonWithoutPressedPictureKeepsItsNormalLook) {
    Button* button = place(Button::create("btn_normal.png"));
    ui.stage().touchDown({200, 300});
    // With no pressed or disabled picture to switch to, the normal one has to stay visible, or the
    // button would vanish while held or disabled.
    EXPECT_TRUE(button->getRendererNormal()->isVisible());
    ui.stage().touchUp({200, 300});
    button->setEnabled(false);
    EXPECT_TRUE(button->getRendererNormal()->isVisible());
}

TEST_F(PictureWidgetsTest, ButtonReleasedOutsideIsCanceledNotEnded) {
    Button* button = place(Button::create("btn_normal.png", "btn_pressed.png"));
    std::vector<Type> events;
    // The listener keeps a reference to a local vector, so touches may only be sent while this
    // test body runs.
    button->addTouchEventListener([&events](Ref*, Type type) { events.push_back(type); });
    ui.stage().touchDown({230, 310});
    ui.stage().touchMove({330, 310});
    ui.stage().touchUp({330, 310});
    // x 330 is past the right edge at 260. The move is still reported to the button that took the
    // touch, and the place of release decides between ENDED and CANCELED.
    EXPECT_EQ(events, (std::vector<Type>{Type::BEGAN, Type::MOVED, Type::CANCELED}));
}

TEST_F(PictureWidgetsTest, DisabledButtonTakesNoTouch) {
    Button* button = place(Button::create("btn_normal.png"));
    std::vector<Type> events;
    button->addTouchEventListener([&events](Ref*, Type type) { events.push_back(type); });
    button->setEnabled(false);
    ui.stage().tap({200, 300});
    EXPECT_TRUE(events.empty());
    button->setEnabled(true);
    ui.stage().tap({200, 300});
    // Only the second tap is recorded, and a tap without movement gives no MOVED between the two
    // events.
    EXPECT_EQ(events, (std::vector<Type>{Type::BEGAN, Type::ENDED}));
}

TEST_F(PictureWidgetsTest, ActionsRunOnTheButtonPicture) {
    Button* button = place(Button::create("btn_normal.png"));
    // The picture is a node of its own, so scaling it leaves the widget's scale at 1.
    button->getRendererNormal()->runAction(ScaleTo::create(0.5f, 2));
    ui.stage().advance(0.6);
    EXPECT_FLOAT_EQ(button->getRendererNormal()->getScale(), 2);
    EXPECT_FLOAT_EQ(button->getScale(), 1);
}

TEST_F(PictureWidgetsTest, ButtonTitleSitsOnTheCentre) {
    Button* button = place(Button::create("btn_normal.png"));
    // The title renderer does not exist until a title is set, so callers must expect null here.
    // Once made, it sits at half the button's size, (60, 30).
    EXPECT_EQ(button->getTitleRenderer(), nullptr);
    button->setTitleText("Go");
    button->setTitleFontSize(28);
    button->setTitleColor(Color3B::RED);
    ASSERT_NE(button->getTitleRenderer(), nullptr);
    EXPECT_EQ(button->getTitleText(), "Go");
    EXPECT_FLOAT_EQ(button->getTitleFontSize(), 28);
    EXPECT_EQ(button->getTitleColor(), Color3B::RED);
    EXPECT_EQ(button->getTitleRenderer()->getPosition(), Vec2(60, 30));
}

TEST_F(PictureWidgetsTest, MissingPictureIsRefusedAndTheOldOneStays) {
    LogCapture logs;
    ImageView* view = ImageView::create("image.png");
    // A failed load returns false and leaves the view as it was, with its 100 x 100 size and
    // texture. A button that had no picture stays at zero size.
    EXPECT_FALSE(view->loadTexture("nowhere.png"));
    EXPECT_TRUE(logs.contains("nowhere.png"));
    EXPECT_EQ(view->getContentSize(), Size(100, 100));
    EXPECT_NE(view->getVirtualRenderer()->getTexture(), nullptr);

    Button* button = Button::create();
    EXPECT_FALSE(button->loadTextures("nowhere.png", "", ""));
    EXPECT_EQ(button->getContentSize(), Size::ZERO);
}

TEST_F(PictureWidgetsTest, CheckBoxCallsTouchBeforeTheToggleAndItsEventAfter) {
    CheckBox* box = place(CheckBox::create("box_bg.png", "box_cross.png"));
    EXPECT_EQ(box->getContentSize(), Size(50, 50));
    std::vector<std::string> journal;
    // ENDED reaches the touch listener before the box toggles, so isSelected still gives the old
    // state there. Code that needs the new state belongs in the event listener.
    box->addTouchEventListener([&journal, box](Ref*, Type type) {
        if (type == Type::ENDED) journal.push_back(box->isSelected() ? "touch:selected" : "touch:unselected");
    });
    box->addEventListener([&journal, box](Ref*, CheckBox::EventType type) {
        journal.push_back(type == CheckBox::EventType::SELECTED ? "event:selected" : "event:unselected");
        EXPECT_EQ(box->isSelected(), type == CheckBox::EventType::SELECTED);
    });

    ui.stage().tap({200, 300});
    EXPECT_EQ(journal, (std::vector<std::string>{"touch:unselected", "event:selected"}));
    EXPECT_TRUE(box->getRendererFrontCross()->isVisible());
    ui.stage().tap({200, 300});
    EXPECT_EQ(journal.back(), "event:unselected");
    EXPECT_FALSE(box->getRendererFrontCross()->isVisible());
}

TEST_F(PictureWidgetsTest, CheckBoxStateSetFromCodeOrReleasedOutsideFiresNothing) {
    CheckBox* box = place(CheckBox::create("box_bg.png", "box_cross.png"));
    int events = 0;
    box->addEventListener([&events](Ref*, CheckBox::EventType) { ++events; });
    // setSelected changes the state and the cross without calling the event listener, so code can
    // set a box without setting off its own handler.
    box->setSelected(true);
    EXPECT_TRUE(box->isSelected());
    EXPECT_TRUE(box->getRendererFrontCross()->isVisible());
    box->setSelected(false);

    // The 50 x 50 box spans x 175 to 225, so a release at x 300 is outside and must not toggle it.
    ui.stage().touchDown({200, 300});
    ui.stage().touchUp({300, 300});
    EXPECT_FALSE(box->isSelected());
    EXPECT_EQ(events, 0);
}

TEST_F(PictureWidgetsTest, LoadingBarShowsItsPercentOfThePicture) {
    LoadingBar* bar = LoadingBar::create("bar.png", 40);
    EXPECT_EQ(bar->getContentSize(), Size(300, 30));
    // 40 percent of the 300 wide picture is 120. The bar crops the texture instead of scaling it,
    // and the widget keeps its full size.
    EXPECT_EQ(bar->getVirtualRenderer()->getTextureRect(), Rect(0, 0, 120, 30));
    EXPECT_FLOAT_EQ(bar->getVirtualRenderer()->getBoundingBox().getMinX(), 0);

    // Values outside 0 to 100 are held to the nearer end.
    bar->setPercent(130);
    EXPECT_FLOAT_EQ(bar->getPercent(), 100);
    bar->setPercent(-3);
    EXPECT_FLOAT_EQ(bar->getPercent(), 0);

    bar->setPercent(25);
    bar->setDirection(LoadingBar::Direction::RIGHT);
    // With the direction RIGHT the bar keeps the right end of the picture: 25 percent is 75 wide,
    // so the crop starts at 300 - 75 = 225 and its right edge stays at 300.
    EXPECT_EQ(bar->getVirtualRenderer()->getTextureRect(), Rect(225, 0, 75, 30));
    EXPECT_FLOAT_EQ(bar->getVirtualRenderer()->getBoundingBox().getMaxX(), 300);
}

TEST_F(PictureWidgetsTest, TextFollowsItsStringUnlessGivenAnArea) {
    Text* text = Text::create("Hello", "", 24);
    const Size oneWord = text->getContentSize();
    EXPECT_GT(oneWord.width, 0);
    text->setString("Hello Hello");
    EXPECT_GT(text->getContentSize().width, oneWord.width);
    text->setTextColor(Color4B(10, 20, 30, 255));

    // A set area replaces the measured size, and the renderer is centred in it at (40, 100).
    // Changing the font afterwards must keep the string, the colour and the area.
    text->setTextAreaSize({80, 200});
    EXPECT_EQ(text->getContentSize(), Size(80, 200));
    EXPECT_EQ(text->getVirtualRenderer()->getPosition(), Vec2(40, 100));
    text->setFontName("DejaVu Sans");
    EXPECT_EQ(text->getString(), "Hello Hello");
    EXPECT_EQ(text->getTextColor(), Color4B(10, 20, 30, 255));
    EXPECT_EQ(text->getContentSize(), Size(80, 200));
}

TEST_F(PictureWidgetsTest, LayoutBackgroundPictureIsCentred) {
    Layout* panel = Layout::create();
    panel->setContentSize({400, 300});
    EXPECT_TRUE(panel->setBackGroundImage("panel_bg.png"));
    EXPECT_EQ(panel->getBackGroundImageRenderer()->getPosition(), Vec2(200, 150));
    // The resize must centre the picture again: half of 500 is 250.
    panel->setContentSize({500, 300});
    EXPECT_EQ(panel->getBackGroundImageRenderer()->getPosition(), Vec2(250, 150));
    LogCapture logs;
    EXPECT_FALSE(panel->setBackGroundImage("nowhere.png"));
}

}  // namespace
}  // namespace eng::ui
