#include <gtest/gtest.h>

#include <string>

#include "engine/armature/Skin.h"
#include "engine/image/Image.h"
#include "tests/engine/armature/ArmatureTestSupport.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace eng {
namespace {

constexpr Color4B kBackdrop{200, 210, 220, 255};

// The puppet drawn by the frame loop: a moving armature with one bone re-skinned and one hidden.
class ArmatureRenderTest : public ArmatureTest {
protected:
    ArmatureRenderTest() : ArmatureTest(true) {
        ArmatureDataManager::getInstance().addArmatureFileInfo("puppet.ExportJson");
        scene->addChild(LayerColor::create(kBackdrop, 640, 960));
        puppet = Armature::create("puppet");
        puppet->setPosition(320, 420);
        puppet->setScale(3);
        scene->addChild(puppet);
    }

    // The screenshot's pixel under a point given on a bone.
    Color4B shotPixel(const Image& shot, const std::string& bone, const Vec2& onBone) const {
        const Vec2 world = puppet->getBone(bone)->convertToWorldSpace(onBone);
        return shot.getPixel(static_cast<int>(world.x), 960 - 1 - static_cast<int>(world.y));
    }

    Armature* puppet = nullptr;
};

TEST_F(ArmatureRenderTest, AMovingArmatureWithAReskinnedAndAHiddenBone) {
    puppet->getAnimation()->play("wave");
    stage.step(15);
    puppet->getBone("hand_right")->addDisplay(Skin::create("pictures/glove.png"), 0);
    puppet->getBone("hat")->changeDisplayWithIndex(-1, true);
    stage.step(5);

    // Kept in the test temporary folder so that it can be looked at.
    const std::string path = ::testing::TempDir() + "lumarelle_armature_puppet.png";
    ASSERT_TRUE(Director::getInstance().saveScreenshot(path));
    Image shot;
    ASSERT_TRUE(shot.initWithImageFile(path));

    EXPECT_TRUE(test::pixelNear(shotPixel(shot, "hat", {0, 0}), kBackdrop));
    EXPECT_TRUE(test::pixelNear(shotPixel(shot, "hand_right", {0, 0}), {255, 255, 255, 255}));
    EXPECT_TRUE(test::pixelNear(shotPixel(shot, "hand_left", {0, 0}), {250, 170, 120, 255}));
    // The head (z 3) overlaps the top of the body (z 1) and is drawn over it.
    EXPECT_TRUE(test::pixelNear(shotPixel(shot, "head", {0, -12}), {250, 200, 150, 255}));
    EXPECT_TRUE(test::pixelNear(shotPixel(shot, "body", {0, 0}), {40, 90, 220, 255}));
    // Mid-movement the right arm is raised: the pixel halfway along it is the arm's.
    EXPECT_NEAR(puppet->getBone("arm_right")->getTween().rotation, -40, 1e-3);
    EXPECT_TRUE(test::pixelNear(shotPixel(shot, "arm_right", {15, 0}), {220, 40, 40, 255}));
}

}  // namespace
}  // namespace eng
