/*
 * Checks the spa tool table against what the scene asks of it. The base fixture is given the
 * table's path, and the tests read it through slots(), which gives the filled page and slot pairs,
 * and cell(), which gives one column of one slot.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "engine/base/FileUtils.h"
#include "tests/game/scene/PageTableTest.h"

namespace {

using gametest::Slot;

// The spa's table as the pack ships it: the slots the scene addresses hold the tools it expects,
// every effect and logic it names is registered, and every file it names is in the pack.
class SpaTableTest : public gametest::PageTableTest {
protected:
    SpaTableTest() : PageTableTest("content/spa/tool/SpaConfig.csv") {}
};

TEST_F(SpaTableTest, SevenPagesHoldEveryToolTheSceneAddresses) {
    ASSERT_NE(table, nullptr);
    const auto found = slots();
    // Page number to a slot number that must be filled on it. Only that slot is looked up, so {1,
    // 5} asks for slot 5 of page 1 and says nothing about slot 4.
    const std::map<int, int> leastPerPage = {{1, 5}, {2, 2}, {3, 1}, {4, 2}, {5, 3}, {6, 2}, {7, 3}};
    for (const auto& [page, least] : leastPerPage) {
        EXPECT_TRUE(found.count({page, least})) << "page " << page;
    }
    // Page 7 is the last one: a first slot on page 8 would mean a page the list above does not
    // cover.
    EXPECT_FALSE(found.count({8, 1}));
    const struct {
        Slot slot;
        const char* column;
        const char* value;
    } fixed[] = {
        {{1, 1}, "logic", "Logic_5_ext"}, {{1, 2}, "logic", "Logic_5_ext"},
        {{1, 3}, "logic", "Logic_5_ext"}, {{1, 5}, "logic", "Logic_2_ext"},
        {{3, 1}, "logic", "MyLogic_2"},   {{3, 1}, "boneName", "{acne_,pus_}"},
        {{6, 2}, "boneName", "fur_"},     {{6, 2}, "useImg", "content/spa/tool/tweezers_u1.png"},
        {{7, 1}, "boneName", "cream"},    {{7, 3}, "defaultEffect", "DefaultNext_1"},
    };
    for (const auto& f : fixed) {
        EXPECT_EQ(cell(f.slot, f.column), f.value) << f.slot.first << "," << f.slot.second << " " << f.column;
    }
    // The three eye masks of page 5 share one set of effects, logic and bones, so a change to one
    // row has to be made in all three.
    for (int mask = 1; mask <= 3; ++mask) {
        SCOPED_TRACE(mask);
        EXPECT_EQ(cell({5, mask}, "defaultEffect"), "DefaultEyeMask_1");
        EXPECT_EQ(cell({5, mask}, "usingEffect"), "UsingEyeMask_1");
        EXPECT_EQ(cell({5, mask}, "afterEffect"), "AfterEyeMask_1");
        EXPECT_EQ(cell({5, mask}, "clickEffect"), "none");
        EXPECT_EQ(cell({5, mask}, "logic"), "LogicEyeMask_1");
        EXPECT_EQ(cell({5, mask}, "boneName"), "{eye_mask_1,eye_mask_2}");
    }
}

TEST_F(SpaTableTest, EveryNamedClassIsRegisteredAndEveryFileIsInThePack) {
    expectNamedClassesAndFilesExist();
}

}  // namespace
