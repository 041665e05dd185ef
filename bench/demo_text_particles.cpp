// Headless demo: draws labels in several sizes, colours and alignments and a particle burst
// into a 640 x 960 frame and saves it as a PNG (first argument, or demo_text_particles.png in
// build/demo).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/DemoOutput.h"
#include "engine/base/Random.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/platform/Stage.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

using namespace eng;

namespace {

// A burst of warm sparks thrown upwards, falling back under gravity, fading as they go.
const char* const kBurstPlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
    <key>duration</key><real>0.3</real>
    <key>maxParticles</key><integer>300</integer>
    <key>emissionRate</key><real>900</real>
    <key>particleLifespan</key><real>1.4</real>
    <key>particleLifespanVariance</key><real>0.4</real>
    <key>angle</key><real>90</real>
    <key>angleVariance</key><real>70</real>
    <key>speed</key><real>260</real>
    <key>speedVariance</key><real>90</real>
    <key>gravityx</key><real>0</real>
    <key>gravityy</key><real>-320</real>
    <key>sourcePositionVariancex</key><real>10</real>
    <key>sourcePositionVariancey</key><real>10</real>
    <key>startParticleSize</key><real>22</real>
    <key>startParticleSizeVariance</key><real>8</real>
    <key>finishParticleSize</key><real>6</real>
    <key>startColorRed</key><real>1</real>
    <key>startColorGreen</key><real>0.6</real>
    <key>startColorBlue</key><real>0.2</real>
    <key>startColorAlpha</key><real>1</real>
    <key>startColorVarianceGreen</key><real>0.3</real>
    <key>startColorVarianceBlue</key><real>0.2</real>
    <key>finishColorRed</key><real>1</real>
    <key>finishColorGreen</key><real>0.2</real>
    <key>finishColorBlue</key><real>0.6</real>
    <key>finishColorAlpha</key><real>0.2</real>
    <key>blendFuncSource</key><integer>770</integer>
    <key>blendFuncDestination</key><integer>1</integer>
</dict>
</plist>
)";

// A ring of pale dots turning around the emitter and drawn in towards it.
const char* const kRingPlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
    <key>duration</key><real>-1</real>
    <key>maxParticles</key><integer>120</integer>
    <key>particleLifespan</key><real>2</real>
    <key>angle</key><real>0</real>
    <key>angleVariance</key><real>180</real>
    <key>emitterType</key><integer>1</integer>
    <key>maxRadius</key><real>110</real>
    <key>maxRadiusVariance</key><real>10</real>
    <key>minRadius</key><real>20</real>
    <key>rotatePerSecond</key><real>90</real>
    <key>startParticleSize</key><real>14</real>
    <key>finishParticleSize</key><real>-1</real>
    <key>startColorRed</key><real>0.6</real>
    <key>startColorGreen</key><real>0.8</real>
    <key>startColorBlue</key><real>1</real>
    <key>startColorAlpha</key><real>0.9</real>
    <key>finishColorRed</key><real>1</real>
    <key>finishColorGreen</key><real>1</real>
    <key>finishColorBlue</key><real>1</real>
    <key>finishColorAlpha</key><real>0</real>
    <key>blendFuncSource</key><integer>770</integer>
    <key>blendFuncDestination</key><integer>771</integer>
</dict>
</plist>
)";

// The stream is a temporary that ends with its statement, so the text is flushed and the file
// closed before the path goes to a reader. A file of the same name from an earlier run is
// overwritten.
std::string writeTemporary(const std::string& name, const char* text) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / name;
    std::ofstream(path) << text;
    return path.string();
}

// Only the paragraph blocks pass dimensions and an alignment; the one-line labels rely on the
// defaults, a zero size and left alignment.
void addLabel(Scene* scene, const std::string& text, float size, const Vec2& position, const Color4B& color,
              const Size& dimensions = Size::ZERO, TextHAlignment alignment = TextHAlignment::LEFT) {
    Label* label = Label::createWithSystemFont(text, "DejaVu Sans", size, dimensions, alignment);
    label->setTextColor(color);
    label->setPosition(position);
    scene->addChild(label);
}

