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

// The bath's table as the pack ships it: the slots the scene addresses hold the tools it expects,
// every effect and logic it names is registered, and every file it names is in the pack.
class BathTableTest : public ::testing::Test {
protected:
    BathTableTest() {
        registerGameToolClasses();
        table = ToolTableReader::openTable("content/bath/BathConfig.csv");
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
