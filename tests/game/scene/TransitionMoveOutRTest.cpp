/*
 * Runs the move-out transition between two marked scenes on a test stage, frame by frame. One test
 * follows the outgoing scene's position until the incoming scene runs, another reads the draw
 * order from the shared list that the marks write to, and the last creates the transition without
 * a scene.
 */
#include "Classes/scene/TransitionMoveOutR.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Stage.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

// Filled by DrawMark in draw order. It outlives a single test, so SetUp empties it.
std::vector<std::string> drawn;

// Notes its scene's name each time it is drawn.
class DrawMark : public eng::Node {
public:
    static DrawMark* create(const std::string& name) {
        auto* mark = new DrawMark();
        mark->init();
        mark->setName(name);
        mark->autorelease();
        return mark;
    }
    void draw(eng::Renderer&, const eng::AffineTransform&) override { drawn.push_back(name_); }
};

eng::Scene* markedScene(const std::string& name) {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(DrawMark::create(name));
    return scene;
}

class TransitionMoveOutRTest : public ::testing::Test {
protected:
    void SetUp() override {
        drawn.clear();
        outgoing = markedScene("out");
        director.runWithScene(outgoing);
        // One frame lets the first scene become the running one, so the transition has a scene to
        // move out.
        stage.step();
    }

    eng::Stage stage{{720, 960}, true};  // a window one and an eighth design widths wide
    eng::Director& director = eng::Director::getInstance();
    eng::Scene* outgoing = nullptr;
};

TEST_F(TransitionMoveOutRTest, TheOutgoingSceneSlidesOneWindowWidthAtConstantSpeed) {
    eng::Scene* incoming = markedScene("in");
    // An offset start, so that the zero position expected during the slide can only come from the
    // transition.
    incoming->setPosition(50, 50);
    director.replaceScene(TransitionMoveOutR::create(1.0f, incoming));
    // The director lets go of the outgoing scene when the transition ends, yet its position is
    // read after that last frame.
    outgoing->retain();

    std::vector<float> xs;
    // The limit of 120 frames, about twice the expected 61, ends the loop if the transition does
    // not finish.
    while (director.getRunningScene() != incoming && xs.size() < 120) {
        stage.step();
        xs.push_back(outgoing->getPositionX());
        if (director.getRunningScene() != incoming) {
            EXPECT_EQ(incoming->getPosition(), eng::Vec2::ZERO);
            EXPECT_EQ(outgoing->getPositionY(), 0);
        }
    }
    ASSERT_EQ(director.getRunningScene(), incoming);
    ASSERT_EQ(xs.size(), 61u);  // the frame that starts it, then sixty steps of 1/60 s
    EXPECT_EQ(xs.front(), 0);
    // Each step is 720 / 60 = 12 units, a share of the window's width and not of the 640 design
    // width.
    for (size_t i = 1; i < xs.size(); ++i) EXPECT_NEAR(xs[i] - xs[i - 1], 720.0f / 60, 1e-3) << i;
    EXPECT_NEAR(xs.back(), 720, 1e-3);
    outgoing->release();
}

TEST_F(TransitionMoveOutRTest, TheIncomingSceneIsDrawnBelowTheOutgoingOne) {
    director.replaceScene(TransitionMoveOutR::create(1.0f, markedScene("in")));
    stage.step(2);
    // Drops the marks of the frames before, so exactly one frame of the running transition is
    // compared.
    drawn.clear();
    stage.step();
    EXPECT_EQ(drawn, (std::vector<std::string>{"in", "out"}));
}

TEST(TransitionMoveOutRCreateTest, NoIncomingSceneGivesNull) {
    eng::Stage stage;
    EXPECT_EQ(TransitionMoveOutR::create(1.0f, nullptr), nullptr);
}

}  // namespace
