#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "Classes/mytool_effect/GameToolClasses.h"
#include "engine/base/FileUtils.h"
#include "kit/tools/RuntimeFactory.h"
#include "kit/tools/ToolTableReader.h"
#include "kit/util/CSVParse.h"
#include "tests/game/scene/SceneTestStage.h"

namespace gametest {

using Slot = std::pair<int, int>;

// A page-form tool table as the pack ships it, read the way its scene reads it, so that a test can
// check the slots the scene addresses and the classes and files every row names.
class PageTableTest : public ::testing::Test {
protected:
    explicit PageTableTest(const char* path) {
        registerGameToolClasses();
        table = ToolTableReader::openTable(path);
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

    // Every effect and logic a row names is registered (and none tilts its tool for good), and
    // every file it names is in the pack; `fileOf` turns a cell that names a folder into a file.
    void expectNamedClassesAndFilesExist(
        const std::function<std::string(const std::string& column, const std::string& cell)>& fileOf = {})
        const {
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
            for (const char* column : {"defaultImg", "selectImg", "useImg", "particle", "soundLoop",
                                       "soundClick", "targetPath", "brushPath"}) {
                std::string file = table->getDatas(row, column);
                if (fileOf && !file.empty()) file = fileOf(column, file);
                if (!file.empty()) {
                    EXPECT_FALSE(eng::FileUtils::getInstance().fullPathForFilename(file).empty()) << file;
                }
            }
        }
    }

    SceneTestStage env;
    const CSVParse* table = nullptr;
};

}  // namespace gametest
