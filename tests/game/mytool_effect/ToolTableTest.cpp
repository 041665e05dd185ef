/*
 * Loads a tool strip from a CSV table, drags one tool twice through a full use, and checks that an
 * effect name nobody registered is logged while the tool still comes to rest. The fixture
 * registers the game's classes after the base set-up. The captured log and the shared journal are
 * read once both drags are over.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Classes/mytool_effect/GameToolClasses.h"
#include "engine/base/Log.h"
#include "kit/tools/ToolTableReader.h"
#include "tests/support/kit/ToolFixture.h"

namespace {

class GameToolTableTest : public kittest::ToolStageTest {
protected:
    void SetUp() override {
        ToolStageTest::SetUp();
        registerGameToolClasses();
    }
};

// A misspelt after effect ("MyAfter_l") runs nothing but is told, and the tool still leaves use.
TEST_F(GameToolTableTest, AMisspeltEffectIsLoggedAndTheToolStillLeavesUse) {
    ToolPageControl* strip = ToolTableReader::loadPageTools("game/mytool_effect/typo.csv", 200, 20, nullptr);
    ASSERT_NE(strip, nullptr);
    content_->addChild(strip);
    stage_.step();
    Tool* tool = strip->getTool(1, 1);
    ASSERT_NE(tool, nullptr);
    const eng::Vec2 onTool = tool->convertToWorldSpace({30, 40});
    eng::LogCapture log;
    // The second use shows that the first left no lock and no active tool behind; each total of 2
    // below is one per use.
    for (int use = 0; use < 2; ++use) {
        stage_.touchDown(onTool);
        stage_.touchMove(onTool + eng::Vec2{0, 30});
        ASSERT_TRUE(manager_->isActiveToolInUse());
        EXPECT_EQ(tool->getNormalSprite()->isVisible(), false);  // the using effect ran
        stage_.touchUp(onTool + eng::Vec2{0, 30});
        EXPECT_EQ(manager_->getActiveTool(), nullptr);
        EXPECT_FALSE(tool->isActionLock());
        stage_.step();
    }
    EXPECT_EQ(log.count("没有找到名为MyAfter_l的效果"), 2u);
    const auto ends =
        std::count(kittest::toolJournal().begin(), kittest::toolJournal().end(), "callback:end");
    EXPECT_EQ(ends, 2);
}

}  // namespace
