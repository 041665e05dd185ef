/*
 * Checks painting onto a canvas with Scribble and the nodes built on it: strokes, blending,
 * clearing, fades, touch input and bad input. Most tests take a 40 x 20 canvas from addCanvas(),
 * paint at world points and read canvas pixels back, while the blend test drives Scribble directly
 * on a small render texture. Pictures are generated in memory and put into the texture cache by
 * name, so expected colours can be worked out by hand. Canvas rows count from the bottom, and
 * canvas pixels are premultiplied.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "engine/action/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/platform/Stage.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "kit/paint/ScribbleNode.h"
#include "kit/paint/ScribbleTouchNode.h"
#include "tests/kit/paint/PaintTestSupport.h"

namespace {

using eng::Color4B;
using eng::Vec2;
using painttest::canvasPixel;
using painttest::kBlue;
using painttest::kClear;
using painttest::kGreen;
using painttest::kRed;
using painttest::kWhite;
using painttest::near;

class ScribbleNodeTest : public ::testing::Test {
protected:
    // The scene is run and one frame stepped before a test adds nodes to it. The stage is declared
    // first, so it is built before the pictures enter the texture cache and is still there when
    // their destructor removes them.
    ScribbleNodeTest() : stage({640, 960}, true) {
        scene = eng::Scene::create();
        eng::Director::getInstance().runWithScene(scene);
        stage.step();
        // Red on the left half, blue on the right half.
        target = pictures.add("paint/halves", 40, 20, [](int x, int) { return x < 20 ? kRed : kBlue; });
        // CachedPictures returns a reference into its vector of keys, which a later add may
        // invalidate, so target and dot are kept as string copies.
        dot = pictures.flat("paint/dot", 5, 5, kWhite);
    }

    // A 40 x 20 canvas centred on (100, 100): world (80 .. 120, 90 .. 110).
    template <typename T = ScribbleNode>
    T* addCanvas() {
        // T needs a static create taking a size. Centred on (100, 100), the canvas maps a world
        // point by subtracting (80, 90): world (110, 100) is canvas (30, 10), on the blue half of
        // the target.
        T* node = T::create({40, 20});
        node->setPosition(100, 100);
        scene->addChild(node);
        node->useTarget(target);
        node->useBrush(dot, Scribble::BRUSH_REVEAL, 1.0f);
        node->setBrushSolid(true, 1.0f);
        return node;
    }

    eng::Stage stage;
    eng::Scene* scene = nullptr;
    painttest::CachedPictures pictures;
    std::string target, dot;
};

TEST_F(ScribbleNodeTest, AStrokeRevealsTheTargetUnderTheBrushOnly) {
    ScribbleNode* node = addCanvas();
    // Canvas pixel centres (5, 10) to (35, 10); the brush is 5 wide.
    node->paint({85.5f, 100.5f}, {115.5f, 100.5f});

    // The caller owns what newImage returns, so adopt takes over that reference and releases it at
    // the end of the test.
    auto image = eng::RefPtr<eng::Image>::adopt(node->getCanvas()->newImage());
    // Image rows count from the top while the checks count from the bottom: in a canvas 20 high,
    // row 10 from the bottom is image row 9.
    const auto at = [&](int x, int yFromBottom) { return image->getPixel(x, 19 - yFromBottom); };
    EXPECT_TRUE(near(at(10, 10), kRed));
    EXPECT_TRUE(near(at(30, 10), kBlue));
    EXPECT_TRUE(near(at(3, 8), kRed));     // the brush's corner at the stroke's start
    EXPECT_TRUE(near(at(37, 12), kBlue));  // and at its end
    // The 5 wide brush reaches 2 pixels either side of its centre, so the stroke covers columns 3
    // to 37 and rows 8 to 12. These four points lie one pixel beyond each edge.
    EXPECT_TRUE(near(at(2, 10), kClear));
    EXPECT_TRUE(near(at(38, 10), kClear));
    EXPECT_TRUE(near(at(20, 13), kClear));
    EXPECT_TRUE(near(at(20, 7), kClear));

    // The node shows the painting where it stands.
    stage.step();
    EXPECT_TRUE(near(painttest::screenPixel(90, 100), kRed));
    EXPECT_TRUE(near(painttest::screenPixel(110, 100), kBlue));
}

// One stamp of a 3 x 3 brush on pixels 3 .. 5 of an 8 x 8 canvas filled with opaque blue.
struct BlendCase {
    const char* name;
    Scribble::BrushType type;
    // Scales the stamp: over an opaque red target, 128 gives a premultiplied source of about (128,
    // 0, 0, 128).
    uint8_t brushAlpha;
    Color4B target;  // straight
    // When set, the brush texel's own alpha no longer weakens the stamp: alpha 128 with a value of
    // 1 covers fully.
    bool brushSolid = false;
    float brushValue = 1.0f;
    bool targetSolid = false;
    // Compared with the brush texel's own alpha, before brushValue weakens it: 128 / 255 is about
    // 0.5 and fails 0.6, while 255 passes 0.99 even though a brushValue of 0.1 then leaves a stamp
    // of only about 26.
    float alphaTest = 0.0f;
    Color4B expected{};  // premultiplied
};

// Expected values follow from the stamp and the opaque blue canvas. For "blend" the source (128,
// 0, 0, 128) is multiplied by its alpha of about 0.5, giving red 64 and alpha 64; the canvas keeps
// the other half, blue 127 and alpha 127, so the sum is (64, 0, 127, 191). The comparison allows a
// difference of 1 for rounding.
TEST_F(ScribbleNodeTest, EachBrushTypeBlendsKnownColoursByItsFactors) {
    const std::vector<BlendCase> cases = {
        // Source one, destination zero: the half-covered target replaces the canvas.
        {"reveal", Scribble::BRUSH_REVEAL, 128, kRed, false, 1, false, 0, {128, 0, 0, 128}},
        // A solid brush covers fully wherever it passes the alpha test.
        {"reveal, solid brush", Scribble::BRUSH_REVEAL, 128, kRed, true, 1, false, 0, {255, 0, 0, 255}},
        {"reveal, soft brush at half",
         Scribble::BRUSH_REVEAL,
         255,
         kRed,
         false,
         0.5f,
         false,
         0,
         {128, 0, 0, 128}},
        // With a solid target: source one, destination one minus source alpha.
        {"reveal, solid target", Scribble::BRUSH_REVEAL, 128, kRed, false, 1, true, 0, {128, 0, 127, 255}},
        {"reveal, translucent target",
         Scribble::BRUSH_REVEAL,
         255,
         {255, 0, 0, 100},
         true,
         1,
         false,
         0,
         {100, 0, 0, 100}},
        {"reveal, translucent solid target",
         Scribble::BRUSH_REVEAL,
         255,
         {255, 0, 0, 100},
         true,
         1,
         true,
         0,
         {255, 0, 0, 255}},
        // Source alpha, one minus source alpha.
        {"blend", Scribble::BRUSH_BLEND, 128, kRed, false, 1, false, 0, {64, 0, 127, 191}},
        // Zero, source alpha: the canvas keeps as much as the stamp covers.
        {"erase", Scribble::BRUSH_ERASE, 128, kRed, false, 1, false, 0, {0, 0, 128, 128}},
        {"erase, soft brush at a tenth",
         Scribble::BRUSH_ERASE,
         255,
         kRed,
         false,
         0.1f,
         false,
         0,
         {0, 0, 26, 26}},
        // A brush texel not above the alpha-test value leaves the canvas as it was.
        {"alpha test", Scribble::BRUSH_REVEAL, 128, kRed, true, 1, false, 0.6f, kBlue},
        {"alpha test passed", Scribble::BRUSH_ERASE, 255, kRed, false, 0.1f, false, 0.99f, {0, 0, 26, 26}},
    };
    for (const BlendCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The same two names are used again in each case; flat() removes the cached texture before
        // adding the new one, so no case paints with the picture of the case before.
        pictures.flat("paint/brush", 3, 3, {255, 255, 255, c.brushAlpha});
        pictures.flat("paint/target", 8, 8, c.target);
        eng::RenderTexture* canvas = eng::RenderTexture::create(8, 8);
        canvas->clear(eng::Director::getInstance().getRenderer(), 0, 0, 1, 1);
        // A new Scribble and a new canvas for each case keep brush and target settings from
        // carrying over.
        Scribble scribble;
        scribble.setTarget("paint/target");
        scribble.setBrush("paint/brush", c.type, 1.0f);
        scribble.setBrushSolid(c.brushSolid, c.brushValue);
        scribble.setTargetSolid(c.targetSolid, 1.0f);
        scribble.setBrushAlphaTestValue(c.alphaTest);
        // (4.5, 4.5) is the centre of pixel 4, so the 3 x 3 brush covers exactly 3.0 to 6.0 and no
        // pixel is partly covered.
        scribble.paint(canvas, Vec2{4.5f, 4.5f});
        EXPECT_TRUE(near(canvasPixel(canvas, 4, 4), c.expected));
        EXPECT_TRUE(near(canvasPixel(canvas, 3, 3), c.expected));  // the brush's corner
        EXPECT_TRUE(near(canvasPixel(canvas, 2, 4), kBlue));       // just outside the brush
        EXPECT_TRUE(near(canvasPixel(canvas, 6, 6), kBlue));
    }
}

TEST_F(ScribbleNodeTest, ASegmentIsStampedWithoutGaps) {
    pictures.flat("paint/pixel", 1, 1, kWhite);
    pictures.flat("paint/green", 64, 32, kGreen);
    ScribbleNode* node = ScribbleNode::create({64, 32});
    node->setPosition(32, 16);  // world points are canvas points
    scene->addChild(node);
    node->useTarget("paint/green");
    // A brush of one pixel hides nothing: with a wider one, stamps set too far apart could still
    // overlap and look continuous.
    node->useBrush("paint/pixel", Scribble::BRUSH_REVEAL, 1.0f);

    const std::vector<std::pair<Vec2, Vec2>> segments = {
        {{2.5f, 2.5f}, {60.5f, 29.5f}},   // shallow
        {{10.5f, 1.5f}, {14.5f, 30.5f}},  // steep
        {{50.5f, 20.5f}, {3.5f, 8.5f}},   // backwards
        {{7.5f, 7.5f}, {7.5f, 7.5f}},     // a point
    };
    for (const auto& [from, to] : segments) {
        SCOPED_TRACE(::testing::Message()
                     << "(" << from.x << ", " << from.y << ") to (" << to.x << ", " << to.y << ")");
        // Without clearing, pixels of the previous segment would count as painted and could join
        // or break up the set checked below.
        node->resetCanvas();
        node->paint(from, to);

        std::set<std::pair<int, int>> painted;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 64; ++x) {
                if (canvasPixel(node->getCanvas(), x, y).a != 0) painted.insert({x, y});
            }
        }
        // Truncation turns a pixel centre into its pixel: (2.5, 2.5) becomes (2, 2).
        const std::pair<int, int> start{static_cast<int>(from.x), static_cast<int>(from.y)};
        const std::pair<int, int> end{static_cast<int>(to.x), static_cast<int>(to.y)};
        // The search below begins at the start pixel and counts it as reached unchecked, so it
        // must be known to be painted first.
        ASSERT_TRUE(painted.count(start));
        ASSERT_TRUE(painted.count(end));
        // Every painted pixel is reached from the start through touching painted pixels.
        std::set<std::pair<int, int>> reached{start};
        std::vector<std::pair<int, int>> open{start};
        while (!open.empty()) {
            // Copied, not referenced, because pop_back destroys the element.
            const auto [x, y] = open.back();
            open.pop_back();
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const std::pair<int, int> next{x + dx, y + dy};
                    // Diagonal neighbours count as touching, so a slanted line one pixel wide is
                    // unbroken. A pixel is queued only when insert reports it as new, which makes
                    // the search end.
                    if (painted.count(next) && reached.insert(next).second) open.push_back(next);
                }
            }
        }
        // Reached pixels are all painted ones, so equal counts mean equal sets; a gap would leave
        // the far part unreached and the count smaller.
        EXPECT_EQ(reached.size(), painted.size());
    }
}

TEST_F(ScribbleNodeTest, ResetCanvasClearsThePaintingAndPaintingGoesOn) {
    ScribbleNode* node = addCanvas();
    node->paint({85, 100}, {115, 100});
    // Makes sure there is something to clear, as the check after the reset would otherwise pass on
    // a canvas never painted.
    ASSERT_FALSE(painttest::isCanvasClear(node->getCanvas()));

    node->resetCanvas();
    EXPECT_TRUE(painttest::isCanvasClear(node->getCanvas()));

    // No target or brush is set again: both must survive resetCanvas.
    node->paint({110, 100});
    EXPECT_TRUE(near(canvasPixel(node->getCanvas(), 30, 10), kBlue));
}

TEST_F(ScribbleNodeTest, FadesReachThePaintingAndItsSpriteRunsWithTheNode) {
    ScribbleNode* node = addCanvas();
    eng::Sprite* shown = node->getCanvas()->getSprite();
    EXPECT_TRUE(shown->isRunning());

    node->setOpacity(0);
    // The displayed opacity takes in the parent's, so fading the node hides the sprite without an
    // action on the sprite itself.
    EXPECT_EQ(shown->getDisplayedOpacity(), 0);
    node->setOpacity(255);
    node->setColor({0, 0, 0});
    EXPECT_EQ(shown->getDisplayedColor(), (eng::Color3B{0, 0, 0}));

    shown->runAction(eng::FadeOut::create(0.3f));
    // Runs slightly past the 0.3 second fade so that it has finished.
    stage.advance(0.35);
    EXPECT_EQ(shown->getOpacity(), 0);

    // Removed with cleanup, the sprite's actions stop with the node's.
    shown->setOpacity(255);
    shown->runAction(eng::FadeOut::create(0.3f));
    // Holds the node through its removal from the scene, since the sprite is still read
    // afterwards; the release below balances it.
    node->retain();
    node->removeFromParent();
    EXPECT_FALSE(shown->isRunning());
    EXPECT_EQ(shown->getNumberOfRunningActions(), 0u);
    node->release();
}

TEST_F(ScribbleNodeTest, TheFingerPaintsATouchNodeUntilItsTouchInputIsOff) {
    auto* node = addCanvas<ScribbleTouchNode>();
    stage.touchDown({85, 100});
    stage.touchMove({115, 100});
    stage.touchUp({115, 100});
    // The finger went from canvas column 5 to 35, so columns 10 and 30 show that the move painted
    // the stretch between the touch points.
    EXPECT_TRUE(near(canvasPixel(node->getCanvas(), 10, 10), kRed));
    EXPECT_TRUE(near(canvasPixel(node->getCanvas(), 30, 10), kBlue));

    node->resetCanvas();
    node->disable();
    stage.touchDown({85, 100});
    stage.touchMove({115, 100});
    stage.touchUp({115, 100});
    EXPECT_TRUE(painttest::isCanvasClear(node->getCanvas()));

    // A touch outside the canvas is not taken.
    node->enable();
    // The touch begins outside and then moves to the canvas centre: where it went down decides
    // whether the node follows it.
    stage.touchDown({300, 300});
    stage.touchMove({100, 100});
    stage.touchUp({100, 100});
    EXPECT_TRUE(painttest::isCanvasClear(node->getCanvas()));
}

TEST_F(ScribbleNodeTest, BadInputIsLoggedAndPaintsNothing) {
    eng::LogCapture log;
    EXPECT_EQ(ScribbleNode::create({0, 10}), nullptr);
    EXPECT_TRUE(log.contains("ScribbleNode: a canvas of 0.0 x 10.0 cannot be made"));

    ScribbleNode* node = addCanvas();
    // addCanvas had already set a working target, so the empty canvas below shows that a failed
    // load does not leave the old one in use.
    node->useTarget("paint/none.png");
    EXPECT_TRUE(log.contains("Scribble: the target picture \"paint/none.png\" cannot be loaded"));
    node->paint({100, 100});
    EXPECT_TRUE(painttest::isCanvasClear(node->getCanvas()));

    // The good target is put back so that the brush type is the only thing wrong. The working
    // brush set earlier must not be used in its place.
    node->useTarget(target);
    node->useBrush(dot, static_cast<Scribble::BrushType>(1), 1.0f);
    EXPECT_TRUE(log.contains("Scribble: unknown brush type 1"));
    node->paint({100, 100});
    EXPECT_TRUE(painttest::isCanvasClear(node->getCanvas()));
}

}  // namespace
