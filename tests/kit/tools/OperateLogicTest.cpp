/*
 * Tests what the logic base classes give to a tool: the particle, the list of results, the logic
 * events and, in OperateLogic_rect, the hit rectangles of a model's bones. Handing a record to the
 * tool with setLogicData refreshes its logic, so each test sets a record first and then looks at
 * the logic or drives the tool. The first fixture uses a logic from the shared tool fixture, the
 * second puts a two-bone armature on the stage, and the last one changes the model's scale after
 * the record was given.
 */
#include "kit/tools/OperateLogic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "kit/tools/LogicData.h"
#include "kit/tools/OperateLogic_rect.h"
#include "tests/kit/tools/KitLogicTestSupport.h"
#include "tests/support/kit/ToolFixture.h"

namespace {

constexpr const char* kParticle = "particle/still.plist";

class OperateLogicTest : public kittest::ToolStageTest {
protected:
    void SetUp() override {
        ToolStageTest::SetUp();
        tool_ = addJournalTool({170, 260});
        logic_ = journalLogic(tool_);
        ASSERT_NE(logic_, nullptr);
    }
    // Looks through the content layer itself and not at the logic's own pointer, so that a
    // particle left behind by an earlier record would be counted too.
    std::vector<eng::ParticleSystem*> particlesInContent() const {
        std::vector<eng::ParticleSystem*> found;
        for (eng::Node* child : content_->getChildren()) {
            if (auto* particle = dynamic_cast<eng::ParticleSystem*>(child)) found.push_back(particle);
        }
        return found;
    }
    // The record carries a particle and nothing else; calling it again acts as a refresh of the
    // same tool.
    void giveParticle() {
        ToolBean bean;
        bean.particle = kParticle;
        tool_->setLogicData(bean);
    }

    Tool* tool_ = nullptr;
    kittest::JournalLogic* logic_ = nullptr;
};

// Until the tool is used the particle is already in the scene, but hidden and parked at (-100,
// -100). A second record must remove the old one, or hidden particles would pile up in the layer
// with each refresh.
TEST_F(OperateLogicTest, TheParticleWaitsHiddenUnderTheManagersParent) {
    giveParticle();
    const auto particles = particlesInContent();
    ASSERT_EQ(particles.size(), 1u);
    EXPECT_EQ(particles[0], logic_->getParticle());
    EXPECT_FALSE(particles[0]->isVisible());
    EXPECT_EQ(particles[0]->getPosition(), eng::Vec2(-100, -100));
    EXPECT_EQ(particles[0]->getLocalZOrder(), 50);

    giveParticle();  // a refresh replaces it
    EXPECT_EQ(particlesInContent().size(), 1u);
}

TEST_F(OperateLogicTest, TheParticleShowsAtTheActionPointWhileInUse) {
    giveParticle();
    eng::ParticleSystem* particle = logic_->getParticle();
    ASSERT_NE(particle, nullptr);
    // This test goes through the stage's touches and not the logic's methods, because the tool
    // itself has to be in use and moving for its action point to change.
    stage_.touchDown({200, 300});
    stage_.advance(0.35);
    EXPECT_TRUE(particle->isVisible());
    EXPECT_TRUE(particle->isActive());
    EXPECT_TRUE(particle->getPosition().fuzzyEquals(tool_->getWorldActionPoint(), 0.01f));
    stage_.touchMove({300, 500});
    EXPECT_TRUE(particle->getPosition().fuzzyEquals(tool_->getWorldActionPoint(), 0.01f));
    stage_.touchUp({300, 500});
    // Only the activity is checked after the release, not the visibility.
    EXPECT_FALSE(particle->isActive());
}

TEST_F(OperateLogicTest, ARecordWithoutAParticleHasNone) {
    tool_->setLogicData(ToolBean());
    EXPECT_EQ(logic_->getParticle(), nullptr);
    EXPECT_TRUE(particlesInContent().empty());
}

// Adding a node twice keeps one entry and null is ignored, so code that walks the results needs no
// null check and handles no node twice.
TEST_F(OperateLogicTest, AResultIsKeptOnce) {
    eng::Node* node = eng::Node::create();
    logic_->addResult(node);
    logic_->addResult(node);
    logic_->addResult(nullptr);
    ASSERT_EQ(logic_->getResults().size(), 1u);
    EXPECT_EQ(logic_->getResults()[0], node);
}

// Sends each logic event once with a bone name.
class EventLogic : public OperateLogic {
public:
    // Builds the name from the event, as in "bone_logic_move" for "logic_move", so a name
    // delivered with the wrong event would show up in the comparison.
    void send(const std::string& event) { dispatchLogicEvent(event, "bone_" + event); }
};

// The listeners are added under the constants while the events are sent under literal strings. The
// test thus also fixes the text of the constants: changing one would leave its listener silent.
TEST_F(OperateLogicTest, LogicEventsCarryTheToolAndAName) {
    std::vector<std::string> heard;
    auto& dispatcher = eng::Director::getInstance().getEventDispatcher();
    std::vector<eng::EventListenerCustom*> listeners;
    for (const char* name : {kLogicBeginEvent, kLogicMoveEvent, kLogicDoneEvent, kLogicClickEvent}) {
        // The loop variable name is captured by value because the listener runs after the loop has
        // ended. The rest is captured by reference, so the listeners have to be removed before
        // this test returns.
        listeners.push_back(dispatcher.addCustomEventListener(name, [&, name](eng::EventCustom* event) {
            const auto* data = static_cast<LogicData*>(event->getUserData());
            EXPECT_EQ(data->tool, tool_);
            heard.push_back(std::string(name) + ":" + data->name);
        }));
    }
    auto* logic = new EventLogic();
    logic->autorelease();
    // Replaces the logic that SetUp gave the tool, so logic_ is not used from here on.
    tool_->setLogic(logic);
    for (const char* name : {"logic_begin", "logic_move", "logic_done", "logic_click"}) logic->send(name);
    for (auto* listener : listeners) dispatcher.removeEventListener(listener);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"logic_begin:bone_logic_begin", "logic_move:bone_logic_move",
                                        "logic_done:bone_logic_done", "logic_click:bone_logic_click"}));
}

