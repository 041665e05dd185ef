/*
 * Checks the more-games button, from its place and look to its taps, drawing order and sound
 * switch, and then the manager that opens the page. The fixture runs a scene on a simulated stage,
 * where touches are given in stage coordinates with the origin at the lower left. The visible
 * rectangle must be set up before a button is created, since the button takes its position from
 * it. The manager test compares the desktop's log line with what an installed bridge records.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/base/Log.h"
#include "engine/platform/Stage.h"
#include "engine/render/View.h"
#include "engine/scene/Director.h"
#include "kit/device/QVXMoreGameButton.h"
#include "kit/device/QVXMoreGameManager.h"
#include "kit/layers/CFLayer.h"
#include "kit/util/CMVisibleRect.h"
#include "tests/support/kit/RecordingDevice.h"

namespace {

class QVXMoreGameButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        CMVisibleRect::setupVisibleRect(640, 960);
        scene_ = eng::Scene::create();
        eng::Director::getInstance().runWithScene(scene_);
        stage_.step();
    }
    QVXMoreGameButton* showRightButton() {
        QVXMoreGameButton* button = QVXMoreGameButton::create(false);
        // The callback counts into the fixture, so clicks_ also shows when a tap was not taken.
        button->setClickCallback([this] { ++clicks_; });
        button->showButton(scene_, false);
        return button;
    }

    eng::Stage stage_{{1280, 960}};
    eng::Scene* scene_ = nullptr;
    int clicks_ = 0;
};

TEST_F(QVXMoreGameButtonTest, SitsAtTheMiddleOfItsVisibleEdge) {
    QVXMoreGameButton* right = QVXMoreGameButton::create(false);
    // The right button keeps 16 from the edge: 1280 - 16 - 96 = 1168. Its height of 96 is centred
    // in 960: (960 - 96) / 2 = 432.
    EXPECT_EQ(right->getPosition(), eng::Vec2(1280 - 16 - 96, 432));
    EXPECT_EQ(right->getContentSize(), eng::Size(96, 96));
    EXPECT_EQ(QVXMoreGameButton::create(true)->getPosition(), eng::Vec2(16, 432));
}

TEST(QVXMoreGameButtonDrawing, DrawsAnOrangeSquareOnScreen) {
    eng::Stage stage({640, 960}, true);
    CMVisibleRect::setupVisibleRect(640, 960);
    eng::Scene* scene = eng::Scene::create();
    QVXMoreGameButton::create(false)->showButton(scene, false);
    eng::Director::getInstance().runWithScene(scene);
    stage.step();
    const eng::Surface& frame = eng::Director::getInstance().getView()->framebuffer();
    // Frame rows count from the top; the button's lower left corner is at (528, 432).
    EXPECT_EQ(frame.pixelAt(530, 960 - 434), eng::Color4B(255, 140, 0, 255));
    // x = 520 is 8 to the left of the button's edge at 528, where the empty scene stays black.
    EXPECT_EQ(frame.pixelAt(520, 960 - 434), eng::Color4B::BLACK);
}

TEST_F(QVXMoreGameButtonTest, ATapOnTheButtonClicksAndLogs) {
    showRightButton();
    eng::LogCapture log;
    // The button covers x from 1168 to 1264 and y from 432 to 528, so this point is inside it.
    stage_.tap({1200, 480});
    EXPECT_EQ(clicks_, 1);
    EXPECT_TRUE(log.contains("more-games button clicked"));

    // A tap at x = 1000 misses the button. The touch after it goes down inside but comes up
    // outside, which is no click either, so the count stays at 1.
    stage_.tap({1000, 480});
    stage_.touchDown({1200, 480});
    stage_.touchUp({1000, 480});
    EXPECT_EQ(clicks_, 1);
}

TEST_F(QVXMoreGameButtonTest, AHiddenOrRemovedButtonTakesNoTap) {
    QVXMoreGameButton* button = showRightButton();
    button->setVisible(false);
    stage_.tap({1200, 480});
    // Made visible again first, so that the next tap is refused because the button was removed and
    // not because it is hidden.
    button->setVisible(true);
    button->removeFromParent();
    stage_.tap({1200, 480});
    EXPECT_EQ(clicks_, 0);
}

TEST_F(QVXMoreGameButtonTest, ShowsOverEverythingUnlessAskedToStayBehind) {
    QVXMoreGameButton* button = QVXMoreGameButton::create(true);
    button->showButton(scene_, false);
    EXPECT_EQ(button->getParent(), scene_);
    EXPECT_EQ(button->getLocalZOrder(), CFLayer::kUILayerZ + 1);
    // Showing the button again in the scene it is already in moves it to the lowest possible
    // order, behind its siblings.
    button->showButton(scene_, true);
    EXPECT_EQ(button->getLocalZOrder(), INT_MIN);
    // Without a scene to go to, the call leaves the button where it was.
    button->showButton(nullptr, false);
    EXPECT_EQ(button->getParent(), scene_);
}

TEST_F(QVXMoreGameButtonTest, ReportsItsSoundSwitch) {
    showRightButton();
    QVXMoreGameButton::enableAudioEffect(false);
    EXPECT_FALSE(QVXMoreGameButton::isAudioEffectEnabled());
    eng::LogCapture log;
    stage_.tap({1200, 480});
    EXPECT_TRUE(log.contains("button sound off"));
    // The switch is static and outlives this test, so it is turned back on for the ones that
    // follow.
    QVXMoreGameButton::enableAudioEffect(true);
}

TEST(QVXMoreGameManager, DesktopLogsAndAnInstalledBridgeGetsThePage) {
    {
        eng::LogCapture log;
        QVXMoreGameManager::show(2, nullptr);
        EXPECT_TRUE(log.contains("more-games page"));
    }
    // Created after the first block, so the earlier call still went to the desktop version.
    kittest::RecordingDevice device;
    const std::map<std::string, std::string> params = {{"from", "home"}};
    QVXMoreGameManager::show(2, nullptr);
    QVXMoreGameManager::show(1, &params);
    ASSERT_EQ(device.moreGames->shown.size(), 2u);
    EXPECT_EQ(device.moreGames->shown[0].animationType, 2);
    // A null parameter map is recorded as a page without parameters.
    EXPECT_FALSE(device.moreGames->shown[0].withParams);
    EXPECT_TRUE(device.moreGames->shown[1].withParams);
}

}  // namespace
