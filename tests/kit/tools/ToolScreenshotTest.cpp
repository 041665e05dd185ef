// Draws the tool framework as the player sees it: a strip of two pages of sample tools at the
// bottom, one tool in use over a sample armature, and the stroke its logic has painted. The
// pictures are kept in the test temporary folder so that they can be looked at.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/image/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "kit/paint/ScribbleArmatureNode.h"
#include "kit/tools/Effect.h"
#include "kit/tools/RuntimeObject.h"
#include "kit/tools/ToolTableReader.h"
#include "tests/support/kit/ToolFixture.h"

namespace {

constexpr const char* kDoll = "kit/tools/doll.ExportJson";
const eng::Color4B kBackdrop{225, 232, 245, 255};
// The body and tool colours are what the sample pictures should show on screen. Changing those
// pictures means changing these values too.
const eng::Color4B kSkin{250, 215, 180, 255};
const eng::Color4B kGreenTool{60, 180, 80, 255};

// Shows the use sprite on the finger with the resting picture dimmed behind it.
class ShowUse : public Effect {
public:
    void execute(Tool* tool, bool /*flag*/) override {
        tool->getNormalSprite()->setOpacity(90);
        tool->getSelectSprite()->setVisible(false);
        tool->getUseSprite()->setVisible(true);
        // Without a current touch the sprite stays where it is. The touch location is in world
        // coordinates, while a child's position is relative to its parent, hence the conversion.
        if (eng::Touch* touch = tool->getCurrentTouch()) {
            tool->getUseSprite()->setPosition(tool->convertToNodeSpace(touch->getLocation()));
        }
    }
};

class Rest : public Effect {
public:
    // Undoes each change made by ShowUse, including the position, so that the next use starts from
    // the original place.
    void execute(Tool* tool, bool /*flag*/) override {
        tool->getUseSprite()->setVisible(false);
        tool->getUseSprite()->setPosition(tool->getOriginUse());
        tool->getSelectSprite()->setVisible(true);
        tool->getNormalSprite()->setOpacity(255);
    }
};

// Paints the record's target onto the record's bone along the stroke of the action point.
class PaintLogic : public OperateLogic {
public:
    // The record may be absent, or its model may be null or not an armature. In each case
    // armature_ becomes null and the logic paints nothing.
    void dataRefresh() override {
        OperateLogic::dataRefresh();
        armature_ = bean_ ? dynamic_cast<eng::Armature*>(bean_->model) : nullptr;
    }
    void touchDown(const eng::Vec2& point) override {
        OperateLogic::touchDown(point);
        // The canvas is made at the first touch down that has an armature and is then kept, so
        // later strokes add to the same picture. If making it fails, the pointer stays null and
        // the next touch down tries again.
        if (!canvas_ && armature_) makeCanvas();
    }
    void touchMove(const eng::Vec2& previous, const eng::Vec2& current) override {
        OperateLogic::touchMove(previous, current);
        if (canvas_) canvas_->paint(previous, current);
    }

private:
    void makeCanvas() {
        eng::Bone* bone = armature_->getBone(bean_->boneName);
        eng::Texture* target = eng::TextureCache::getInstance().addImage(bean_->targetPath);
        // Leaves before canvas_ is set, so touchMove skips painting when the bone or the target
        // picture is missing.
        if (!bone || !target) return;
        canvas_ = ScribbleArmatureNode::create(target->getContentSize());
        canvas_->setBone(bone);
        // The canvas is added as display 0 of the bone and then selected, so it is drawn as part
        // of the doll and moves with it.
        bone->addDisplay(canvas_, 0);
        bone->changeDisplayWithIndex(0, true);
        // The stroke is given in world coordinates, while the doll is placed at (320, 480) and
        // scaled by 1.5, so the canvas is handed the doll's world transform.
        canvas_->setArmatureTransform(armature_->getNodeToWorldTransform());
        canvas_->disable();
        canvas_->useTarget(bean_->targetPath);
        canvas_->useBrush(bean_->brushPath, Scribble::BRUSH_REVEAL, 1.5f);
        canvas_->setBrushSolid(true, 1.0f);
        addResult(canvas_);
    }

