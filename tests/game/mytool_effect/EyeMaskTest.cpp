#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/mytool_effect/EyeMask.h"
#include "engine/armature/Skin.h"
#include "engine/event/EventListener.h"
#include "tests/game/mytool_effect/CareLogicTestSupport.h"

namespace {

using caretest::CareLogicTest;
using eng::Vec2;

const Vec2 kLeftEye{270, 480}, kRightEye{370, 480};

// Three mask tools (60 x 80, at x 20, 100 and 180 along the bottom) on "eye_model", whose eye
// skins start bare (transparent) and whose closed-eye picture shows.
class EyeMaskTest : public CareLogicTest {
protected:
    void SetUp() override {
        CareLogicTest::SetUp();
        buildVisit();
    }
    void TearDown() override {
        endVisit();
        CareLogicTest::TearDown();
    }

    void buildVisit() {
        model_ = addModel("eye_model");
        for (const char* eye : {"eye_mask_1", "eye_mask_2"}) skin(eye)->setOpacity(0);
        tools_.clear();
        for (float x : {20.0f, 100.0f, 180.0f}) tools_.push_back(addMaskTool(x));
        sent.clear();
    }
    // The scene goes: its tools and model leave, and with them the mask logics.
    void endVisit() {
        for (Tool* tool : tools_) tool->removeFromParent();
        tools_.clear();
        if (model_) model_->removeFromParent();
        model_ = nullptr;
        stage_.step();
    }

    Tool* addMaskTool(float x) {
        Tool* tool = Tool::create(kittest::kNormalImg, kittest::kSelectImg, kittest::kUseImg);
        tool->setDefaultState(manager_->addDefaultEffect("DefaultEyeMask_1"));
        tool->setUsingState(manager_->addUsingEffect("UsingEyeMask_1"));
        tool->setAfterState(manager_->addAfterEffect("AfterEyeMask_1"));
        tool->setLogicCode(manager_->addLogic("LogicEyeMask_1"));
        tool->setPosition(x, 20);
        content_->addChild(tool);
        manager_->registerTool(tool);
        ToolBean record;
        record.model = model_;
        record.boneName = "{eye_mask_1,eye_mask_2}";
        tool->setLogicData(record);
        return tool;
    }

    eng::Skin* skin(const std::string& bone) const {
        return dynamic_cast<eng::Skin*>(model_->getBone(bone)->getDisplayRenderNode());
    }
    static eng::Node* half(Tool* tool, const char* name) { return tool->getChildByName(name); }

    // Picks the tool up at its point `local` and drags the mask to `eye`, then lets go.
    void dragHalf(Tool* tool, const Vec2& local, const Vec2& eye) {
        const Vec2 start = tool->convertToWorldSpace(local);
        stage_.touchDown(start);
        stage_.touchMove(start + Vec2{0, 20});
        stage_.touchMove(eye);
        stage_.touchMove(eye + Vec2{1, 0});
        stage_.touchUp(eye + Vec2{1, 0});
        stage_.step();
    }
    int hitAreas() const {
        int n = 0;
        for (const eng::Node* child : manager_->getChildren()) n += child->getTag() == kHitAreaTag ? 1 : 0;
        return n;
    }

