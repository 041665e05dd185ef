// Headless demo: sprites drawn with several blend modes, tints, opacities, rotations, flips, sharp
// and smooth sampling, a render texture with an erased hole and its quarter-size thumbnail, into a
// 640 x 960 frame saved as a PNG (first argument, or demo_render.png in build/demo).
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/DemoOutput.h"
#include "engine/platform/Stage.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace eng;

namespace {

// A soft-edged disc with a diagonal colour gradient, cached under `key`.
Texture* discTexture(const std::string& key, const Color3B& from, const Color3B& to, int size) {
    std::vector<uint8_t> pixels(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    const float radius = size / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            uint8_t* p =
                &pixels[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
            // Runs from 0 at the first pixel to just under 1 at the opposite corner: 190 / 192 for
            // size 96.
            const float t = static_cast<float>(x + y) / static_cast<float>(2 * size);
            const float d = std::hypot(x + 0.5f - radius, y + 0.5f - radius);
            p[0] = static_cast<uint8_t>(from.r + (to.r - from.r) * t);
            p[1] = static_cast<uint8_t>(from.g + (to.g - from.g) * t);
            p[2] = static_cast<uint8_t>(from.b + (to.b - from.b) * t);
            // Coverage is full up to a distance of radius - 2 and falls to 0 at radius - 1. For
            // size 96 that is 46 and 47, and a distance of 46.5 gives an alpha of 127.
            p[3] = static_cast<uint8_t>(255 * std::clamp(radius - 1 - d, 0.0f, 1.0f));
        }
    }
    auto image = RefPtr<Image>::adopt(new Image());
    image->initWithRawData(pixels.data(), pixels.size(), size, size);
    return TextureCache::getInstance().addImage(image, key);
}

// A 4 x 4 checker of strong colours: magnified, it shows sharp against smooth sampling.
Texture* checkerTexture() {
    const Color4B colours[] = {
        {230, 60, 60, 255}, {250, 220, 80, 255}, {60, 160, 240, 255}, {90, 220, 120, 255}};
    std::vector<uint8_t> pixels;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Even rows run 0 1 2 3 and odd rows 2 3 0 1, so no two cells that share a side have
            // the same colour.
            const Color4B& c = colours[(x + 2 * y) % 4];
            pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
        }
    }
    auto image = RefPtr<Image>::adopt(new Image());
    image->initWithRawData(pixels.data(), pixels.size(), 4, 4);
    return TextureCache::getInstance().addImage(image, "demo/checker");
}

void caption(Node* parent, const std::string& text, const Vec2& position, float size = 18) {
    Label* label = Label::createWithSystemFont(text, "DejaVu Sans", size);
    label->setTextColor({255, 255, 255, 230});
    label->setPosition(position);
    parent->addChild(label);
}

// Two overlapping discs per blend function: the second one drawn with that function.
void addBlendRow(Scene* scene, Texture* base, Texture* top) {
    // Each pair is the source factor, then the destination factor. Under an opaque source,
    // multiply leaves source times destination, since its second term is 0; screen gives s + d *
    // (1 - s), so 0.5 on 0.5 becomes 0.75.
    const struct {
        const char* name;
        BlendFunc blend;
    } modes[] = {{"over", BlendFunc::ALPHA_PREMULTIPLIED},
                 {"additive", {BlendFactor::ONE, BlendFactor::ONE}},
                 {"multiply", {BlendFactor::DST_COLOR, BlendFactor::ONE_MINUS_SRC_ALPHA}},
                 {"screen", {BlendFactor::ONE, BlendFactor::ONE_MINUS_SRC_COLOR}},
                 {"src alpha", BlendFunc::ALPHA_NON_PREMULTIPLIED}};
    float x = 70;
    for (const auto& mode : modes) {
        Sprite* under = Sprite::createWithTexture(base);
        under->setPosition(x - 15, 800);
        // The lower disc has to be added first: siblings of equal z-order draw in the order they
        // were added, and the blend function works on what is already there.
        scene->addChild(under);
        Sprite* over = Sprite::createWithTexture(top);
        over->setPosition(x + 15, 780);
        over->setBlendFunc(mode.blend);
        scene->addChild(over);
        caption(scene, mode.name, {x, 715});
        // Five columns from 70 end at 570, inside the 640 frame; a sixth would need a smaller
        // step.
        x += 125;
    }
}

void addTintAndFadeRow(Scene* scene, Texture* disc) {
    const struct {
        const char* name;
        Color3B tint;
        uint8_t opacity;
        float rotation;
        bool flipX;
    } looks[] = {{"plain", Color3B::WHITE, 255, 0, false},
                 {"tinted", {255, 120, 120}, 255, 0, false},
                 {"75%", Color3B::WHITE, 190, 0, false},
                 {"30%", Color3B::WHITE, 77, 0, false},
                 {"turned", {160, 255, 200}, 230, 35, true}};
    float x = 70;
    for (const auto& look : looks) {
        // Takes 96 x 64 of the 96 x 96 disc, so the shape is cut flat on one side and a turn can
        // be seen.
        Sprite* sprite = Sprite::createWithTexture(disc, {0, 0, 96, 64});
        sprite->setPosition(x, 620);
        sprite->setColor(look.tint);
        // Opacity counts to 255: 190 is about 75% and 77 about 30%.
        sprite->setOpacity(look.opacity);
        sprite->setRotation(look.rotation);
        sprite->setFlippedX(look.flipX);
        scene->addChild(sprite);
        caption(scene, look.name, {x, 560});
        x += 125;
    }
}

