/*
 * Gives a tool one of the kit's logics and a record (bone name, target picture, brush picture),
 * then feeds it strokes, mostly by calling the logic's touch methods directly. touchMove takes the
 * previous point first and the current one second. What a stroke does is read back from the
 * logic's results list, the bone's display, canvas pixels and the events the fixture collects in
 * sent. The wipe tests join two tools by passing one logic's results to the other with addNode.
 * Bubbles and fades run on stage time, so their tests advance the stage between checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "kit/paint/ScribbleArmatureNode.h"
#include "kit/tools/Logic_10.h"
#include "kit/tools/Logic_1_ext.h"
#include "kit/tools/Logic_2_ext.h"
#include "kit/tools/Logic_3.h"
#include "kit/tools/Logic_5_ext.h"
#include "kit/tools/Logic_6.h"
#include "kit/tools/Logic_MakeUp.h"
#include "kit/tools/RuntimeObject.h"
#include "tests/kit/tools/KitLogicTestSupport.h"

namespace {

using eng::Vec2;
using kittest::KitLogicTest;
using painttest::canvasPixel;
using painttest::near;

// Compares the exact dynamic type. A cast would not do: a Logic_10 also passes as a Logic_MakeUp,
// so a name bound to the wrong class of that family could slip through. The null test has to come
// first, because typeid on a dereferenced null pointer throws; an unknown name simply gives false.
template <typename T>
bool makes(const std::string& name) {
    const auto* logic = runtimeObjectAs<OperateLogic>(RuntimeFactory::getInstance()->getRuntimeByName(name));
    return logic && typeid(*logic) == typeid(T);
}

TEST(KitLogicRegistry, EveryKitLogicIsMadeByItsClassName) {
    // Registering twice must leave the names working, since the fixture's SetUp registers them
    // again for each test in the same process.
    registerKitLogics();
    registerKitLogics();
    EXPECT_TRUE(makes<Logic_3>("Logic_3"));
    EXPECT_TRUE(makes<Logic_1_ext>("Logic_1_ext"));
    EXPECT_TRUE(makes<Logic_6>("Logic_6"));
    EXPECT_TRUE(makes<Logic_MakeUp>("Logic_MakeUp"));
    EXPECT_TRUE(makes<Logic_10>("Logic_10"));
    EXPECT_TRUE(makes<Logic_2_ext>("Logic_2_ext"));
    EXPECT_TRUE(makes<Logic_5_ext>("Logic_5_ext"));
}

// The bone's box is only the outer limit for bubbles; inside it the alpha of the bone's picture
// decides. A press alone makes nothing, only moves do.
TEST_F(KitLogicTest, BubblesComeOnlyOverTheBonesOpaquePixels) {
    Tool* tool = addLogicTool("Logic_1_ext", "face", "logics/bubble.png");
    auto* logic = logicOf<Logic_1_ext>(tool);
    ASSERT_NE(logic, nullptr);
    EXPECT_TRUE(logic->getHitRect().equals(eng::Rect(270, 430, 100, 100)));

    logic->touchDown({200, 200});
    // World (275, 435) is 5 units in from the corner of the face's box, so 45 from its centre on
    // both axes: 45 * 45 * 2 = 4050, more than the disc's 40 * 40 = 1600, hence transparent.
    logic->touchMove({275, 435}, {276, 436});  // a see-through corner of the face's picture
    logic->touchMove({250, 480}, {251, 480});  // beside the face
    EXPECT_TRUE(logic->getResults().empty());

    logic->touchMove({320, 480}, {330, 480});  // the bubble comes at the previous point
    ASSERT_EQ(logic->getResults().size(), 1u);
    eng::Node* bubble = logic->getResults()[0];
    EXPECT_EQ(bubble->getParent(), manager_->getParent());
    EXPECT_EQ(bubble->getLocalZOrder(), model->getLocalZOrder());
    // Compared in world space because the bubble hangs under the manager's parent and not under
    // the bone.
    EXPECT_TRUE(bubble->convertToWorldSpaceAR(Vec2::ZERO).fuzzyEquals({320, 480}, 0.01f));
    // The bubble starts at a tenth of its size and grows. The range checked further down, 0.5 to
    // 1.4, is wide because its final scale is not fixed here.
    EXPECT_FLOAT_EQ(bubble->getScale(), 0.1f);

    // One bubble per 0.02 s.
    logic->touchMove({330, 480}, {340, 480});
    EXPECT_EQ(logic->getResults().size(), 1u);
    // This wait serves two checks: the bubble has time to grow, and the 0.02 s pause between
    // bubbles runs out. The move after it has the same points as the refused one, so only the
    // elapsed time can explain the second bubble.
    stage_.advance(0.15);
    EXPECT_GE(bubble->getScale(), 0.5f);
    EXPECT_LE(bubble->getScale(), 1.4f);
    logic->touchMove({330, 480}, {340, 480});
    EXPECT_EQ(logic->getResults().size(), 2u);

    logic->touchEnd({340, 480});
    // Has to be an ASSERT: sent.back() on an empty vector is undefined, so the test must stop here
    // if no event came.
    ASSERT_EQ(countSent(kLogicDoneEvent), 1u);
    EXPECT_EQ(sent.back().tool, tool);
    EXPECT_EQ(sent.back().name, "face");
}

// The results list empties at once while the bubbles live on in the scene until their fade ends.
// The two waits bracket that end: still fading at 0.2 s, gone at 0.35 s.
TEST_F(KitLogicTest, BubblesFadeAwayWhenTheResultsAreCleared) {
    Tool* tool = addLogicTool("Logic_3", "", "logics/bubble.png");
    auto* logic = logicOf<Logic_3>(tool);
    logic->touchMove({100, 700}, {110, 700});  // without a mask, anywhere along the stroke
    ASSERT_EQ(logic->getResults().size(), 1u);
    // Holds its own reference, as both the results list and the parent let go of the bubble before
    // the last check reads it.
    eng::RefPtr<eng::Node> bubble = logic->getResults()[0];

    logic->clearResults();
    EXPECT_TRUE(logic->getResults().empty());
    stage_.advance(0.2);
    EXPECT_NE(bubble->getParent(), nullptr);
    EXPECT_LT(bubble->getOpacity(), 255);
    stage_.advance(0.15);
    EXPECT_EQ(bubble->getParent(), nullptr);
}

TEST_F(KitLogicTest, AMissingBoneIsLoggedAndMakesNoBubbles) {
    // Must exist before the tool is made, because the message is logged while addLogicTool hands
    // over the record, not at the first stroke.
    eng::LogCapture log;
    Tool* tool = addLogicTool("Logic_1_ext", "nose", "logics/bubble.png");
    EXPECT_TRUE(log.contains("Logic_1_ext: the model has no bone \"nose\"; no bubbles"));
    auto* logic = logicOf<Logic_1_ext>(tool);
    // The same stroke makes a bubble in the test with the "face" bone, so the empty list here is
    // due to the missing bone alone.
    logic->touchMove({320, 480}, {330, 480});
    EXPECT_TRUE(logic->getResults().empty());
}

// The record's "spot" is no bone's full name; it reaches both "spot_1" and "spot_2", and the event
// then names the single bone that was passed over.
TEST_F(KitLogicTest, PassingOverABoneHidesItAndReportsIt) {
    Tool* tool = addLogicTool("Logic_6", "spot", "");
    auto* logic = logicOf<Logic_6>(tool);
    eng::Node* spot1 = model->getBone("spot_1")->getDisplayRenderNode();
    eng::Node* spot2 = model->getBone("spot_2")->getDisplayRenderNode();

    // The spots cover x 295 to 305 and 335 to 345. The previous point, x 320, is in neither, and
    // the current point inside spot_1 does not count until the next move has it as its previous
    // point.
    logic->touchMove({320, 490}, {300, 490});  // between the spots: the previous point counts
    EXPECT_EQ(countSent(kLogicDoneEvent), 0u);
    logic->touchMove({300, 490}, {320, 490});
    EXPECT_EQ(spot1->getOpacity(), 0);
    EXPECT_EQ(spot2->getOpacity(), 255);
    ASSERT_EQ(countSent(kLogicDoneEvent), 1u);
    EXPECT_EQ(sent.back().name, "spot_1");
    // The spot is already hidden at this point, yet it is still hit and reported. A listener that
    // counts events therefore can't take them as a count of distinct bones.
    logic->touchMove({301, 491}, {320, 490});  // again on every such move
    EXPECT_EQ(countSent(kLogicDoneEvent), 2u);
}

// The logic swaps the bone's display for a canvas node of the target picture's size and paints
// that picture through the brush. The node keeps the old display's offset of 5 from the bone, so
// the canvas covers world (305, 450) to (345, 470).
TEST_F(KitLogicTest, MakeUpPaintsTheTargetOnACanvasThatStandsForTheBonesPicture) {
    Tool* tool = addLogicTool("Logic_MakeUp", "cheek", "logics/blush.png", "logics/dot.png");
    auto* logic = logicOf<Logic_MakeUp>(tool);
    eng::Bone* cheek = model->getBone("cheek");
    ScribbleArmatureNode* painting = logic->getPaintingNode();
    ASSERT_NE(painting, nullptr);
    EXPECT_EQ(cheek->getDisplayRenderNode(), painting);
    EXPECT_EQ(cheek->getDisplay(0), painting);
    EXPECT_TRUE(painting->getPosition().fuzzyEquals({5, 0}, 0.01f));
    EXPECT_EQ(painting->getContentSize(), (eng::Size{40, 20}));
    // The node must not take touches by itself; its strokes come from the logic, which the tool
    // drives.
    EXPECT_FALSE(painting->isTouchInputEnabled());

    // The half units put the 5 x 5 dot on whole pixels: centred on canvas (5.5, 10.5) it covers
    // columns 3 to 7 and rows 8 to 12. The stroke ends at column 25.5, so it fills columns 3 to
    // 27.
    logic->touchDown({310.5f, 460.5f});
    logic->touchMove({310.5f, 460.5f}, {330.5f, 460.5f});
    logic->touchEnd({330.5f, 460.5f});
    // World (310.5, 460.5) is canvas (5.5, 10.5).
    EXPECT_TRUE(near(canvasPixel(painting->getCanvas(), 10, 10), painttest::kRed));
    // Row 12 is the last one the dot reaches and row 14 lies beyond it, which shows that the brush
    // limits the paint, not the target picture.
    EXPECT_TRUE(near(canvasPixel(painting->getCanvas(), 25, 12), painttest::kRed));
    EXPECT_TRUE(near(canvasPixel(painting->getCanvas(), 25, 14), painttest::kClear));
    EXPECT_EQ(painting->getScribble()->getBrushType(), Scribble::BRUSH_BLEND);
    // The exact count also shows that the move itself sent neither of the two recorded events. The
    // order matters: begin comes first, done last.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].event, kLogicBeginEvent);
    EXPECT_EQ(sent[1].event, kLogicDoneEvent);
    EXPECT_EQ(sent[1].name, "cheek");
    ASSERT_EQ(logic->getResults().size(), 1u);
    EXPECT_EQ(logic->getResults()[0], painting);

    // A second tool on the same bone paints on the same canvas.
    Tool* other = addLogicTool("Logic_MakeUp", "cheek", "logics/blush.png", "logics/dot.png");
    // Were a new canvas made instead, it would replace the display and the paint of the first tool
    // would vanish from the model.
    EXPECT_EQ(logicOf<Logic_MakeUp>(other)->getPaintingNode(), painting);

    // Cleared, the painting fades darkening and the canvas is emptied; the bone's display does
    // not stay running.
    logic->clearResults();
    EXPECT_TRUE(logic->getResults().empty());
    stage_.advance(0.2);
    EXPECT_LT(painting->getCanvas()->getSprite()->getOpacity(), 255);
    stage_.advance(0.15);
    EXPECT_TRUE(painttest::isCanvasClear(painting->getCanvas()));
    EXPECT_EQ(painting->getCanvas()->getSprite()->getOpacity(), 255);
    EXPECT_EQ(painting->getCanvas()->getSprite()->getColor(), eng::Color3B::WHITE);
    EXPECT_FALSE(painting->isRunning());
}

// Here the record's target is a folder name, and the picture's path is built from it and the
// index, which starts at 1: "rouge" gives "makeup/rouge/1.png".
TEST_F(KitLogicTest, AChosenIndexChangesTheNextStrokesPicture) {
    pictures.flat("makeup/rouge/1.png", 40, 20, painttest::kRed);
    pictures.flat("makeup/rouge/2.png", 40, 20, painttest::kBlue);
    Tool* tool = addLogicTool("Logic_10", "cheek", "rouge", "logics/dot.png");
    Logic_MakeUp* logic = logicOf<Logic_MakeUp>(tool);
    EXPECT_EQ(logic->getCurrentTarget(), "makeup/rouge/1.png");
    ScribbleArmatureNode* painting = logic->getPaintingNode();
    ASSERT_NE(painting, nullptr);

    logic->touchDown({310.5f, 460.5f});
    logic->touchMove({310.5f, 460.5f}, {315.5f, 460.5f});
    // The index changes while the first stroke has not been ended. The current target follows at
    // once, but the paint already on the canvas keeps its picture.
    logic->updateIndex(2);
    EXPECT_EQ(logic->getIndex(), 2);
    EXPECT_EQ(logic->getCurrentTarget(), "makeup/rouge/2.png");
    logic->touchDown({335.5f, 460.5f});
    logic->touchMove({335.5f, 460.5f}, {340.5f, 460.5f});
    // The red stroke covers canvas columns 3 to 12 and the blue one 28 to 37, so columns 7 and 32
    // each lie in one stroke only.
    EXPECT_TRUE(near(canvasPixel(painting->getCanvas(), 7, 10), painttest::kRed));
    EXPECT_TRUE(near(canvasPixel(painting->getCanvas(), 32, 10), painttest::kBlue));
}

TEST_F(KitLogicTest, MakeUpWithoutItsPictureOrBoneIsLoggedAndPaintsNothing) {
    eng::LogCapture log;
    Tool* missingPicture = addLogicTool("Logic_10", "cheek", "lipstick", "logics/dot.png");
    EXPECT_TRUE(
        log.contains("Logic_MakeUp: the target picture \"makeup/lipstick/1.png\" cannot be loaded; bone "
                     "\"cheek\" gets no painting"));
    EXPECT_EQ(logicOf<Logic_MakeUp>(missingPicture)->getPaintingNode(), nullptr);
    // The bone must keep its own sprite when the picture fails to load; swapping the display first
    // would leave a hole in the model.
    EXPECT_NE(dynamic_cast<eng::Sprite*>(model->getBone("cheek")->getDisplayRenderNode()), nullptr);

    Tool* missingBone = addLogicTool("Logic_MakeUp", "chin", "logics/blush.png", "logics/dot.png");
    EXPECT_TRUE(log.contains("Logic_MakeUp: the model has no bone \"chin\"; nothing is painted"));
    auto* logic = logicOf<Logic_MakeUp>(missingBone);
    logic->touchDown({320, 460});
    logic->touchMove({320, 460}, {330, 460});
    EXPECT_TRUE(logic->getResults().empty());
    // The begin event is sent even though nothing can be painted, so a listener must not take it
    // as proof of a painting. The first tool was never touched, which leaves one event in total.
    EXPECT_EQ(countSent(kLogicBeginEvent), 1u);
}

// Marks are spaced by distance, not by time as bubbles are: the whole stroke runs without
// advancing the stage.
TEST_F(KitLogicTest, TheCleanserLeavesMarksWhereItPassesOverItsBones) {
    Tool* tool = addLogicTool("Logic_5_ext", "face", "logics/bubble.png");
    auto* logic = logicOf<Logic_5_ext>(tool);
    EXPECT_FLOAT_EQ(logic->getSpacing(), 4.0f);

    logic->touchDown({200, 480});
    for (float x = 200; x < 400; x += 1) logic->touchMove({x, 480}, {x + 1, 480});
    logic->touchEnd({400, 480});

    // The face's box spans x 270 .. 370: a mark every 4 units from its left edge on.
    ASSERT_EQ(logic->getResults().size(), 26u);
    for (const auto& mark : logic->getResults()) {
        const Vec2 at = mark->convertToWorldSpaceAR(Vec2::ZERO);
        EXPECT_GE(at.x, 270);
        EXPECT_LE(at.x, 370);
        EXPECT_EQ(mark->getParent(), manager_->getParent());
    }
    // The event comes once for the stroke, not once for each mark.
    EXPECT_EQ(countSent(kLogicDoneEvent), 1u);
    EXPECT_EQ(sent.back().name, "face");
}

// As the care scenes do it: the cleanser's results are handed to the wipe at the cleanser's
// "logic_done", and the wipe, dragged by the finger, removes the marks it passes over.
TEST_F(KitLogicTest, TheWipeRemovesHandedOverMarksWhereItPasses) {
    Tool* cleanser = addLogicTool("Logic_5_ext", "face", "logics/bubble.png");
    Tool* wipe = addLogicTool("Logic_2_ext", "", "");
    // Moves the wipe off the cleanser's place at (20, 20) to (80, 100), so that a press at (50,
    // 60) reaches the cleanser and one at (130, 60) the wipe.
    wipe->setPosition(100, 20);  // (100, 20) .. (160, 100)
    auto* washer = logicOf<Logic_2_ext>(wipe);
    auto* handOver = eng::Director::getInstance().getEventDispatcher().addCustomEventListener(
        kLogicDoneEvent, [&](eng::EventCustom* event) {
            const auto* data = static_cast<const LogicData*>(event->getUserData());
            // The check on the tool keeps the done events of other tools from handing anything
            // over.
            if (data->tool == cleanser) washer->addNode(cleanser->getLogic()->getResults());
        });

    // Lines of marks at y 480 and y 500 across the face.
    for (const float y : {480.0f, 500.0f}) {
        stage_.touchDown({50, 60});
        stage_.touchMove({50, 80});
        for (float x = 280; x <= 360; x += 2) stage_.touchMove({x, y});
        stage_.touchUp({360, y});
    }
    const size_t left = cleanser->getLogic()->getResults().size();
    ASSERT_GT(left, 20u);
    // The results list grows over both strokes, so the second done event hands over the first
    // line's marks again. The equal counts show that addNode ignores nodes it already has.
    EXPECT_EQ(washer->getWashableNodes().size(), left);
    washer->addNode(cleanser->getLogic()->getResults());
    EXPECT_EQ(washer->getWashableNodes().size(), left);

    // The wipe passes along y 480 only.
    stage_.touchDown({130, 60});
    stage_.touchMove({130, 80});
    for (float x = 270; x <= 372; x += 6) stage_.touchMove({x, 480});
    stage_.touchUp({372, 480});
    // Gives the removed marks time to leave the scene, as the checks below go by their parent.
    stage_.advance(0.35);
    // The listener captures local variables by reference and must be gone before the test returns.
    eng::Director::getInstance().getEventDispatcher().removeEventListener(handOver);

    size_t upper = 0, lower = 0;
    // The cleanser's list still holds the washed marks, so a missing parent is what tells them
    // apart. The value 490 lies midway between the lines at 480 and 500.
    for (const auto& mark : cleanser->getLogic()->getResults()) {
        const bool shown = mark->getParent() != nullptr;
        const float y = mark->getPositionY();
        if (y < 490) lower += shown ? 1 : 0;
        if (y > 490) upper += shown ? 1 : 0;
    }
    EXPECT_EQ(lower, 0u);
    EXPECT_EQ(upper, left / 2);
    EXPECT_EQ(washer->getWashableNodes().size(), left / 2);
}

TEST_F(KitLogicTest, TheWipeClearsAHandedOverPaintingUnderItsBrush) {
    Tool* brush = addLogicTool("Logic_MakeUp", "cheek", "logics/blush.png", "logics/dot.png");
    auto* painter = logicOf<Logic_MakeUp>(brush);
    ScribbleArmatureNode* painting = painter->getPaintingNode();
    // Paints canvas columns 0 to 39, the full width, on rows 8 to 12. The wipe has the same dot
    // and runs at the same height, so it clears those rows wherever it passes.
    painter->touchDown({305.5f, 460.5f});
    painter->touchMove({305.5f, 460.5f}, {344.5f, 460.5f});
    ASSERT_TRUE(near(canvasPixel(painting->getCanvas(), 20, 10), painttest::kRed));

    Tool* wipe = addLogicTool("Logic_2_ext", "", "", "logics/dot.png");
    auto* washer = logicOf<Logic_2_ext>(wipe);
    washer->addNode(painter->getResults());
    washer->touchMove({315.5f, 460.5f}, {325.5f, 460.5f});  // canvas columns 8 .. 22

    EXPECT_TRUE(near(canvasPixel(painting->getCanvas(), 10, 10), painttest::kClear));
    EXPECT_TRUE(near(canvasPixel(painting->getCanvas(), 20, 12), painttest::kClear));
    // Columns 5 and 30 lie on either side of the wiped stretch: the wipe erases under its brush
    // and does not clear the whole canvas.
    EXPECT_TRUE(near(canvasPixel(painting->getCanvas(), 5, 10), painttest::kRed));
    EXPECT_TRUE(near(canvasPixel(painting->getCanvas(), 30, 10), painttest::kRed));
    // The painting stays to be washed further and paints on as before.
    EXPECT_EQ(washer->getWashableNodes().size(), 1u);
    EXPECT_EQ(painting->getScribble()->getBrushType(), Scribble::BRUSH_BLEND);
    EXPECT_EQ(painting->getParent(), model->getBone("cheek"));
}

}  // namespace
