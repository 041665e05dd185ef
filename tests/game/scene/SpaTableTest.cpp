#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "Classes/mytool_effect/GameToolClasses.h"
#include "engine/base/FileUtils.h"
#include "kit/tools/RuntimeFactory.h"
#include "kit/tools/ToolTableReader.h"
#include "kit/util/CSVParse.h"
#include "tests/game/scene/SceneTestStage.h"

namespace {

using Slot = std::pair<int, int>;

// The spa's table as the pack ships it: the slots the scene addresses hold the tools it expects,
// every effect and logic it names is registered, and every file it names is in the pack.
class SpaTableTest : public ::testing::Test {
protected:
    SpaTableTest() {
        registerGameToolClasses();
        table = ToolTableReader::openTable("content/spa/tool/SpaConfig.csv");
    }

    // Row of each (page, index), as the strip numbers its tools.
    std::map<Slot, size_t> slots() const {
        std::map<Slot, size_t> found;
        std::map<int, int> perPage;
        for (size_t row = 1; row < table->getRows(); ++row) {
            const int page = ToolTableReader::readInteger(table->getDatas(row, "page"));
            found[{page, ++perPage[page]}] = row;
        }
        return found;
    }
    const std::string& cell(const Slot& slot, const char* column) const {
        return table->getDatas(slots().at(slot), column);
    }

    gametest::SceneTestStage env;
    const CSVParse* table = nullptr;
};

TEST_F(SpaTableTest, SevenPagesHoldEveryToolTheSceneAddresses) {
    ASSERT_NE(table, nullptr);
    const auto found = slots();
    const std::map<int, int> leastPerPage = {{1, 5}, {2, 2}, {3, 1}, {4, 2}, {5, 3}, {6, 2}, {7, 3}};
    for (const auto& [page, least] : leastPerPage) {
        EXPECT_TRUE(found.count({page, least})) << "page " << page;
    }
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
    ASSERT_NE(table, nullptr);
    for (size_t row = 1; row < table->getRows(); ++row) {
        SCOPED_TRACE(row);
        for (const char* column :
             {"defaultEffect", "beforeEffect", "usingEffect", "afterEffect", "clickEffect"}) {
            const std::string& name = table->getDatas(row, column);
            EXPECT_NE(name, "UsingShadow_3_ext");
            if (name != "none") {
                EXPECT_NE(RuntimeFactory::getInstance()->getRuntimeByName(name), nullptr) << name;
            }
        }
        const std::string& logic = table->getDatas(row, "logic");
        if (!logic.empty()) {
            EXPECT_NE(RuntimeFactory::getInstance()->getRuntimeByName(logic), nullptr) << logic;
        }
        for (const char* column : {"defaultImg", "selectImg", "useImg", "particle", "soundLoop", "soundClick",
                                   "targetPath", "brushPath"}) {
            const std::string& file = table->getDatas(row, column);
            if (!file.empty()) {
                EXPECT_FALSE(eng::FileUtils::getInstance().fullPathForFilename(file).empty()) << file;
            }
        }
    }
}

}  // namespace
