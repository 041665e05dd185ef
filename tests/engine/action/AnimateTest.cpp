/*
 * Checks how an animation's frames turn into the texture rectangle a sprite shows at each tick. A
 * small sheet is cut into cells, the cells become an Animation, an Animate plays it on the
 * fixture's sprite, and the tests compare the shown rectangle after counted steps. The first step
 * shows the first frame at progress 0; after it, 0.1 s is six steps. Loops, restoring the original
 * frame, the name cache and bad input have tests of their own.
 */
#include <gtest/gtest.h>

#include "engine/action/Animate.h"
#include "engine/action/AnimationCache.h"
#include "engine/action/CompositeActions.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/action/ActionFixture.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace eng {
namespace {

// Cuts a sheet of `rows` x `cols` equal cells into `frames` frames, row by row from the top
// left; the last row may hold fewer cells.
std::vector<SpriteFrame*> cutSheet(Texture* sheet, int rows, int cols, int frames) {
    // The cell size follows from the grid: the 32 x 8 sheet gives 4 x 4 cells for 2 rows of 8, but
    // cells 8 high for a single row. Tests with one row therefore compare with the cut frames' own
    // rectangles and not with cell().
    const float width = sheet->getContentSize().width / static_cast<float>(cols);
    const float height = sheet->getContentSize().height / static_cast<float>(rows);
    std::vector<SpriteFrame*> cells;
    for (int i = 0; i < rows; ++i) {
        // The last row takes what the full rows leave: 15 frames in 2 rows of 8 give 15 - 8 * 1 =
        // 7. `frames` must lie between cols * (rows - 1) and cols * rows, or this row comes out
        // empty or runs past the sheet.
        const int inRow = i == rows - 1 ? frames - cols * i : cols;
        for (int j = 0; j < inRow; ++j) {
            cells.push_back(SpriteFrame::createWithTexture(sheet, {j * width, i * height, width, height}));
        }
    }
    return cells;
}

class AnimateTest : public ActionFixture {
protected:
    AnimateTest() {
        sheet = test::makeTexture(8 * 4, 2 * 4, std::vector<Color4B>(8 * 4 * 2 * 4, Color4B::WHITE));
        // The RefPtr took its own hold in the line above, so this gives up the reference that came
        // with makeTexture and the sheet lives as long as the fixture.
        sheet->release();
        // The 1 x 1 rectangle equals no cell, so a restored original cannot be mistaken for a
        // frame of the animation.
        sprite = Sprite::createWithTexture(sheet, {0, 0, 1, 1});
        scene->addChild(sprite);
    }
    ~AnimateTest() override {
        // Both caches are shared by the whole process; emptying them keeps one test's entries out
        // of the next.
        AnimationCache::getInstance().removeAllAnimations();
        TextureCache::getInstance().removeAllTextures();
    }

    Rect shown() const { return sprite->getTextureRect(); }
    static Rect cell(int row, int col) { return {col * 4.0f, row * 4.0f, 4, 4}; }

    RefPtr<Texture> sheet;
    Sprite* sprite = nullptr;
};

TEST_F(AnimateTest, SheetOfTwoRowsCutIntoFifteenFramesPlaysEightThenSeven) {
    const std::vector<SpriteFrame*> frames = cutSheet(sheet, 2, 8, 15);
    ASSERT_EQ(frames.size(), 15u);
    int firstRow = 0, secondRow = 0;
    for (SpriteFrame* f : frames) (f->getRect().origin.y == 0 ? firstRow : secondRow)++;
    EXPECT_EQ(firstRow, 8);
    EXPECT_EQ(secondRow, 7);

    // 0.1 s per frame: six ticks each.
    Animate* animate = Animate::create(Animation::createWithSpriteFrames(frames, 0.1f));
    EXPECT_FLOAT_EQ(animate->getDuration(), 1.5f);
    sprite->runAction(animate);
    stage.step();
    EXPECT_EQ(shown(), cell(0, 0));
    stage.step(5);
    EXPECT_EQ(shown(), cell(0, 0));
    stage.step();
    EXPECT_EQ(shown(), cell(0, 1));
    // Tick 6 + 42 = 48 is 0.8 s, the start of the ninth frame, which is the first cell of the
    // second row.
    stage.step(6 * 7);
    EXPECT_EQ(shown(), cell(1, 0));
    stage.step(6 * 6);
    EXPECT_EQ(shown(), cell(1, 6));
    // At tick 84 the last frame has only begun; the action still holds it for six ticks and ends
    // at tick 90, 1.5 s.
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
    stage.step(6);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(shown(), cell(1, 6));  // the last frame stays
}

TEST_F(AnimateTest, DelayUnitsSetEachFramesShare) {
    const std::vector<SpriteFrame*> cells = cutSheet(sheet, 1, 3, 3);
    // Units of 0.1 s: the cells start at ticks 0, 6 and 18, so the middle one still shows at tick
    // 17 and gives way at tick 18.
    Animation* animation =
        Animation::create({AnimationFrame::create(cells[0], 1), AnimationFrame::create(cells[1], 2),
                           AnimationFrame::create(cells[2], 1)},
                          0.1f);
    EXPECT_FLOAT_EQ(animation->getTotalDelayUnits(), 4);
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.4f);
    sprite->runAction(Animate::create(animation));
    stage.step();
    stage.step(6);
    EXPECT_EQ(shown(), cells[1]->getRect());
    stage.step(11);
    EXPECT_EQ(shown(), cells[1]->getRect());
    stage.step();
    EXPECT_EQ(shown(), cells[2]->getRect());
}