void addSamplingRow(Scene* scene) {
    Texture* checker = checkerTexture();
    // The filter is set on the texture, not on the sprite, so it holds for every sprite that
    // shares this cached one.
    checker->setAliasTexParameters();
    Sprite* sharp = Sprite::createWithTexture(checker);
    sharp->setScale(28);
    sharp->setPosition(170, 420);
    scene->addChild(sharp);
    caption(scene, "sharp (nearest)", {170, 340});

    // A second texture of the same pixels, so that the two filters can be seen side by side.
    auto smoothCopy = RefPtr<Texture>::adopt(new Texture());
    smoothCopy->initWithImage(checker->getImage());
    Sprite* smooth = Sprite::createWithTexture(smoothCopy);
    smooth->setScale(28);
    smooth->setRotation(12);
    smooth->setPosition(470, 420);
    scene->addChild(smooth);
    caption(scene, "smooth (bilinear), turned", {470, 340});
}

// Discs drawn into a render texture; the capture is shown upright and as a quarter-size thumbnail.
void addRenderTextureRow(Scene* scene, Texture* disc, Texture* other) {
    Renderer& renderer = Director::getInstance().getRenderer();
    RenderTexture* capture = RenderTexture::create(240, 160);
    capture->beginWithClear(renderer, 0.1f, 0.1f, 0.2f, 1);
    for (int i = 0; i < 6; ++i) {
        Sprite* sprite = Sprite::createWithTexture(i % 2 ? disc : other);
        sprite->setPosition(30.0f + i * 36.0f, 50.0f + (i % 3) * 30.0f);
        // These sprites never join the scene; each is visited by hand, with the identity as parent
        // transform, so its position counts in the texture's own 240 x 160 coordinates.
        sprite->visit(renderer, AffineTransform::identity());
    }
    // Painting with an eraser: the disc's coverage is taken out of the picture.
    Sprite* eraser = Sprite::createWithTexture(disc);
    // The source adds nothing and the destination is multiplied by 1 - alpha: where the disc is
    // opaque, colour and alpha both fall to 0, the clear colour included, and the scene behind
    // shows through.
    eraser->setBlendFunc({BlendFactor::ZERO, BlendFactor::ONE_MINUS_SRC_ALPHA});
    eraser->setPosition(200, 40);
    eraser->setScale(0.6f);
    eraser->visit(renderer, AffineTransform::identity());
    capture->end(renderer);
    renderer.render();
    capture->setPosition(180, 170);
    scene->addChild(capture);
    caption(scene, "render texture, a hole erased", {180, 70});

    // A quarter of 240 x 160, to match the scale of 0.25 below.
    RenderTexture* thumbnail = RenderTexture::create(60, 40);
    Sprite* picture = capture->getSprite();
    // Anchored at its bottom left, the picture extends right and up from its position; with a
    // middle anchor it would be centred on it.
    picture->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    picture->setScale(0.25f);
    thumbnail->begin(renderer);
    picture->visit(renderer, AffineTransform::identity());
    thumbnail->end(renderer);
    renderer.render();
    // The capture in the scene shows this same sprite, so scale and anchor are put back once
    // render() has drawn the thumbnail; otherwise the large view would appear at a quarter of its
    // size.
    picture->setScale(1);
    picture->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    thumbnail->setPosition(470, 170);
    scene->addChild(thumbnail);
    caption(scene, "its quarter-size thumbnail", {470, 70});
}

void buildScene(Scene* scene) {
    // Children are added from back to front: background, panel, then title and rows.
    scene->addChild(LayerColor::create({46, 40, 64, 255}));
    scene->addChild(LayerColor::create({90, 70, 110, 255}, 640, 300));
    // back() is the panel just added, so no other child may be added in between. At y 660 its
    // height of 300 reaches the top of the 960 frame.
    scene->getChildren().back()->setPosition(0, 660);
    caption(scene, "sprites and blend modes", {320, 920}, 32);
    Texture* warm = discTexture("demo/warm", {255, 90, 60}, {255, 220, 90}, 96);
    Texture* cool = discTexture("demo/cool", {60, 120, 255}, {120, 255, 220}, 96);
    addBlendRow(scene, warm, cool);
    addTintAndFadeRow(scene, cool);
    addSamplingRow(scene);
    addRenderTextureRow(scene, warm, cool);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string output = demoOutputPath(argc, argv, "demo_render.png");
    Stage stage({640, 960}, true);
    Scene* scene = Scene::create();
    // Building the scene already renders, for the capture and its thumbnail, so the stage is made
    // first.
    buildScene(scene);
    Director::getInstance().runWithScene(scene);
    stage.step();
    // The step above has drawn the one frame that is saved here; a failed write ends the program
    // with exit code 1.
    if (!Director::getInstance().saveScreenshot(output)) {
        std::fprintf(stderr, "demo: cannot write %s\n", output.c_str());
        return 1;
    }
    std::printf("demo: wrote %s\n", output.c_str());
    return 0;
}
