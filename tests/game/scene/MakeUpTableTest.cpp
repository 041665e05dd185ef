#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "engine/base/FileUtils.h"
#include "tests/game/scene/PageTableTest.h"

namespace {

using gametest::Slot;

// The make-up's table as the pack ships it: the slots the scene addresses hold the tools it expects,
// every effect and logic it names is registered, and every file it names is in the pack.
class MakeUpTableTest : public gametest::PageTableTest {
protected:
    MakeUpTableTest() : PageTableTest("content/makeup/makeTool/MakeConfig.csv") {}
};

TEST_F(MakeUpTableTest, ElevenPagesHoldEveryToolTheSceneAddresses) {
    ASSERT_NE(table, nullptr);
    const auto found = slots();
    const std::map<int, int> leastPerPage = {{1, 1},  {2, 5},  {3, 5},  {4, 22}, {5, 11}, {6, 11},
                                             {7, 11}, {8, 20}, {9, 20}, {10, 1}, {11, 3}};
    for (const auto& [page, least] : leastPerPage) EXPECT_TRUE(found.count({page, least})) << "page " << page;
    EXPECT_FALSE(found.count({12, 1}));
    const struct {
        Slot slot;
        const char* column;
        const char* value;
    } fixed[] = {
        {{3, 3}, "targetPath", "eyeshadow"},
        {{3, 3}, "boneName", "eye_shadow_1"},
        {{3, 5}, "targetPath", "bling_eyeshadow"},
        {{3, 5}, "boneName", "eye_shadow_2"},
        {{4, 7}, "targetPath", ""},
        {{4, 13}, "targetPath", ""},
        {{4, 16}, "targetPath", "eyelash_1"},
        {{4, 22}, "targetPath", "eyelash_4"},
        {{4, 16}, "boneName", "eyelash_1"},
        {{5, 7}, "boneName", "blusher_1"},
        {{6, 11}, "boneName", "blusher_1"},
        {{7, 5}, "boneName", "rouge_1"},
        {{8, 6}, "boneName", "lip_gross_1"},
        {{9, 20}, "boneName", "lip_gross_1"},
        {{2, 3}, "boneName", "eyeliner_1"},
        {{11, 3}, "targetPath", ""},
        {{11, 3}, "logic", ""},
        {{1, 1}, "targetPath", "contact_lens"},
        {{11, 1}, "targetPath", "hair_style"},
        {{11, 2}, "targetPath", "headwear"},
        {{11, 4}, "targetPath", "earings"},
        {{11, 5}, "targetPath", "necklace"},
    };
    for (const auto& f : fixed) {
        EXPECT_EQ(cell(f.slot, f.column), f.value) << f.slot.first << "," << f.slot.second << " " << f.column;
    }
    // The brushes whose colour the scene changes are of the numbered kind; the grid tools have none.
    for (const Slot& slot : {Slot{3, 3}, Slot{3, 5}, Slot{4, 16}, Slot{4, 18}, Slot{4, 20}, Slot{4, 22}})
        EXPECT_EQ(cell(slot, "logic"), "Mylogic_10_1_eff") << slot.first << "," << slot.second;
    for (const Slot& slot : {Slot{1, 1}, Slot{11, 1}, Slot{11, 2}, Slot{11, 4}, Slot{11, 5}})
        EXPECT_EQ(cell(slot, "logic"), "") << slot.first << "," << slot.second;
}

TEST_F(MakeUpTableTest, EveryNamedClassIsRegisteredAndEveryFileIsInThePack) {
    // A folder target: the paint pictures of a numbered brush, or the icons of an item type.
    expectNamedClassesAndFilesExist([](const std::string& column, const std::string& file) {
        if (column != "targetPath" || file.find('.') != std::string::npos) return file;
        const std::string folder = "content/makeup/" + file;
        return eng::FileUtils::getInstance().isFileExist(folder + "/icon/1.png") ? folder + "/icon/1.png"
                                                                                 : folder + "/1.png";
    });
}

}  // namespace