// Adds nothing, so the tests see the rectangle handling of the base class alone.
class RectLogic : public OperateLogic_rect {};

// Keeps one armature at (300, 400) and a tool whose logic is a RectLogic. No record is set in
// SetUp; each test chooses the bone name with refreshWith.
class OperateLogicRectTest : public kittest::ToolStageTest {
protected:
    void SetUp() override {
        ToolStageTest::SetUp();
        // The search paths are global to the process. They are saved before the change so that
        // TearDown can put back exactly what was there and later tests find their files as usual.
        previousSearchPaths_ = eng::FileUtils::getInstance().getSearchPaths();
        eng::FileUtils::getInstance().addSearchPath("armature");
        ASSERT_TRUE(eng::ArmatureDataManager::getInstance().addArmatureFileInfo(kFile));
        armature_ = eng::Armature::create("two_bones");
        ASSERT_NE(armature_, nullptr);
        armature_->setPosition(300, 400);
        content_->addChild(armature_);
        logic_ = new RectLogic();
        logic_->autorelease();
        tool_ = Tool::create(kittest::kNormalImg, kittest::kSelectImg, kittest::kUseImg);
        tool_->setLogic(logic_);
    }
    void TearDown() override {
        eng::ArmatureDataManager::getInstance().removeArmatureFileInfo(kFile);
        eng::FileUtils::getInstance().setSearchPaths(previousSearchPaths_);
        ToolStageTest::TearDown();
    }
    // Passes the armature together with the bone name; the name works as a filter on the bones,
    // and an empty one lets them all through.
    void refreshWith(const std::string& boneName) {
        ToolBean bean;
        bean.model = armature_;
        bean.boneName = boneName;
        tool_->setLogicData(bean);
    }
    // A world point just inside the drawn picture of a bone, at the middle of its box.
    eng::Vec2 insideRectOf(const std::string& bone) const {
        // The middle is a point of the picture even when the bone is turned, while a corner of the
        // upright box around it may lie outside.
        const eng::Rect box = armature_->getBone(bone)->getDisplayWorldBox();
        return {box.getMidX(), box.getMidY()};
    }

    static constexpr const char* kFile = "armature/two_bones.ExportJson";
    std::vector<std::string> previousSearchPaths_;
    eng::Armature* armature_ = nullptr;
    RectLogic* logic_ = nullptr;
    Tool* tool_ = nullptr;
};

