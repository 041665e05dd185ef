/*
 * Checks the pictures that bones show: how displays from a file become skins, where they land in
 * the world, what box they span, and how a replacement takes over placement and blending. The
 * expected rectangles follow from the two-bone file, with its body at scale 2 and its arm turned
 * 90 degrees clockwise, so a change to that file changes the numbers here.
 */
#include <gtest/gtest.h>

#include "engine/armature/Skin.h"
#include "engine/base/Log.h"
#include "tests/engine/armature/ArmatureTestSupport.h"

namespace eng {
namespace {

void expectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-3f);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-3f);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3f);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3f);
}

using SkinTest = ArmatureTest;

TEST_F(SkinTest, DisplaysFromTheFileAreSkinsPlacedOnTheirBones) {
    Armature* armature = addTwoBones({100, 200});
    Bone* arm = armature->getBone("arm");
    // The bone hands out plain nodes; the cast proves that the file's display was built as a skin.
    auto* skin = dynamic_cast<Skin*>(arm->getDisplayRenderNode());
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->getBone(), arm);
    EXPECT_EQ(skin->getDisplayName(), "arm");
    ASSERT_TRUE(skin->getTexture());
    EXPECT_EQ(skin->getContentSize(), Size(30, 10));
    // The picture's centre sits 10 along the arm, which points down the screen at twice the size.
    const Vec2 centre = skin->convertToWorldSpace({15, 5});
    // (10, 0) on the arm turns to (0, -10) and doubles to (0, -20), so the centre lies 20 below
    // the arm's own (180, 220).
    EXPECT_NEAR(centre.x, 180, 1e-3f);
    EXPECT_NEAR(centre.y, 200, 1e-3f);
}

TEST_F(SkinTest, ContentSizeAndBoundingBoxSpanTheShownDisplays) {
    Armature* armature = addTwoBones({100, 200});
    // body: 40 x 60 at twice the size around (0, 20); arm: 30 x 10 turned upright, doubled, around (80, 0).
    EXPECT_EQ(armature->getContentSize(), Size(130, 120));
    // The body spans x -40 to 40 and y -40 to 80, the arm x 70 to 90 and y -30 to 30. Together
    // that is 130 x 120 from (-40, -40), which the armature's position (100, 200) moves to (60,
    // 160).
    expectRect(armature->getBoundingBox(), {60, 160, 130, 120});
    armature->getBone("arm")->changeDisplayWithIndex(-1, true);
    EXPECT_EQ(armature->getContentSize(), Size(80, 120));
    armature->setScale(0.5f);
    // Half of the body's box is 40 x 60 from (-20, -20), then moved by (100, 200).
    expectRect(armature->getBoundingBox(), {80, 180, 40, 60});
}

TEST_F(SkinTest, WorldRectanglesOfBonesByNameFragment) {
    Armature* armature = addTwoBones({100, 200});
    auto rects = armature->getBoneRectsContaining("o");
    ASSERT_EQ(rects.size(), 1u);
    expectRect(rects.at("body"), {60, 160, 80, 120});
    rects = armature->getBoneRectsContaining("");
    ASSERT_EQ(rects.size(), 2u);
    expectRect(rects.at("arm"), {170, 170, 20, 60});
    EXPECT_TRUE(armature->getBoneRectsContaining("leg").empty());

    armature->getBone("arm")->changeDisplayWithIndex(-1, true);
    // A bone without a shown display is left out of the map, although its own box can still be
    // asked for and is empty.
    EXPECT_EQ(armature->getBoneRectsContaining("arm").size(), 0u);
    EXPECT_EQ(armature->getBone("arm")->getDisplayWorldBox(), Rect::ZERO);
}

TEST_F(SkinTest, ASkinReplacingADisplayTakesItsPlacementAndName) {
    Armature* armature = addTwoBones({100, 200});
    Bone* arm = armature->getBone("arm");
    Skin* glove = Skin::create("pictures/glove.png");
    ASSERT_TRUE(glove);
    arm->addDisplay(glove, 0);
    EXPECT_EQ(arm->getDisplayRenderNode(), glove);
    EXPECT_EQ(glove->getBone(), arm);
    // The glove takes the position of the display it replaces, so the centre (9, 9) of its 18 x 18
    // picture lands where the old centre was. The name does change, to the glove's own path.
    EXPECT_EQ(glove->getPosition(), Vec2(10, 0));
    EXPECT_EQ(arm->getDisplayName(0), "pictures/glove.png");
    const Vec2 centre = glove->convertToWorldSpace({9, 9});
    EXPECT_NEAR(centre.x, 180, 1e-3f);
    EXPECT_NEAR(centre.y, 200, 1e-3f);

    // An empty skin given a frame later keeps the entry's name.
    Skin* empty = Skin::create();
    arm->addDisplay(empty, 1);
    EXPECT_EQ(arm->getDisplayName(1), "arm_alt");
    empty->setSpriteFrame(glove->getSpriteFrame());
    EXPECT_EQ(empty->getContentSize(), Size(18, 18));
}

TEST_F(SkinTest, AMissingPictureIsLoggedAndGivesAnEmptySkin) {
    ASSERT_TRUE(ArmatureDataManager::getInstance().addArmatureFileInfo("missing_picture.ExportJson"));
    // Capturing starts after the registration, so the message has to come from creating the
    // armature.
    LogCapture logs;
    Armature* armature = Armature::create("missing_picture");
    ASSERT_TRUE(armature);
    EXPECT_TRUE(
        logs.contains("Armature 'missing_picture' (missing_picture.ExportJson): cannot load asset "
                      "\"pictures/nowhere.png\": picture of bone 'body', display 'ghost' cannot be "
                      "loaded; the display is empty"));
    auto* skin = dynamic_cast<Skin*>(armature->getBone("body")->getDisplayRenderNode());
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->getTexture(), nullptr);
    EXPECT_EQ(skin->getDisplayName(), "ghost");
    EXPECT_EQ(armature->getContentSize(), Size::ZERO);
    scene->addChild(armature);
    stage.step(2);
}

TEST_F(SkinTest, TheBlendFunctionReachesEverySkinIncludingLaterOnes) {
    Armature* armature = addTwoBones();
    EXPECT_FALSE(armature->getBlendFunc().has_value());
    armature->setBlendFunc(BlendFunc::ADDITIVE);
    for (const auto& bone : armature->getBones()) {
        for (int i = 0; i < bone->getDisplayCount(); ++i)
            EXPECT_EQ(dynamic_cast<Skin*>(bone->getDisplay(i))->getBlendFunc(), BlendFunc::ADDITIVE);
    }
    Skin* later = Skin::create("pictures/glove.png");
    // The skin picks up the armature's stored blend function as it joins the bone; nothing sets it
    // again afterwards.
    armature->getBone("body")->addDisplay(later, 1);
    EXPECT_EQ(later->getBlendFunc(), BlendFunc::ADDITIVE);
}

}  // namespace
}  // namespace eng