TEST_F(AnimateTest, LoopsReplayTheFramesAndRestoreBringsBackTheOriginal) {
    const std::vector<SpriteFrame*> cells = cutSheet(sheet, 1, 2, 2);
    Animation* animation = Animation::createWithSpriteFrames(cells, 0.1f, 2);
    animation->setRestoreOriginalFrame(true);
    Animate* animate = Animate::create(animation);
    // Two frames of 0.1 s played twice.
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.4f);
    const Rect original = shown();
    sprite->runAction(animate);
    stage.step();
    EXPECT_EQ(shown(), cells[0]->getRect());
    stage.step(6);
    EXPECT_EQ(shown(), cells[1]->getRect());
    stage.step(6);
    EXPECT_EQ(shown(), cells[0]->getRect());  // second loop
    stage.step(6);
    EXPECT_EQ(shown(), cells[1]->getRect());
    stage.step(6);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(shown(), original);
}

TEST_F(AnimateTest, RestoresTheOriginalAtTheEndOfEveryCycleOfARepeat) {
    const std::vector<SpriteFrame*> cells = cutSheet(sheet, 1, 2, 2);
    Animation* animation = Animation::createWithSpriteFrames(cells, 0.1f);
    animation->setRestoreOriginalFrame(true);
    const Rect original = shown();
    sprite->runAction(RepeatForever::create(Animate::create(animation)));
    stage.step();
    // One cycle is 12 ticks, so the first ends and the second begins within the same step.
    stage.step(12);
    EXPECT_EQ(shown(), cells[0]->getRect());  // the next cycle began
    // Stopping in mid-cycle restores too. Had the first cycle left cells[1] on show, a second
    // start that notes the shown frame would bring that back instead of the original.
    sprite->stopAllActions();
    EXPECT_EQ(shown(), original);
}

TEST_F(AnimateTest, CacheKeepsAnimationsByName) {
    Animation* animation = Animation::createWithSpriteFrames(cutSheet(sheet, 1, 2, 2), 0.1f);
    AnimationCache::getInstance().addAnimation(animation, "blink");
    EXPECT_EQ(AnimationCache::getInstance().getAnimation("blink"), animation);
    LogCapture log;
    EXPECT_EQ(AnimationCache::getInstance().getAnimation("wink"), nullptr);
    EXPECT_TRUE(log.contains("wink"));
}

TEST_F(AnimateTest, FramesFromFilesAndTargetsThatAreNoSprite) {
    LogCapture log;
    Animation* animation = Animation::create();
    // The file that loads becomes the only frame; the missing one is logged and adds none.
    animation->addSpriteFrameWithFile(test::renderFixture("rgba.png"));
    animation->addSpriteFrameWithFile("missing/frame.png");
    EXPECT_EQ(animation->getFrames().size(), 1u);
    EXPECT_TRUE(log.contains("missing/frame.png"));
    EXPECT_EQ(Animate::create(nullptr), nullptr);

    animation->setDelayPerUnit(0.1f);
    // The fixture's plain node has no frame to change: the ten steps outlast the 0.1 s action, and
    // the mismatch must only be logged.
    node->runAction(Animate::create(animation));
    stage.step(10);
    EXPECT_TRUE(log.contains("not a sprite"));
}

}  // namespace
}  // namespace eng
