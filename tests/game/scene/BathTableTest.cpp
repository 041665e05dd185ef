#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "engine/base/FileUtils.h"
#include "tests/game/scene/PageTableTest.h"

namespace {

using gametest::Slot;

// The bath's table as the pack ships it: the slots the scene addresses hold the tools it expects,
// every effect and logic it names is registered, and every file it names is in the pack.
class BathTableTest : public gametest::PageTableTest {
protected:
    BathTableTest() : PageTableTest("content/bath/BathConfig.csv") {}
};

TEST_F(BathTableTest, FivePagesHoldEveryToolTheSceneAddresses) {
    ASSERT_NE(table, nullptr);
    const auto found = slots();
    const std::map<int, int> leastPerPage = {{1, 6}, {2, 4}, {3, 5}, {4, 2}, {5, 3}};
    for (const auto& [page, least] : leastPerPage) {
        EXPECT_TRUE(found.count({page, least})) << "page " << page;
    }
    EXPECT_FALSE(found.count({6, 1}));
    const struct {
        Slot slot;
        const char* column;
        const char* value;
    } fixed[] = {
        {{1, 2}, "logic", "MyLogic_6"},
        {{1, 4}, "clickEffect", "Click_Switch_1"},
        {{1, 5}, "clickEffect", "Click_Switch_1"},
        {{1, 6}, "clickEffect", "Click_Switch_1"},
        {{3, 1}, "logic", "MyLogic_1_ext"},
        {{3, 2}, "logic", "MyLogic_1_ext"},
        {{3, 3}, "logic", "MyLogic_1_ext"},
        {{3, 5}, "logic", "Logic_2_ext"},
        {{4, 2}, "logic", "Logic_2_ext"},
        {{5, 1}, "logic", "MyLogic_6"},
        {{5, 2}, "logic", "MyLogic_5"},
        {{3, 1}, "boneName", "bath_model_1"},
        {{1, 2}, "boneName", "spa_froze"},
        {{5, 2}, "boneName", "towel_on_hair1"},
    };
    for (const auto& f : fixed) {
        EXPECT_EQ(cell(f.slot, f.column), f.value) << f.slot.first << "," << f.slot.second << " " << f.column;
    }
}

TEST_F(BathTableTest, EveryNamedClassIsRegisteredAndEveryFileIsInThePack) {
    expectNamedClassesAndFilesExist();
}

}  // namespace
