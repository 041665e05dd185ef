#include <gtest/gtest.h>

#include "kit/paint/ScribbleArmatureNode.h"
#include "tests/engine/armature/ArmatureTestSupport.h"
#include "tests/kit/paint/PaintTestSupport.h"

namespace {

using eng::Vec2;
using painttest::canvasPixel;
using painttest::kRed;
using painttest::near;
using painttest::screenPixel;

// A 20 x 10 canvas standing as display 0 of the two-bone armature's "body" bone, which lies 20
// above the armature's origin at scale 2: the canvas covers 40 x 20 world units around it.
class ScribbleArmatureNodeTest : public eng::ArmatureTest {
protected:
    ScribbleArmatureNodeTest() : ArmatureTest(true) {
        pictures.flat("paint/red", 20, 10, kRed);
        pictures.flat("paint/pixel", 1, 1, painttest::kWhite);
        pictures.flat("paint/wide", 40, 20, painttest::kWhite);
        armature = addTwoBones({200, 300});
        body = armature->getBone("body");
        node = ScribbleArmatureNode::create({20, 10});
        body->addDisplay(node, 0);
        body->changeDisplayWithIndex(0, true);
        node->setBone(body);
        node->setArmatureTransform(armature->getNodeToWorldTransform());
        node->disable();
        node->useTarget("paint/red");
        node->setBrushSolid(true, 1.0f);
    }

    void paintPixelAt(const Vec2& world) {
        node->useBrush("paint/pixel", Scribble::BRUSH_REVEAL, 1.0f);
        node->paint(world);
    }
    void fillCanvas() {
        node->useBrush("paint/wide", Scribble::BRUSH_REVEAL, 1.0f);
        node->paint(body->convertToWorldSpace(Vec2::ZERO));
    }

    painttest::CachedPictures pictures;
    eng::Armature* armature = nullptr;
    eng::Bone* body = nullptr;
    ScribbleArmatureNode* node = nullptr;
};

TEST_F(ScribbleArmatureNodeTest, WorldPointsReachTheCanvasThroughArmatureBoneAndPlacement) {
    // Before the first frame the given armature transform places the canvas: world (211, 325)
    // is 5.5 and 2.5 canvas pixels right of and above the canvas centre (10, 5).
    paintPixelAt({211, 325});
    EXPECT_TRUE(near(canvasPixel(node->getCanvas(), 15, 7), kRed));
    EXPECT_TRUE(near(canvasPixel(node->getCanvas(), 14, 7), painttest::kClear));

    // A new pose of the bone is followed at once.
    eng::BoneTween turned;
    turned.rotation = 90;
    turned.scaleX = 0.5f;
    body->setTween(turned);
    armature->updateBoneTransforms();
    for (const Vec2 world : {Vec2{205, 318}, Vec2{196, 321}, Vec2{201, 315}}) {
        const Vec2 expected = node->convertToNodeSpace(world);
        const Vec2 mapped = node->worldToCanvas(world);
        EXPECT_NEAR(mapped.x, expected.x, 1e-3);
        EXPECT_NEAR(mapped.y, expected.y, 1e-3);
    }
}

TEST_F(ScribbleArmatureNodeTest, TheCanvasIsDrawnOnTheBoneAndFollowsTheArmature) {
    fillCanvas();
    stage.step();
    EXPECT_TRUE(near(screenPixel(200, 320), kRed));
    EXPECT_TRUE(near(screenPixel(181, 311), kRed));
    EXPECT_TRUE(near(screenPixel(219, 329), kRed));
    EXPECT_FALSE(near(screenPixel(222, 320), kRed));
    EXPECT_FALSE(near(screenPixel(200, 332), kRed));

    armature->setPosition(400, 500);
    stage.step();
    EXPECT_TRUE(near(screenPixel(400, 520), kRed));
    EXPECT_FALSE(near(screenPixel(200, 320), kRed));

    // Once drawn, the canvas maps points by where the armature was drawn, not by the transform
    // it was given when it was made.
    node->resetCanvas();
    paintPixelAt({411, 525});
    EXPECT_TRUE(near(canvasPixel(node->getCanvas(), 15, 7), kRed));
}

TEST_F(ScribbleArmatureNodeTest, ABoneFadeReachesThePainting) {
    fillCanvas();
    armature->setOpacity(0);
    stage.step();
    EXPECT_EQ(node->getCanvas()->getSprite()->getDisplayedOpacity(), 0);
    EXPECT_FALSE(near(screenPixel(200, 320), kRed));
}

TEST_F(ScribbleArmatureNodeTest, ACanvasMadeOnABoneStandsWhereItsPictureStood) {
    eng::Bone* arm = armature->getBone("arm");
    const eng::Node* picture = arm->getDisplay(0);
    const Vec2 place = picture->getPosition();
    const eng::Rect drawnBefore = arm->getDisplayWorldBox();
    arm->changeDisplayWithIndex(1, false);
    ScribbleArmatureNode* painting = ScribbleArmatureNode::createOnBone(arm, picture->getContentSize());
    ASSERT_NE(painting, nullptr);
    EXPECT_EQ(arm->getDisplay(0), painting);
    EXPECT_EQ(arm->getDisplayIndex(), 0);
    EXPECT_TRUE(arm->isDisplayForced());
    EXPECT_EQ(painting->getBone(), arm);
    EXPECT_FALSE(painting->isTouchInputEnabled());
    EXPECT_EQ(painting->getPosition(), place);
    const eng::Rect drawn = arm->getDisplayWorldBox();
    EXPECT_TRUE(drawn.origin.fuzzyEquals(drawnBefore.origin, 1e-3f));
    EXPECT_NEAR(drawn.size.width, drawnBefore.size.width, 1e-3f);

    EXPECT_EQ(ScribbleArmatureNode::createOnBone(nullptr, {10, 10}), nullptr);
    EXPECT_EQ(ScribbleArmatureNode::createOnBone(arm, {0, 10}), nullptr);
    EXPECT_EQ(arm->getDisplay(0), painting);
}

// (painting runs before?, cleared again halfway?) -> an empty canvas shown in its own colours at
// full opacity, running again only if it ran before.
TEST_F(ScribbleArmatureNodeTest, FadeAndClearEmptiesTheCanvasAndLeavesItWhiteAndOpaque) {
    struct Case {
        bool runningBefore;
        bool clearedTwice;
    };
    const Case cases[] = {{false, false}, {false, true}, {true, false}};
    for (const Case& c : cases) {
        fillCanvas();
        if (c.runningBefore) node->onEnter();
        node->fadeAndClear(0.3f);
        EXPECT_TRUE(node->isRunning());
        stage.advance(0.15);
        eng::Sprite* shown = node->getCanvas()->getSprite();
        EXPECT_LT(shown->getOpacity(), 255);
        if (c.clearedTwice) node->fadeAndClear(0.3f);
        stage.advance(0.4);
        EXPECT_TRUE(painttest::isCanvasClear(node->getCanvas())) << c.runningBefore << c.clearedTwice;
        EXPECT_EQ(shown->getOpacity(), 255);
        EXPECT_EQ(shown->getColor(), eng::Color3B::WHITE);
        EXPECT_EQ(node->isRunning(), c.runningBefore) << c.runningBefore << c.clearedTwice;
        if (c.runningBefore) node->onExit();
    }
}

}  // namespace
