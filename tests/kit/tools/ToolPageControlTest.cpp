/*
 * Checks a strip that shows tools page by page and can be swiped sideways. The fixture loads two
 * pages of two tools from a table and records each page number given to the page callback; swipes
 * start in the gap between the tools, since a touch on a tool goes to the tool manager instead.
 * Tests read the page index at once but advance the stage before checking positions, because a
 * slide takes time. Page and tool numbers start at 1 when reading from the strip.
 */
#include "kit/tools/ToolPageControl.h"

#include <gtest/gtest.h>

#include <vector>

#include "kit/tools/ToolTableReader.h"
#include "tests/support/kit/ToolFixture.h"

namespace {

// A strip of two pages at the bottom of the scene; (320, 60) lies between the tools of a page.
class ToolPageControlTest : public kittest::ToolStageTest {
protected:
    void SetUp() override {
        ToolStageTest::SetUp();
        strip_ = ToolTableReader::loadPageTools("kit/tools/pages_1_2_1_2.csv", 200, 20, nullptr);
        strip_->setPageChaneCallback([this](long page) { pageCalls_.push_back(page); });
        scene_->addChild(strip_, 50);
    }
    // World x of the middle of the first tool of `page`.
    float firstToolX(long page) const {
        // With two tools on a page 640 wide the first is centred at a quarter of it, so a page at
        // rest in view gives 160.
        Tool* tool = strip_->getTool(page, 1);
        return tool->convertToWorldSpace({tool->getContentSize().width / 2, 0}).x;
    }
    // The finger goes half way in one move and lifts at the full distance. A negative dx pulls the
    // next page in from the right.
    void swipe(float dx) {
        stage_.touchDown(gap_);
        stage_.touchMove(gap_ + eng::Vec2{dx / 2, 0});
        stage_.touchUp(gap_ + eng::Vec2{dx, 0});
    }

