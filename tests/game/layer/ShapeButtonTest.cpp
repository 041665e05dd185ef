#include "Classes/layer/ShapeButton.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/platform/Stage.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

// The 8 x 4 mask (rows from the top): an opaque top row, alpha 50 at (2, 1), alpha 51 at (5, 1),
// an opaque pixel in the bottom-right corner, the rest transparent. The button's bottom left sits
// at (100, 100), so pixel (x, row) spans world x 100 + x .. 101 + x and y 103 - row .. 104 - row.
class ShapeButtonTest : public ::testing::Test {
protected:
    ShapeButtonTest() : previousRoot_(eng::FileUtils::getInstance().getAssetRoot()) {
        eng::FileUtils::getInstance().setAssetRoot(LUMARELLE_TEST_DATA_DIR "/game/shape_button");
        scene = eng::Scene::create();
        eng::Director::getInstance().runWithScene(scene);
        stage.step();
        eng::Node* back = eng::Node::create();
        back->setContentSize({640, 960});
        scene->addChild(back);
        auto* listener = eng::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](eng::Touch*, eng::Event*) {
            ++touchesBehind;
            return true;
        };
        eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener,
                                                                                                 back);

        button = ShapeButton::create("mask.png");
        button->setAnchorPoint(eng::Vec2::ANCHOR_BOTTOM_LEFT);
        button->setPosition(100, 100);
        button->clickCallback = [this](ShapeButton* clicked) {
            EXPECT_EQ(clicked, button);
            ++clicks;
        };
        scene->addChild(button);
    }
    ~ShapeButtonTest() override { eng::FileUtils::getInstance().setAssetRoot(previousRoot_); }

    std::string previousRoot_;
    eng::Stage stage;
    eng::Scene* scene = nullptr;
    ShapeButton* button = nullptr;
    int touchesBehind = 0;
    int clicks = 0;
};

TEST_F(ShapeButtonTest, AlphaFiftyPassesThroughAndFiftyOneIsClaimed) {
    stage.touchDown({102.5f, 102.5f});
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(button->getTouchedColor(), eng::Color4B(10, 20, 30, 50));
    EXPECT_EQ(touchesBehind, 1);
    stage.touchUp({102.5f, 102.5f});

    stage.touchDown({105.5f, 102.5f});
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(button->getTouchedColor(), eng::Color4B(40, 50, 60, 51));
    EXPECT_EQ(button->getColor(), eng::Color3B(166, 166, 166));
    stage.touchUp({105.5f, 102.5f});
    EXPECT_EQ(touchesBehind, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->getColor(), eng::Color3B::WHITE);
}

TEST_F(ShapeButtonTest, AClaimedTouchClicksWhereverInsideTheBoxItEnds) {
    stage.drag({100.5f, 103.5f}, {102.5f, 102.5f}, 3);  // from the opaque top row onto a clear pixel
    EXPECT_EQ(clicks, 1);
    stage.drag({100.5f, 103.5f}, {120, 103.5f}, 3);  // out of the box
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->getColor(), eng::Color3B::WHITE);
    EXPECT_EQ(touchesBehind, 0);
}

TEST_F(ShapeButtonTest, ACancelledTouchGoesThroughTheEndedHandler) {
    stage.touchDown({100.5f, 103.5f});
    stage.touchCancel();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->getColor(), eng::Color3B::WHITE);
}

TEST_F(ShapeButtonTest, TheFarEdgesOfTheBoxReadTheLastColumnAndRow) {
    struct Case {
        eng::Vec2 point;
        bool claimed;
    };
    const Case cases[] = {
        {{108, 100}, true},        // the bottom-right corner of the box
        {{107.5f, 100.5f}, true},  // inside the corner pixel
        {{108, 102.5f}, false},    // the right edge, one row up
        {{106.5f, 100}, false},    // the bottom edge, one column left
        {{102, 104}, true},        // the top edge reads the top row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
        stage.touchDown(c.point);
        EXPECT_EQ(button->isPressed(), c.claimed);
        stage.touchUp(c.point);
    }
    EXPECT_EQ(button->getTouchedColor(), eng::Color4B(0, 0, 255, 255));
}

TEST_F(ShapeButtonTest, ATouchOutsideTheBoxIsNotClaimed) {
    stage.tap({108.5f, 100});
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(touchesBehind, 1);
}

TEST(ShapeButtonCreateTest, AMissingPictureGivesNull) {
    eng::Stage stage;
    eng::LogCapture log;
    EXPECT_EQ(ShapeButton::create("no_such_picture.png"), nullptr);
}

}  // namespace
