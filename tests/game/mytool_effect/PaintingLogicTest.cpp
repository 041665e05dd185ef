/*
 * Drives the painting logics directly with touch-down, move and end calls, then reads pixels back
 * from the canvas that stands in for a bone's picture. Logic_1_1 and Mylogic_10_1_eff lay a
 * picture on along the stroke, while Logic_2_1 thins a cover that is already there. The tests also
 * compare the events sent to the scene, in order, with their tool and bone name. Fades and
 * thinning take time, so those tests advance the stage before reading pixels.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Classes/mytool_effect/MyOperateLogic.h"
#include "Classes/mytool_effect/MyPaintingLogic.h"
#include "engine/base/Log.h"
#include "tests/game/mytool_effect/CareLogicTestSupport.h"

namespace {

using caretest::CareLogicTest;
using eng::Vec2;
using painttest::near;

// The "paint" bone's picture (40 x 20) is centred on (325, 330): 5 right of the bone.
const Vec2 kPictureCentre{325, 330};
// The stroke runs level through the picture's centre, 10 to each side, so the centre must change.
// The tests read (325, 338), 8 above the line, as a point the brush must not reach.
const Vec2 kStrokeFrom{315, 330}, kStrokeTo{335, 330};

class PaintingLogicTest : public CareLogicTest {
protected:
    // Reads the canvas pixel under a world point. The coordinates are cut to whole pixels, so the
    // point must lie inside the picture: x from 305 up to but not including 345, y from 320 up to
    // but not including 340.
    static eng::Color4B pixelAt(ScribbleArmatureNode* painting, const Vec2& world) {
        const Vec2 canvas = painting->worldToCanvas(world);
        return painttest::canvasPixel(painting->getCanvas(), static_cast<int>(canvas.x),
                                      static_cast<int>(canvas.y));
    }
};

TEST_F(PaintingLogicTest, TheFirstStrokeLaysTheTargetOnACanvasOverThePicture) {
    eng::Armature* model = addModel("care_model");
    Tool* tool = addLogicTool("Logic_1_1", model, "paint", "care/blush.png", "care/dot.png");
    auto* logic = logicOf<Logic_1_1>(tool);
    ASSERT_NE(logic, nullptr);
    logic->touchDown(kStrokeFrom);
    ScribbleArmatureNode* painting = logic->getPaintingNode();
    ASSERT_NE(painting, nullptr);
    // The canvas node is what the bone itself displays, not a separate node laid above the model.
    EXPECT_EQ(model->getBone("paint")->getDisplayRenderNode(), painting);
    // Half of 40 x 20 is (20, 10). A canvas centred on the bone at x 320 instead of on the picture
    // would give x 25 here.
    EXPECT_TRUE(painting->worldToCanvas(kPictureCentre).fuzzyEquals({20, 10}, 0.01f));
    // Kept as a result from the first stroke, so the next page change clears it.
    ASSERT_EQ(logic->getResults().size(), 1u);
    EXPECT_EQ(logic->getResults()[0], painting);

    logic->touchMove(kStrokeFrom, kStrokeTo);
    EXPECT_TRUE(near(pixelAt(painting, kPictureCentre), painttest::kRed));
    EXPECT_TRUE(near(pixelAt(painting, {325, 338}), painttest::kClear));  // beside the stroke
    // No touchEnd was called, so for this logic the done event comes from the move.
    EXPECT_EQ(sent, (std::vector<Sent>{{kLogicBeginEvent, tool, "paint"}, {kLogicDoneEvent, tool, "paint"}}));
}

// Clearing fades the canvas out while darkening it; the next stroke is in the target's colour,
// not darkened.
TEST_F(PaintingLogicTest, AfterAClearTheNextStrokeIsNotBlack) {
    eng::Armature* model = addModel("care_model");
    auto* logic =
        logicOf<Logic_1_1>(addLogicTool("Logic_1_1", model, "paint", "care/blush.png", "care/dot.png"));
    logic->touchDown(kStrokeFrom);
    logic->touchMove(kStrokeFrom, kStrokeTo);
    ScribbleArmatureNode* painting = logic->getPaintingNode();
    // The result list empties at once, but the fade needs frames to run, hence the advance before
    // the canvas is read.
    logic->clearResults();
    EXPECT_TRUE(logic->getResults().empty());
    stage_.advance(0.35);
    EXPECT_TRUE(painttest::isCanvasClear(painting->getCanvas()));
    // Tint and opacity belong to the canvas's sprite, not to its pixels, so they are checked
    // separately. Left dark or transparent, they would spoil the next stroke even with the right
    // pixels.
    EXPECT_EQ(painting->getCanvas()->getSprite()->getColor(), eng::Color3B::WHITE);
    EXPECT_EQ(painting->getCanvas()->getSprite()->getOpacity(), 255);

    logic->touchDown(kStrokeFrom);
    logic->touchMove(kStrokeFrom, kStrokeTo);
    // The cleared canvas is used again; the logic does not make a second one for the bone.
    EXPECT_EQ(logic->getPaintingNode(), painting);
    EXPECT_TRUE(near(pixelAt(painting, kPictureCentre), painttest::kRed));
}

// One way in which a record gives Logic_1_1 nothing to paint on. The label becomes the test name,
// and modelIsArmature chooses between the care model and a plain node.
struct NothingToPaintRow {
    const char* label;
    const char* bone;
    const char* target;
    bool modelIsArmature;
};

class NothingToPaintTest : public PaintingLogicTest,
                           public ::testing::WithParamInterface<NothingToPaintRow> {};

// Without a canvas the touch-down still tells the scene; the moves tell nothing.
TEST_P(NothingToPaintTest, OnlyTheBeginIsSent) {
    const NothingToPaintRow& row = GetParam();
    eng::Armature* model = addModel("care_model");
    // The test adds this node to no parent, so the RefPtr holds it for the length of the test.
    eng::RefPtr<eng::Node> notAnArmature = eng::Node::create();
    Tool* tool =
        addLogicTool("Logic_1_1", row.modelIsArmature ? static_cast<eng::Node*>(model) : notAnArmature.get(),
                     row.bone, row.target, "care/dot.png");
    auto* logic = logicOf<Logic_1_1>(tool);
    logic->touchDown(kStrokeFrom);
    logic->touchMove(kStrokeFrom, kStrokeTo);
    EXPECT_EQ(logic->getPaintingNode(), nullptr);
    // The event carries the bone name as the record gives it, even "nose", which the model does
    // not have.
    EXPECT_EQ(sent, (std::vector<Sent>{{kLogicBeginEvent, tool, row.bone}}));
}

// Each row spoils a single thing, the picture, the bone or the model, and keeps the other two
// valid, so a failure points at one check.
INSTANTIATE_TEST_SUITE_P(Records, NothingToPaintTest,
                         ::testing::Values(NothingToPaintRow{"NoPicture", "paint", "care/none.png", true},
                                           NothingToPaintRow{"NoSuchBone", "nose", "care/blush.png", true},
                                           NothingToPaintRow{"NotAnArmature", "paint", "care/blush.png",
                                                             false}),
                         [](const auto& info) { return std::string(info.param.label); });

// A null model stands for the registration record and must stay silent; a node of the wrong type
// is reported. The capture spans all three tools, so a count of 1 also shows that the message is
// not repeated.
TEST_F(PaintingLogicTest, TheRegistrationRecordSaysNothingAndAWrongModelIsLogged) {
    eng::LogCapture log;
    addLogicTool("Logic_1_1", nullptr, "paint", "care/blush.png");
    addLogicTool("Logic_2_1", nullptr, "paint", "care/cover.png");
    EXPECT_FALSE(log.contains("传入数据与逻辑处理类所需数据不符..."));
    eng::RefPtr<eng::Node> notAnArmature = eng::Node::create();
    addLogicTool("Logic_2_1", notAnArmature.get(), "paint", "care/cover.png");
    EXPECT_EQ(log.count("传入数据与逻辑处理类所需数据不符..."), 1u);
}

// The bone is covered with the target picture; resting the finger thins the cover under it every
// 0.05 s until the touch ends.
TEST_F(PaintingLogicTest, UncoveringThinsTheCoverWhileTheFingerRests) {
    eng::Armature* model = addModel("care_model");
    Tool* tool = addLogicTool("Logic_2_1", model, "paint", "care/cover.png", "care/dot.png");
    auto* logic = logicOf<Logic_2_1>(tool);
    // This logic has its canvas before any touch, as the cover must already be visible.
    ScribbleArmatureNode* painting = logic->getPaintingNode();
    ASSERT_NE(painting, nullptr);
    EXPECT_EQ(model->getBone("paint")->getDisplayRenderNode(), painting);
    // The corners lie 1 inside the picture's edges, at canvas (1, 1) and (39, 19), to show that
    // the cover reaches across the whole picture.
    for (const Vec2& corner : {Vec2{306, 321}, Vec2{344, 339}, kPictureCentre}) {
        EXPECT_TRUE(near(pixelAt(painting, corner), caretest::kCover)) << corner.x << ", " << corner.y;
    }
    logic->touchDown(kPictureCentre);
    // Touch-down alone removes nothing; the first thinning waits for the 0.05 s interval.
    EXPECT_EQ(pixelAt(painting, kPictureCentre).a, 255);
    // 0.06 s holds one interval but not two, so the cover is thinner yet not gone.
    stage_.advance(0.06);
    const uint8_t once = pixelAt(painting, kPictureCentre).a;
    EXPECT_LT(once, 255);
    EXPECT_GT(once, 0);
    logic->touchEnd(kPictureCentre);
    // Ten more intervals would fit in this time, so an unchanged alpha shows that the end of the
    // touch stopped the thinning.
    stage_.advance(0.5);
    EXPECT_EQ(pixelAt(painting, kPictureCentre).a, once);
    EXPECT_EQ(pixelAt(painting, {306, 321}).a, 255);  // away from the finger
    EXPECT_EQ(sent, (std::vector<Sent>{{kLogicBeginEvent, tool, "paint"}, {kLogicDoneEvent, tool, "paint"}}));
}

TEST_F(PaintingLogicTest, UncoveringFollowsTheStroke) {
    eng::Armature* model = addModel("care_model");
    auto* logic =
        logicOf<Logic_2_1>(addLogicTool("Logic_2_1", model, "paint", "care/cover.png", "care/dot.png"));
    ScribbleArmatureNode* painting = logic->getPaintingNode();
    logic->touchDown(kStrokeFrom);
    logic->touchMove(kStrokeFrom, kStrokeTo);
    stage_.advance(0.2);
    logic->touchEnd(kStrokeTo);
    // The finger rests at x 335, 10 from the centre and beyond the brush's reach, so the centre
    // clears only if the path of the stroke is thinned too.
    EXPECT_LT(pixelAt(painting, kPictureCentre).a, 10);
    EXPECT_EQ(pixelAt(painting, {325, 338}).a, 255);
}

// Without a cover picture the logic only takes over a canvas the bone already has.
TEST_F(PaintingLogicTest, UncoveringWithoutACoverTakesOverTheBonesCanvas) {
    eng::Armature* model = addModel("care_model");
    auto* painter =
        logicOf<Logic_1_1>(addLogicTool("Logic_1_1", model, "paint", "care/blush.png", "care/dot.png"));
    // The painter must stroke before the eraser is added, because the eraser looks for the bone's
    // canvas when its tool is set up.
    painter->touchDown(kStrokeFrom);
    painter->touchMove(kStrokeFrom, kStrokeTo);
    auto* eraser =
        logicOf<Logic_2_1>(addLogicTool("Logic_2_1", model, "paint", "care/none.png", "care/dot.png"));
    EXPECT_EQ(eraser->getPaintingNode(), painter->getPaintingNode());
    EXPECT_TRUE(near(pixelAt(eraser->getPaintingNode(), kPictureCentre), painttest::kRed));
}

// The make-up brush lays the chosen picture over what is painted; a new choice paints next.
TEST_F(PaintingLogicTest, MakeUpPaintsTheChosenPicture) {
    eng::Armature* model = addModel("care_model");
    Tool* tool = addLogicTool("Mylogic_10_1_eff", model, "paint", "lips", "care/dot.png");
    auto* logic = logicOf<Mylogic_10_1_eff>(tool);
    // Unlike the uncovering test, no cover is expected here, but the canvas is likewise ready
    // before the first touch.
    ASSERT_NE(logic->getPaintingNode(), nullptr);
    logic->touchDown(kStrokeFrom);
    logic->touchMove(kStrokeFrom, kStrokeTo);
    EXPECT_TRUE(near(pixelAt(logic->getPaintingNode(), kPictureCentre), painttest::kRed));
    EXPECT_EQ(logic->getResults().size(), 1u);
    logic->touchEnd(kStrokeTo);

    // The choice changes between strokes. The second stroke follows the same path, so the centre
    // turning from red to blue shows the new picture lying over the old one.
    logic->updateIndex(2);
    logic->touchDown(kStrokeFrom);
    logic->touchMove(kStrokeFrom, kStrokeTo);
    EXPECT_TRUE(near(pixelAt(logic->getPaintingNode(), kPictureCentre), painttest::kBlue));
    logic->touchEnd(kStrokeTo);
    // The touch-down tells nothing; the kit's end of the touch does.
    EXPECT_EQ(sent, (std::vector<Sent>{{kLogicDoneEvent, tool, "paint"}, {kLogicDoneEvent, tool, "paint"}}));
}

}  // namespace