    eng::Armature* armature_ = nullptr;
    ScribbleArmatureNode* canvas_ = nullptr;
};

// Has to run before the strip is loaded, because the factory finds classes by name and the tools
// get their effects and logic during loading.
void registerSampleClasses() {
    RuntimeFactory* factory = RuntimeFactory::getInstance();
    factory->registRuntime("ToolScreenshot_ShowUse", &createRuntimeObject<ShowUse>);
    factory->registRuntime("ToolScreenshot_Rest", &createRuntimeObject<Rest>);
    factory->registRuntime("ToolScreenshot_Paint", &createRuntimeObject<PaintLogic>);
}

// Allows a difference of up to 6 in each channel, alpha included: 250 matches 244 but not 243. The
// lambda takes int, so a negative difference does not wrap around.
bool near(const eng::Color4B& a, const eng::Color4B& b) {
    const auto close = [](int x, int y) { return x - y <= 6 && y - x <= 6; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

class ToolScreenshotTest : public kittest::ToolStageTest {
protected:
    ToolScreenshotTest() : ToolStageTest(true) {}

    void SetUp() override {
        ToolStageTest::SetUp();
        registerSampleClasses();
        scene_->addChild(eng::LayerColor::create(kBackdrop, 640, 960), -1);
        // The armature can be created by name only after its file has been read, so a failure here
        // stops the set-up.
        ASSERT_TRUE(eng::ArmatureDataManager::getInstance().addArmatureFileInfo(kDoll));
        doll_ = eng::Armature::create("doll");
        ASSERT_NE(doll_, nullptr);
        doll_->setPosition(320, 480);
        doll_->setScale(1.5f);
        content_->addChild(doll_, 4);

        // The doll is passed as the model of the tool records, which is how PaintLogic comes to
        // its armature.
        strip_ = ToolTableReader::loadPageTools("kit/tools/sample_strip.csv", 200, 20, doll_);
        strip_->setIndicate("kit/tools/dot.png", "kit/tools/dot_on.png");
        strip_->setAnchorPoint({0.5f, 0});
        strip_->setPosition(320, 5);
        scene_->addChild(strip_, 50);
        stage_.step();
    }
    // The armature data sits in a singleton that outlives the fixture, so it is removed here to
    // keep it from reaching other tests.
    void TearDown() override {
        eng::ArmatureDataManager::getInstance().removeArmatureFileInfo(kDoll);
        ToolStageTest::TearDown();
    }

    // Moves in equal parts with one frame after each. The start is copied first because finger_
    // changes in the loop, and the last part is exactly 1, so the finger ends on the target. With
    // steps below 1 it does not move.
    void moveFingerTo(const eng::Vec2& to, int steps) {
        const eng::Vec2 from = finger_;
        for (int i = 1; i <= steps; ++i) {
            finger_ = eng::Vec2::lerp(from, to, static_cast<float>(i) / static_cast<float>(steps));
            stage_.touchMove(finger_);
            stage_.step();
        }
    }
    // The image is an out parameter because ASSERT macros need a function returning void. A
    // failure leaves this function only; the calling test goes on.
    static void shoot(const std::string& name, eng::Image& shot) {
        const std::string path = ::testing::TempDir() + name;
        ASSERT_TRUE(eng::Director::getInstance().saveScreenshot(path));
        std::printf("tool framework drawn to %s\n", path.c_str());
        ASSERT_TRUE(shot.initWithImageFile(path));
    }
    static eng::Color4B pixelAt(const eng::Image& shot, const eng::Vec2& world) {
        // World y grows upwards while image rows count down from the top: world y 560 is row 960 -
        // 1 - 560 = 399.
        return shot.getPixel(static_cast<int>(world.x), 960 - 1 - static_cast<int>(world.y));
    }

    eng::Armature* doll_ = nullptr;
    ToolPageControl* strip_ = nullptr;
    eng::Vec2 finger_;
};

TEST_F(ToolScreenshotTest, AStripOfTwoPagesAToolInUseAndItsStroke) {
    ASSERT_EQ(strip_->getPageCount(), 2);
    Tool* painter = strip_->getTool(1, 1);
    ASSERT_NE(painter, nullptr);

    finger_ = painter->convertToWorldSpace({35, 45});
    stage_.touchDown(finger_);
    moveFingerTo({250, 330}, 10);
    const eng::Vec2 strokeStart = painter->getWorldActionPoint();
    // A zig-zag over the body; the brush rides on the stick's tip, above the finger.
    moveFingerTo({390, 360}, 12);
    moveFingerTo({260, 420}, 12);
    moveFingerTo({380, 460}, 12);
    const eng::Vec2 strokeEnd = painter->getWorldActionPoint();
    stage_.step(2);
    ASSERT_TRUE(manager_->isActiveToolInUse());

    eng::Image inUse;
    shoot("lumarelle_tools_in_use.png", inUse);
    // The action point rides 61.6 units above the finger, so the first stroke ends at (390,
    // 421.6). Half way along it the skin must be covered.
    const eng::Vec2 onStroke = eng::Vec2::lerp(strokeStart, {390, 360 + 61.6f}, 0.5f);
    EXPECT_FALSE(near(pixelAt(inUse, onStroke), kSkin));
    EXPECT_TRUE(near(pixelAt(inUse, {240, 560}), kSkin));  // the body, away from the stroke
    EXPECT_TRUE(near(pixelAt(inUse, strip_->getTool(1, 2)->convertToWorldSpace({35, 45})), kGreenTool));
    // The stick reaches from the finger up to the tip, so 40 units below the tip is still on it.
    EXPECT_FALSE(near(pixelAt(inUse, strokeEnd + eng::Vec2{0, -40}), kBackdrop));  // the stick

    stage_.touchUp(finger_);
    stage_.step();
    // This point lies between tools, so the touch turns the page instead of picking one up.
    const eng::Vec2 gap{213, 60};
    stage_.touchDown(gap);
    stage_.touchMove(gap + eng::Vec2{-100, 0});
    stage_.touchUp(gap + eng::Vec2{-200, 0});
    // The first wait catches the strip in the middle of its slide, and the second lets it come to
    // rest on page 2.
    stage_.advance(0.1);
    eng::Image sliding;
    shoot("lumarelle_tools_sliding.png", sliding);
    stage_.advance(0.3);
    eng::Image secondPage;
    shoot("lumarelle_tools_page_2.png", secondPage);
    EXPECT_EQ(strip_->getCurPageIndex(), 2);
    EXPECT_FALSE(near(pixelAt(secondPage, onStroke), kSkin));  // the paint stays on the doll
}

}  // namespace