    eng::Armature* model_ = nullptr;
    std::vector<Tool*> tools_;
};

TEST_F(EyeMaskTest, EachToolShowsTwoHalvesAndTheEyesGetHitAreas) {
    Tool* tool = tools_[0];
    EXPECT_EQ(tool->getUseSprite()->getOpacity(), 0);
    EXPECT_EQ(tool->getSelectSprite()->getOpacity(), 0);
    ASSERT_NE(half(tool, kLeftEyeMask), nullptr);
    ASSERT_NE(half(tool, kRightEyeMask), nullptr);
    EXPECT_FALSE(static_cast<eng::Sprite*>(half(tool, kLeftEyeMask))->isFlippedX());
    EXPECT_TRUE(static_cast<eng::Sprite*>(half(tool, kRightEyeMask))->isFlippedX());
    EXPECT_TRUE(half(tool, kLeftEyeMask)->getPosition().fuzzyEquals({30, 40}, 0.01f));
    EXPECT_EQ(LogicEyeMask_1::_leftBoneName, "eye_mask_1");
    EXPECT_EQ(LogicEyeMask_1::_rightBoneName, "eye_mask_2");
    EXPECT_TRUE(LogicEyeMask_1::_leftBoundingBox.equals(eng::Rect(255, 470, 30, 20)));
    EXPECT_TRUE(LogicEyeMask_1::_rightBoundingBox.equals(eng::Rect(355, 470, 30, 20)));
    EXPECT_EQ(hitAreas(), 2);
}

// The right half dragged onto the left eye stays there as the eye's skin, mirrored.
TEST_F(EyeMaskTest, ARightHalfOnTheLeftEyeStays) {
    Tool* tool = tools_[0];
    dragHalf(tool, {45, 40}, kLeftEye);
    eng::Skin* eye = skin("eye_mask_1");
    EXPECT_EQ(eye->getOpacity(), 255);
    EXPECT_EQ(eye->getName(), kRightEyeMask);
    EXPECT_TRUE(eye->isFlippedX());
    EXPECT_EQ(LogicEyeMask_1::_leftTool, tool);
    EXPECT_EQ(LogicEyeMask_1::_rightTool, nullptr);
    EXPECT_EQ(half(tool, kRightEyeMask)->getOpacity(), 0);
    EXPECT_EQ(half(tool, kLeftEyeMask)->getOpacity(), 255);
    EXPECT_EQ(tool->getUseSprite()->getOpacity(), 0);
    EXPECT_EQ(sent, (std::vector<Sent>{{kLogicDoneEvent, tool, "eye_mask_1"}}));
}

// A second mask on an occupied eye is not placed: it drops away and its half comes back.
TEST_F(EyeMaskTest, AnOccupiedEyeTakesNoSecondMask) {
    dragHalf(tools_[0], {45, 40}, kLeftEye);
    Tool* second = tools_[1];
    dragHalf(second, {15, 40}, kLeftEye);
    EXPECT_EQ(skin("eye_mask_1")->getName(), kRightEyeMask);
    EXPECT_EQ(LogicEyeMask_1::_leftTool, tools_[0]);
    stage_.advance(0.4);
    EXPECT_EQ(half(second, kLeftEyeMask)->getOpacity(), 255);
    EXPECT_TRUE(second->getUseSprite()->getPosition().fuzzyEquals(second->getOriginUse(), 0.01f));
    EXPECT_EQ(second->getUseSprite()->getOpacity(), 0);
    EXPECT_EQ(countSent(kLogicDoneEvent), 1u);
}

// A tap on the placed mask brings it back onto its own tool; with both eyes bare the eyes close.
TEST_F(EyeMaskTest, ATapTakesThePlacedMaskBackToItsTool) {
    Tool* owner = tools_[0];
    dragHalf(owner, {45, 40}, kLeftEye);
    stage_.tap(kLeftEye);
    EXPECT_EQ(skin("eye_mask_1")->getOpacity(), 0);
    EXPECT_EQ(owner->getName(), kRightEyeMask);
    stage_.advance(0.5);
    EXPECT_EQ(half(owner, kRightEyeMask)->getOpacity(), 255);
    EXPECT_EQ(owner->getUseSprite()->getOpacity(), 0);
    EXPECT_EQ(skin("h_close_eye1")->getOpacity(), 0);
    for (Tool* other : {tools_[1], tools_[2]}) {
        EXPECT_EQ(half(other, kLeftEyeMask)->getOpacity(), 255);
        EXPECT_EQ(half(other, kRightEyeMask)->getOpacity(), 255);
        EXPECT_EQ(other->getUseSprite()->getOpacity(), 0);
    }
    EXPECT_EQ(LogicEyeMask_1::_leftTool, owner);  // the covering tool stays recorded
}

TEST_F(EyeMaskTest, WithTheOtherEyeCoveredTheEyesStayOpen) {
    dragHalf(tools_[0], {45, 40}, kLeftEye);
    dragHalf(tools_[1], {15, 40}, kRightEye);
    stage_.tap(kLeftEye);
    stage_.advance(0.6);
    EXPECT_EQ(skin("eye_mask_1")->getOpacity(), 0);
    EXPECT_EQ(skin("eye_mask_2")->getOpacity(), 255);
    EXPECT_EQ(skin("h_close_eye1")->getOpacity(), 255);
}

// The hit area of a bare eye takes the tap and nothing happens.
TEST_F(EyeMaskTest, ATapOnABareEyeDoesNothingAndReachesNothingBehind) {
    eng::Node* behind = eng::Node::create();
    behind->setContentSize({640, 960});
    content_->addChild(behind, 0);
    int reached = 0;
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&reached](eng::Touch*, eng::Event*) {
        ++reached;
        return true;
    };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener,
                                                                                             behind);
    stage_.tap(kRightEye);
    EXPECT_EQ(reached, 0);
    EXPECT_EQ(skin("eye_mask_2")->getOpacity(), 0);
    EXPECT_EQ(skin("h_close_eye1")->getOpacity(), 255);
    stage_.tap({500, 800});
    EXPECT_EQ(reached, 1);
}

// When the scene's mask tools go, the hit areas and the shared eyes go; the next visit works again.
TEST_F(EyeMaskTest, ASecondVisitStartsAfresh) {
    dragHalf(tools_[0], {45, 40}, kLeftEye);
    endVisit();
    EXPECT_EQ(hitAreas(), 0);
    EXPECT_EQ(LogicEyeMask_1::_leftBoneName, "");
    EXPECT_EQ(LogicEyeMask_1::_rightBoneName, "");
    EXPECT_TRUE(LogicEyeMask_1::_leftBoundingBox.equals(eng::Rect()));
    EXPECT_EQ(LogicEyeMask_1::_leftTool, nullptr);

    buildVisit();
    EXPECT_EQ(hitAreas(), 2);
    Tool* tool = tools_[2];
    dragHalf(tool, {15, 40}, kRightEye);
    EXPECT_EQ(LogicEyeMask_1::_rightTool, tool);
    EXPECT_EQ(skin("eye_mask_2")->getName(), kLeftEyeMask);
    stage_.tap(kRightEye);
    EXPECT_EQ(skin("eye_mask_2")->getOpacity(), 0);
    stage_.advance(0.5);
    EXPECT_EQ(half(tool, kLeftEyeMask)->getOpacity(), 255);
}

}  // namespace