    ToolPageControl* strip_ = nullptr;
    std::vector<long> pageCalls_;
    const eng::Vec2 gap_{320, 60};
};

TEST_F(ToolPageControlTest, ASwipeCallsThePageCallbackAsTheSlideBegins) {
    swipe(-120);
    EXPECT_EQ(pageCalls_, std::vector<long>{2});
    EXPECT_EQ(strip_->getCurPageIndex(), 2);
    // The scene is 640 wide, so the tool is still beyond its right edge although the page index
    // has already changed.
    EXPECT_GT(firstToolX(2), 640);  // still on its way in
    stage_.advance(ToolPageControl::kSwipeSeconds + 0.05);
    EXPECT_FLOAT_EQ(firstToolX(2), 160);

    swipe(120);
    EXPECT_EQ(pageCalls_, (std::vector<long>{2, 1}));
    stage_.advance(ToolPageControl::kSwipeSeconds + 0.05);
    EXPECT_FLOAT_EQ(firstToolX(1), 160);
}

// The first swipe is too short to turn the page. The second is longer than the 120 units that turn
// it elsewhere, but it pulls towards a page that does not exist. Neither may reach the callback.
TEST_F(ToolPageControlTest, ShortSwipesAndSwipesPastTheEndsKeepThePage) {
    swipe(-20);
    swipe(200);  // there is no page before the first
    stage_.advance(ToolPageControl::kSwipeSeconds + 0.05);
    EXPECT_TRUE(pageCalls_.empty());
    EXPECT_EQ(strip_->getCurPageIndex(), 1);
    EXPECT_FLOAT_EQ(firstToolX(1), 160);
}

// (strip locked?, where the touch starts) -> the tool picked up, the page changed.
TEST_F(ToolPageControlTest, ALockedStripIgnoresSwipesAndKeepsItsToolsDown) {
    struct Case {
        bool locked;
        bool onTool;
        bool picked;
        long pageAfter;
    };
    const Case cases[] = {
        {true, true, false, 1},
        {false, true, true, 1},
        {true, false, false, 1},
        {false, false, false, 2},
    };
    for (const Case& c : cases) {
        // Puts the strip back on page 1, as the case before may have turned it.
        strip_->setPage(1);
        strip_->setTouchLock(c.locked);
        pageCalls_.clear();
        const eng::Vec2 start = c.onTool ? eng::Vec2{160, 60} : gap_;
        stage_.touchDown(start);
        // Read while the finger is down, because lifting it clears the active tool.
        const bool picked = manager_->getActiveTool() == strip_->getTool(1, 1);
        stage_.touchMove(start + eng::Vec2{-60, 0});
        stage_.touchUp(start + eng::Vec2{-120, 0});
        // Lets a slide finish, so that the next case starts from a strip at rest.
        stage_.advance(0.5);
        EXPECT_EQ(picked, c.picked) << c.locked << c.onTool;
        EXPECT_EQ(strip_->getCurPageIndex(), c.pageAfter) << c.locked << c.onTool;
        EXPECT_EQ(pageCalls_.size(), c.pageAfter == 1 ? 0u : 1u) << c.locked << c.onTool;
    }
}

TEST_F(ToolPageControlTest, SetPageJumpsAndScrollToPageSlidesWithoutThePageCallback) {
    strip_->setPage(2);
    EXPECT_EQ(strip_->getCurPageIndex(), 2);
    EXPECT_FLOAT_EQ(firstToolX(2), 160);

    std::vector<long> done;
    // The slide lasts 1 second: at 0.9 its own callback has not run, and at 0.9 + 0.2 = 1.1 it has
    // run once with the page reached.
    strip_->scrollToPage(1, 1.0f, [&](long page) { done.push_back(page); });
    stage_.advance(0.9);
    EXPECT_TRUE(done.empty());
    stage_.advance(0.2);
    EXPECT_EQ(done, std::vector<long>{1});
    EXPECT_FLOAT_EQ(firstToolX(1), 160);
    EXPECT_TRUE(pageCalls_.empty());

    strip_->setPage(3);  // no such page: logged, nothing changes
    EXPECT_EQ(strip_->getCurPageIndex(), 1);
}

TEST_F(ToolPageControlTest, TheIndicatorMarksThePageInView) {
    strip_->setIndicate("kit/tools/dot.png", "kit/tools/dot_on.png");
    std::vector<eng::Sprite*> dots;
    eng::Sprite* highlight = nullptr;
    // The indicator is found by its structure: sprites one level below the children of the strip,
    // of which the highlight is the one with a local z order above 0.
    for (eng::Node* row : strip_->getChildren()) {
        for (eng::Node* child : row->getChildren()) {
            auto* sprite = dynamic_cast<eng::Sprite*>(child);
            if (!sprite) continue;
            if (child->getLocalZOrder() > 0) {
                highlight = sprite;
            } else {
                dots.push_back(sprite);
            }
        }
    }
    ASSERT_EQ(dots.size(), 2u);
    ASSERT_NE(highlight, nullptr);
    EXPECT_EQ(highlight->getPosition(), dots[0]->getPosition());
    swipe(-120);
    // No time passes after the swipe, so the highlight has to jump as the slide begins rather than
    // when it ends.
    EXPECT_EQ(highlight->getPosition(), dots[1]->getPosition());
    strip_->setPage(1);
    EXPECT_EQ(highlight->getPosition(), dots[0]->getPosition());
}

TEST_F(ToolPageControlTest, ATouchOnAToolPicksTheToolAndDoesNotSwipe) {
    kittest::toolJournal().clear();
    const eng::Vec2 onTool{160, 60};
    stage_.touchDown(onTool);
    EXPECT_EQ(manager_->getActiveTool(), strip_->getTool(1, 1));
    stage_.touchMove(onTool + eng::Vec2{-100, 0});
    // A pull of 200 units would turn the page if it began in the gap; here the tool has taken the
    // touch.
    stage_.touchUp(onTool + eng::Vec2{-200, 0});
    stage_.advance(0.5);
    EXPECT_TRUE(pageCalls_.empty());
    EXPECT_FLOAT_EQ(firstToolX(1), 160);
}

// Pages are counted from 0 when adding and from 1 when reading. Index 0 opens the first page and
// -3 falls back to it, so the second tool is number 2 on page 1 and no further page is made.
TEST(ToolPageControlPlacement, ANegativePageIndexMeansTheFirstPage) {
    eng::Stage stage;
    ToolPageControl* strip = ToolPageControl::create(200);
    Tool* first = Tool::create("", "", "");
    Tool* second = Tool::create("", "", "");
    strip->addTool(first, 0);
    strip->addTool(second, -3);
    EXPECT_EQ(strip->getPageCount(), 1);
    EXPECT_EQ(strip->getTool(1, 2), second);
}

}  // namespace
