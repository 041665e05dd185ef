/*
 * Plays the splash and then asks GameController for the home screen. init lays out the picture and
 * starts two sheet animations at once: the eyes, which lead nowhere, and the left part, which
 * begins a chain. Each link of that chain is one playAnim call whose sprite, when its frames have
 * run, calls runNextStep with a step number, and that starts the next part or leaves the splash.
 * loadingResource is a separate route: it loads map pictures in the background and asks for the
 * same home screen from a callback.
 */
#include "Classes/scene/OpeningScene.h"

#include <vector>

#include "Classes/GameController.h"
#include "Classes/scene/SceneOfLayer.h"
#include "engine/action/Animate.h"
#include "engine/action/Animation.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "kit/util/CMVisibleRect.h"

namespace {

// Next steps of the animations: the left part hands over to the first right part, that one to
// the second, and the second asks for the home screen. The eyes hand over to nothing.
constexpr int kNextRight1 = 0;
constexpr int kNextRight2 = 1;
constexpr int kNextHome = 2;
constexpr int kNextNone = 9;

eng::Vec2 adapted(float x, float y) {
    return CMVisibleRect::getPositionAdapted({x, y}, kBorderNone, kBorderNone);
}

}  // namespace

eng::Scene* OpeningScene::scene() {
    return sceneHolding<OpeningScene>();
}

OpeningScene* OpeningScene::create() {
    return eng::create<OpeningScene>();
}

OpeningScene::~OpeningScene() {
    // The sprites have to go first: a texture still held by one counts as used and would stay in
    // the cache.
    removeAllChildrenWithCleanup(true);
    eng::TextureCache::getInstance().removeUnusedTextures();
}

bool OpeningScene::init() {
    if (!eng::Layer::init()) return false;
    initData();
    return true;
}

void OpeningScene::initData() {
    eng::Sprite* background = eng::Sprite::create("loading/loading.jpg");
    // Worked out before the picture is tested, so the bear has a place even when loading.jpg
    // cannot be read.
    eng::Vec2 backgroundPosition =
        CMVisibleRect::getPositionAdapted(CMVisibleRect::getDesignCenter(), kBorderNone, kBorderNone);
    if (background) {
        CMVisibleRect::setPositionAdapted(background, CMVisibleRect::getDesignCenter(), kBorderNone,
                                          kBorderNone);
        backgroundPosition = background->getPosition();
        addChild(background, 0);
    }
    if (eng::Sprite* bear = eng::Sprite::create("loading/bear.png")) {
        bear->setPosition(backgroundPosition);
        addChild(bear, 0);
    }
    playAnim(3, 6, 18, adapted(310, 570), "loading/eye_animation.png", kNextNone, 0.12f);
    // The chain takes 15 x 0.08 = 1.2 s for the left part, 1.2 s for the first right part and 18 x
    // 0.08 = 1.44 s for the second, 3.84 s in all. The eyes stop after 18 x 0.12 = 2.16 s.
    playAnim(2, 8, 15, adapted(66, 446), "loading/left.png", kNextRight1, 0.08f);
}

void OpeningScene::playAnim(int rows, int cols, int frames, eng::Vec2 pos, const std::string& sheet, int next,
                            float delay) {
    eng::Texture* texture = eng::TextureCache::getInstance().addImage(sheet);
    std::vector<eng::SpriteFrame*> cells;
    if (texture && rows > 0 && cols > 0) {
        const float width = static_cast<float>(texture->getPixelsWide()) / static_cast<float>(cols);
        const float height = static_cast<float>(texture->getPixelsHigh()) / static_cast<float>(rows);
        for (int i = 0; i < rows; ++i) {
            // Only the last row may be short: with 2 rows of 8 and 15 frames, row 0 gives 8 cells
            // and row 1 gives 15 - 8 = 7. The earlier rows are taken in full, so frames must be
            // larger than cols * (rows - 1).
            const int cellsInRow = i == rows - 1 ? frames - cols * i : cols;
            for (int j = 0; j < cellsInRow; ++j) {
                cells.push_back(eng::SpriteFrame::createWithTexture(
                    texture,
                    eng::Rect(static_cast<float>(j) * width, static_cast<float>(i) * height, width, height)));
            }
        }
    }
    // A sprite is needed even without a picture, because it is what runs the frames and the
    // closing step.
    eng::Sprite* sprite = eng::Sprite::create("loading/transparent.png");
    if (!sprite) sprite = eng::Sprite::create();
    sprite->setPosition(pos);
    addChild(sprite, 0);

    eng::CallFunc* step = eng::CallFunc::create([this, next]() { runNextStep(next); });
    if (cells.empty()) {
        // Without its sheet the animation shows nothing, but the story still moves on.
        sprite->runAction(
            eng::Sequence::create(eng::DelayTime::create(delay * static_cast<float>(frames)), step));
        return;
    }
    eng::Animation* animation = eng::Animation::createWithSpriteFrames(cells, delay, 1);
    sprite->runAction(eng::Sequence::create(eng::Animate::create(animation), step));
}

void OpeningScene::runNextStep(int next) {
    switch (next) {
        case kNextRight1:
            playAnim(2, 8, 15, adapted(545, 585), "loading/right1.png", kNextRight2, 0.08f);
            break;
        case kNextRight2:
            playAnim(3, 6, 18, adapted(510, 441), "loading/right2.png", kNextHome, 0.08f);
            break;
        case kNextHome:
            SingleTon<GameController>::getInstance()->enterMainScene();
            break;
        default:
            break;
    }
}

void OpeningScene::loadingResource() {
    for (int number = 4; number <= 7; ++number) {
        const std::string path = "content/map/house/map_pk_" + std::to_string(number) + ".png";
        eng::TextureCache::getInstance().addImageAsync(path, [number](eng::Texture* texture) {
            if (texture) {
                // The extra reference keeps the picture in memory after the splash clears unused
                // textures.
                texture->retain();
                SingleTon<GameController>::getInstance()->getPreloadedTextures().push_back(texture);
            }
            eng::log("==== %d ====", number);
            // This stands outside the texture test, so a picture that failed to load still leads
            // to the home screen. Pictures 5 to 7 do not hold it up.
            if (number == 4) SingleTon<GameController>::getInstance()->enterMainScene();
        });
    }
}