// "ar" occurs in "arm" but not in "body", so a single rectangle is left, stored under the bone's
// full name.
TEST_F(OperateLogicRectTest, RectanglesOfTheBonesWhoseNamesContainTheBoneName) {
    refreshWith("ar");
    EXPECT_EQ(logic_->getArmature(), armature_);
    ASSERT_EQ(logic_->getBoneRects().size(), 1u);
    // The box of the picture as drawn, turned arm and scaled body included.
    const eng::Rect drawn = armature_->getBone("arm")->getDisplayWorldBox();
    const eng::Rect rect = logic_->getBoneRects().at("arm");
    EXPECT_TRUE(rect.origin.fuzzyEquals(drawn.origin, 0.01f));
    EXPECT_NEAR(rect.size.width, drawn.size.width, 0.01f);
    EXPECT_NEAR(rect.size.height, drawn.size.height, 0.01f);
    // A point one unit in from the box's corner counts as a hit. With a turned arm that corner
    // need not be covered by the picture, so the test is against the upright box.
    EXPECT_EQ(logic_->isInRect(rect.origin + eng::Vec2{1, 1}), "arm");
}

// An empty bone name is contained in any name, so both bones get a rectangle. A miss is reported
// as the text "no_rect", not as an empty string.
TEST_F(OperateLogicRectTest, APointOutsideEveryBoneIsNoRect) {
    refreshWith("");
    EXPECT_EQ(logic_->getBoneRects().size(), 2u);
    EXPECT_EQ(logic_->isInRect({5, 5}), "no_rect");
    EXPECT_EQ(logic_->isInRect(insideRectOf("body")), "body");
    EXPECT_EQ(logic_->isInRect(insideRectOf("arm")), "arm");
}

TEST_F(OperateLogicRectTest, ARecordWithoutAnArmatureGivesNoRectangles) {
    // Sets up a rectangle first, so that there is something for the second record to drop. The
    // last check uses the arm's own middle, which would still hit if the old rectangle had been
    // kept.
    refreshWith("arm");
    ToolBean bean;
    bean.model = eng::Node::create();
    bean.boneName = "arm";
    tool_->setLogicData(bean);
    EXPECT_EQ(logic_->getArmature(), nullptr);
    EXPECT_TRUE(logic_->getBoneRects().empty());
    EXPECT_EQ(logic_->isInRect(insideRectOf("arm")), "no_rect");
}

// The model's "face" is 100 x 100 centred on the armature's place (320, 480).
class OperateLogicLiveRectTest : public kittest::KitLogicTest {};

// The record is given once, at scale 0.6, and the model is rescaled afterwards. Rectangles stored
// at the refresh would go stale, so isInRect has to answer for the model as it stands at the call.
TEST_F(OperateLogicLiveRectTest, RectanglesFollowTheModelsScaleAndItsLaterZoom) {
    model->setScale(0.6f);  // the face is drawn over (290, 450) .. (350, 510)
    auto* logic = new RectLogic();
    logic->autorelease();
    Tool* tool = Tool::create(kittest::kNormalImg, kittest::kSelectImg, kittest::kUseImg);
    tool->setLogic(logic);
    ToolBean record;
    record.model = model;
    record.boneName = "face";
    tool->setLogicData(record);
    struct Case {
        float scale;
        eng::Vec2 point;
        const char* expected;
    };
    // The face's half size is 50 times the scale: 30 at 0.6 and 40 at 0.8, where it covers (280,
    // 440) to (360, 520). So (285, 445) and (351, 480) miss at 0.6 and hit at 0.8, while (361,
    // 480) misses even then.
    const Case cases[] = {
        {0.6f, {345, 505}, "face"},    {0.6f, {351, 480}, "no_rect"}, {0.6f, {320, 511}, "no_rect"},
        {0.6f, {285, 445}, "no_rect"}, {0.8f, {285, 445}, "face"},    {0.8f, {351, 480}, "face"},
        {0.8f, {361, 480}, "no_rect"},
    };
    for (const Case& c : cases) {
        model->setScale(c.scale);  // no refresh: the zoom of a page change
        EXPECT_EQ(logic->isInRect(c.point), c.expected) << c.scale << " " << c.point.x << "," << c.point.y;
    }
}

}  // namespace