// The opaque backdrop goes in first and the emitters last, so the order of the calls is also the
// order of the scene's children. Keep the backdrop first when adding elements.
void buildScene(Scene* scene) {
    scene->addChild(LayerColor::create({40, 30, 70, 255}));
    addLabel(scene, "Lumarelle", 72, {320, 880}, {255, 240, 250, 255});
    addLabel(scene, "text and particles", 30, {320, 815}, {255, 190, 120, 255});

    const char* paragraph = "The bride's veil, the rings and a glass of champagne: wrapped to 400 units.";
    // The same paragraph in three alignments, 110 units apart; with panels 90 units high that
    // leaves a gap of 20 between neighbours.
    const struct {
        TextHAlignment alignment;
        const char* name;
        float y;
        Color4B color;
    } blocks[] = {{TextHAlignment::LEFT, "left", 700, {180, 230, 255, 255}},
                  {TextHAlignment::CENTER, "center", 590, {200, 255, 190, 255}},
                  {TextHAlignment::RIGHT, "right", 480, {255, 210, 230, 255}}};
    for (const auto& block : blocks) {
        scene->addChild(LayerColor::create({255, 255, 255, 30}, 400, 90));
        // Reaches the panel through the end of the child list, so nothing may be added between
        // these two lines. For the block at y 700 the panel spans x 120 to 520 and y 655 to 745,
        // which puts its middle at (320, 700), the label's own position.
        scene->getChildren().back()->setPosition(120, block.y - 45);
        // The wrap width equals the panel's width, so the panel's edges show how the lines are
        // aligned.
        addLabel(scene, std::string(block.name) + ": " + paragraph, 20, {320, block.y}, block.color, {400, 0},
                 block.alignment);
    }
    // An alpha of 110 out of 255 is about 43 % opacity, so the backdrop should show through the
    // glyphs.
    addLabel(scene, "half-transparent", 40, {320, 390}, {255, 255, 255, 110});

    // If no particle system comes back, the emitter is left out and the rest of the picture is
    // still built.
    if (ParticleSystem* burst = ParticleSystem::create(writeTemporary("demo_burst.plist", kBurstPlist))) {
        burst->setPosition(200, 120);
        scene->addChild(burst);
    }
    // Dots start 110 units from the centre, give or take 10, so around (480, 200) their centres
    // stay within x 360 to 600 and y 80 to 320, inside the frame.
    if (ParticleSystem* ring = ParticleSystem::create(writeTemporary("demo_ring.plist", kRingPlist))) {
        ring->setPosition(480, 200);
        scene->addChild(ring);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string output = demoOutputPath(argc, argv, "demo_text_particles.png");
    // Seeded before any particle system exists, so that the random spread of the particles repeats
    // from run to run.
    Random::getInstance().seed(2024);
    // Constructed before the scene and alive until main returns, so it still exists when the
    // screenshot is taken.
    Stage stage({640, 960}, true);
    Scene* scene = Scene::create();
    buildScene(scene);
    Director::getInstance().runWithScene(scene);
    // The moment is chosen by the burst: it emits for 0.3 s at 900 per second, about 270 sparks
    // and so under its cap of 300, and each lives 1.0 to 1.8 s. At 0.6 s emission is over and no
    // spark has expired yet.
    stage.advance(0.6);

    // A failed save ends with exit code 1 and a message on stderr, so a calling script can notice
    // it.
    if (!Director::getInstance().saveScreenshot(output)) {
        std::fprintf(stderr, "demo: cannot write %s\n", output.c_str());
        return 1;
    }
    std::printf("demo: wrote %s\n", output.c_str());
    return 0;
}
