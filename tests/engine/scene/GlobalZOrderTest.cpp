/*
 * Draws one frame of a scene with a red node under the content layer and a blue one under the UI
 * layer, then reads back a pixel where both overlap. The fixture builds the tree once, so the test
 * only changes the red node's global z and steps again to see which colour wins.
 */
#include <gtest/gtest.h>

#include "engine/platform/Stage.h"
#include "engine/render/View.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace eng {
namespace {

using test::pixelNear;

constexpr Color4B kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

// A scene laid out like the scene layers: a content layer under a UI layer.
class GlobalZOrderTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene_ = Scene::create();
        content_ = Node::create();
        ui_ = Node::create();
        scene_->addChild(content_, 50);
        scene_->addChild(ui_, 100);
        red_ = LayerColor::create(kRed, 10, 10);
        red_->setPosition(5, 5);
        content_->addChild(red_);
        LayerColor* blue = LayerColor::create(kBlue, 10, 10);
        blue->setPosition(5, 5);
        ui_->addChild(blue);
        Director::getInstance().runWithScene(scene_);
    }
    // Both squares span 5 to 15 on each axis, so pixel (10, 10) lies inside both and shows
    // whichever was drawn last.
    Color4B centre() {
        stage_.step();
        return Director::getInstance().getView()->framebuffer().pixelAt(10, 10);
    }

    Stage stage_{{20, 20}, true};
    Scene* scene_ = nullptr;
    Node* content_ = nullptr;
    Node* ui_ = nullptr;
    LayerColor* red_ = nullptr;
};

TEST_F(GlobalZOrderTest, AContentNodeAtGlobalZTenIsDrawnOverTheUILayer) {
    EXPECT_TRUE(pixelNear(centre(), kBlue));
    red_->setGlobalZOrder(10);
    EXPECT_FLOAT_EQ(red_->getGlobalZOrder(), 10);
    EXPECT_TRUE(pixelNear(centre(), kRed));
    red_->setGlobalZOrder(0);
    EXPECT_TRUE(pixelNear(centre(), kBlue));
}

}  // namespace
}  // namespace eng
