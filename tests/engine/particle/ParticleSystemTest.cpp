/*
 * Runs particle systems loaded from small plist files through a fixed number of frames and checks
 * how many particles live, whether emission goes on and where the drawn pixels land. The fixture
 * puts an empty scene on the director; a test usually adds a system to it, steps the stage and
 * reads the system back. The drawing tests go further: they queue a node's subtree on the
 * director's renderer, render it into an off-screen surface and look at single pixels. Random
 * generator, director and file root are shared state, so seed and scene are set afresh before each
 * test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/platform/Stage.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using namespace eng;

namespace {

const std::string kData = LUMARELLE_TEST_DATA_DIR "/particle/";

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed makes each test draw the same random values on every run.
        Random::getInstance().seed(7);
        Director::getInstance().runWithScene(Scene::create());
        // The scene is read back only after one frame has run, and that extra frame is why later
        // messages print framesRun() - 1.
        stage.step();
        scene = Director::getInstance().getRunningScene();
    }

    // Gives null after a non-fatal failure, so callers assert on the result before using it. The
    // returned RefPtr keeps the system alive even after it has left the scene.
    RefPtr<ParticleSystem> addSystem(const std::string& file) {
        RefPtr<ParticleSystem> system = ParticleSystem::create(kData + file);
        EXPECT_TRUE(system) << file;
        if (system) scene->addChild(system);
        return system;
    }

    Stage stage;
    Scene* scene = nullptr;
};

TEST_F(ParticleSystemTest, FiniteBurstEmitsAtItsRateThenRemovesItselfWhenDone) {
    RefPtr<ParticleSystem> system = addSystem("burst.plist");
    ASSERT_TRUE(system);
    system->setAutoRemoveOnFinish(true);

    struct Checkpoint {
        int frames;
        size_t particles;
        bool active;
    };
    // 20 per second for half a second; each particle lives 2 seconds. Checkpoints stay clear of
    // the frames where a particle is born or dies.
    const Checkpoint checkpoints[] = {
        {7, 2, true}, {10, 5, true}, {15, 10, false}, {58, 10, false}, {49, 4, false}};
    // Steps add up, so the checks fall at frames 7, 17, 32, 90 and 139. The counts fit a birth
    // every third frame from 3 to 30 and a life of 120 frames: by frame 139 the six born up to
    // frame 18 are gone and four remain.
    for (const Checkpoint& checkpoint : checkpoints) {
        stage.step(checkpoint.frames);
        EXPECT_EQ(system->getParticleCount(), checkpoint.particles)
            << "after " << stage.framesRun() - 1 << " frames";
        EXPECT_EQ(system->isActive(), checkpoint.active) << "after " << stage.framesRun() - 1 << " frames";
        EXPECT_EQ(system->getParent(), scene);
    }
    // Frame 154 is past the end of the last particle, born at frame 30 and gone at 150.
    stage.step(15);
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_EQ(system->getParent(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, AutoRemovedSystemThatOnlyItsParentHeldGoesAway) {
    ParticleSystem* system = ParticleSystem::create(kData + "burst.plist");
    ASSERT_NE(system, nullptr);
    system->setAutoRemoveOnFinish(true);
    scene->addChild(system);
    // No RefPtr is held here, so the raw pointer must not be used after these frames; only the
    // scene is asked.
    stage.step(160);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, EndlessSystemKeepsAtMostItsTotalAndDrainsAfterStop) {
    RefPtr<ParticleSystem> system = addSystem("endless.plist");
    ASSERT_TRUE(system);
    stage.step(15);
    EXPECT_EQ(system->getParticleCount(), 15u);
    // At one birth a frame the count would pass 30 by now; the total stops it there, and a full
    // system still counts as active.
    stage.step(30);
    EXPECT_EQ(system->getParticleCount(), 30u);
    EXPECT_TRUE(system->isFull());
    EXPECT_TRUE(system->isActive());

    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    stage.step(60);
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_EQ(system->getParent(), scene) << "no auto-remove asked for";
}

TEST_F(ParticleSystemTest, ResetSystemStartsAFreshEmission) {
    RefPtr<ParticleSystem> system = addSystem("burst.plist");
    ASSERT_TRUE(system);
    // Emission ends at frame 30, so ten live particles are still there for the reset to clear
    // away.
    stage.step(40);
    ASSERT_FALSE(system->isActive());
    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 0u);
    stage.step(10);
    EXPECT_EQ(system->getParticleCount(), 3u);
}

TEST_F(ParticleSystemTest, NothingIsEmittedWhileNotRunning) {
    RefPtr<ParticleSystem> system = ParticleSystem::create(kData + "burst.plist");
    ASSERT_TRUE(system);
    // In the scene it would have six particles by now; it was not added to one, so the frames pass
    // it by and it stays active.
    stage.step(20);
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_TRUE(system->isActive());
}

TEST_F(ParticleSystemTest, MissingOrMalformedPlistGivesNullWithItsPath) {
    for (const char* file : {"absent.plist", "malformed.plist", "bad_number.plist"}) {
        LogCapture capture;
        EXPECT_EQ(ParticleSystem::create(kData + file), nullptr) << file;
        EXPECT_TRUE(capture.contains(file)) << file;
    }
}

TEST_F(ParticleSystemTest, TextureComesFromThePlistFolderOrFallsBackToAWhiteDot) {
    RefPtr<ParticleSystem> found = ParticleSystem::create(kData + "burst.plist");
    ASSERT_TRUE(found);
    ASSERT_NE(found->getTexture(), nullptr);
    EXPECT_EQ(found->getTexture()->getPixelsWide(), 4) << "spark.png next to the plist";

    LogCapture capture;
    RefPtr<ParticleSystem> missing = ParticleSystem::create(kData + "missing_texture.plist");
    ASSERT_TRUE(missing);
    ASSERT_NE(missing->getTexture(), nullptr);
    EXPECT_TRUE(capture.contains(kData + "no_such_texture.png")) << "named by its path beside the plist";
}

TEST_F(ParticleSystemTest, PlistAndTextureAreFoundUnderARelativeAssetRoot) {
    FileUtils& files = FileUtils::getInstance();
    const std::string previous = files.getAssetRoot();
    files.setAssetRoot(std::filesystem::relative(kData).string());
    LogCapture capture;
    RefPtr<ParticleSystem> system = ParticleSystem::create("burst.plist");
    // The root goes back before the assertions, because a failing ASSERT returns at once and would
    // leave the relative root to later tests.
    files.setAssetRoot(previous);
    ASSERT_TRUE(system);
    EXPECT_FALSE(capture.contains("cannot read"));
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getPixelsWide(), 4) << "spark.png next to the plist";
}

// Draws `root` into a fresh surface with world (0, 0) at the bottom-left pixel corner.
Surface drawToSurface(Node* root, int width, int height, const Color4B& background) {
    Surface surface(width, height);
    surface.clear(background);
    Renderer& renderer = Director::getInstance().getRenderer();
    // Maps world y to height - y, which turns y-up world space into rows counted from the top.
    renderer.pushTarget(&surface, {1, 0, 0, -1, 0, static_cast<float>(height)});
    root->visit(renderer, AffineTransform::identity());
    renderer.popTarget();
    renderer.render();
    return surface;
}

// The pixel whose centre lies at world point (x + 0.5, y + 0.5).
Color4B pixelAtWorld(const Surface& surface, int x, int y) {
    // In a surface 24 high, world y 10 is row 13, whose centre is at world 10.5.
    return surface.pixelAt(x, surface.height - 1 - y);
}

TEST_F(ParticleSystemTest, PositionTypeDecidesWhatLiveParticlesFollow) {
    struct Case {
        ParticlePositionType type;
        bool moveParent;  // else the emitter moves
        int expectedX;
    };
    // Born at x 10; then the emitter or its parent moves 20 to the right.
    const Case cases[] = {
        {ParticlePositionType::FREE, false, 10},     {ParticlePositionType::FREE, true, 10},
        {ParticlePositionType::RELATIVE, false, 10}, {ParticlePositionType::RELATIVE, true, 30},
        {ParticlePositionType::GROUPED, false, 30},  {ParticlePositionType::GROUPED, true, 30},
    };
    for (const Case& c : cases) {
        Node* parent = Node::create();
        scene->addChild(parent);
        RefPtr<ParticleSystem> system = ParticleSystem::create(kData + "still.plist");
        ASSERT_TRUE(system);
        system->setPositionType(c.type);
        system->setPosition(10, 10);
        parent->addChild(system);
        // One frame gives birth to the particle with the emitter at world x 10. No frame runs
        // after the move, so the drawing alone decides where it appears.
        stage.step();
        ASSERT_EQ(system->getParticleCount(), 1u);
        (c.moveParent ? static_cast<Node*>(parent) : system.get())
            ->setPosition(c.moveParent ? Vec2{20, 0} : Vec2{30, 10});

        const Surface surface = drawToSurface(parent, 48, 24, Color4B::TRANSPARENT_BLACK);
        // The place the particle would take under the opposite rule must stay empty.
        const int otherX = c.expectedX == 10 ? 30 : 10;
        const std::string label = "type " + std::to_string(static_cast<int>(c.type)) +
                                  (c.moveParent ? ", parent moved" : ", emitter moved");
        EXPECT_GT(pixelAtWorld(surface, c.expectedX, 10).a, 100) << label;
        EXPECT_EQ(pixelAtWorld(surface, otherX, 10).a, 0) << label;
        parent->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, ParticlesAreTintedAndBlendedAsTheFileSays) {
    RefPtr<ParticleSystem> system = addSystem("still.plist");
    ASSERT_TRUE(system);
    system->setPosition(8, 8);
    stage.step();
    const Color4B blue{0, 0, 255, 255};

    // Half-transparent red over blue: the file's source-alpha factor is applied to premultiplied colour.
    Color4B pixel = pixelAtWorld(drawToSurface(system, 16, 16, blue), 8, 8);
    // Red is 255 * 128 / 255 = 128, weighted by alpha once; a second time would bring it near 64.
    EXPECT_NEAR(pixel.r, 128, 2);
    EXPECT_NEAR(pixel.b, 128, 2);

    // With both factors at one, the blue below is no longer dimmed.
    system->setBlendFunc({BlendFactor::ONE, BlendFactor::ONE});
    pixel = pixelAtWorld(drawToSurface(system, 16, 16, blue), 8, 8);
    EXPECT_NEAR(pixel.r, 128, 2);
    EXPECT_EQ(pixel.b, 255);
}

}  // namespace
