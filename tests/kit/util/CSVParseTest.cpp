/*
 * Pins down the file format that CSVParse reads and what a lookup answers when the row or column
 * doesn't exist. Each case writes its text into a temporary folder, loads it by its full path and
 * reads cells by row number and column name. Row 0 is the header, so data starts at row 1 and
 * getRows counts the header too. Two further tests cover a file that can't be read and a path
 * found under the asset root.
 */
#include "kit/util/CSVParse.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "tests/support/kit/TempStorage.h"

namespace {

struct CellCheck {
    size_t row;
    std::string column;
    std::string value;
};

// The name must be a valid test name, because the suite uses it unchanged.
struct CsvCase {
    const char* name;
    std::string text;
    size_t rows;
    std::vector<CellCheck> cells;
};

// A carriage return ends a row but a bare line feed doesn't, so "a,b\nx,y\n" is a single header
// row with a column named "b\nx". An unquoted {0.5,0.5} splits at its comma and pushes the later
// cells one column to the right. One character after a closing quote is swallowed as the
// separator, so "q"xz reads as q and z.
const CsvCase kCases[] = {
    {"CrLfRows", "a,b\r\nx,y\r\n", 2, {{1, "a", "x"}, {1, "b", "y"}}},
    {"CrRows", "a,b\rx,y", 2, {{1, "a", "x"}, {1, "b", "y"}}},
    {"LastRowWithoutEnd", "a,b\r\nx,y", 2, {{1, "b", "y"}}},
    {"BareLineFeedIsOneRow", "a,b\nx,y\n", 1, {{0, "a", "a"}, {0, "b\nx", "b\nx"}, {1, "a", ""}}},
    {"EmptyRowsSkipped", "a,b\r\r\n\rx,y\r\n\r\n", 2, {{1, "a", "x"}}},
    {"QuotedCellHoldsCommas",
     "tag,dragPoint,sound\r\nstar,\"{0.5,0.25}\",s.mp3\r\n",
     2,
     {{1, "dragPoint", "{0.5,0.25}"}, {1, "sound", "s.mp3"}}},
    {"QuotedBraceList", "boneName\r\n\"{eye_l,eye_r}\"\r\n", 2, {{1, "boneName", "{eye_l,eye_r}"}}},
    {"UnquotedPointSplitsAndShifts",
     "dragPoint,responsePoint,sound\r\n{0.5,0.5},\"{1,1}\",s.mp3\r\n",
     2,
     {{1, "dragPoint", "{0.5"}, {1, "responsePoint", "0.5}"}, {1, "sound", "{1,1}"}}},
    {"ShortRowReadsEmpty", "a,b,c\r\nx\r\n", 2, {{1, "a", "x"}, {1, "b", ""}, {1, "c", ""}}},
    {"MissingColumnReadsEmpty", "a\r\nx\r\n", 2, {{1, "missing", ""}, {5, "a", ""}}},
    {"BlanksBelongToTheCell", "a, b\r\n1, 2\r\n", 2, {{1, " b", " 2"}, {1, "b", ""}}},
    {"CharacterAfterClosingQuoteSeparates", "a,b\r\n\"q\"xz\r\n", 2, {{1, "a", "q"}, {1, "b", "z"}}},
    {"EmptyQuotedCell", "a,b\r\n\"\",x\r\n", 2, {{1, "a", ""}, {1, "b", "x"}}},
    {"UnclosedQuoteRunsToRowEnd",
     "a,b\r\n\"p,q\r\nz,w\r\n",
     3,
     {{1, "a", "p,q"}, {1, "b", ""}, {2, "b", "w"}}},
    {"TrailingCommaGivesEmptyCell", "a,b,\r\n1,2,3\r\n", 2, {{1, "", "3"}, {1, "b", "2"}}},
    {"FirstColumnOfANameCaseSensitive", "a,A,a\r\n1,2,3\r\n", 2, {{1, "a", "1"}, {1, "A", "2"}}},
    {"EmptyFile", "", 0, {{0, "a", ""}}},
};

class CSVParseCases : public ::testing::TestWithParam<CsvCase> {
protected:
    kittest::TempStorage storage_;
};

TEST_P(CSVParseCases, ReadsCellsByTheFileFormat) {
    const CsvCase& c = GetParam();
    const std::string path = storage_.file("table.csv");
    // Binary mode keeps the row ends byte for byte. The stream is a temporary, so it is flushed
    // and closed at the end of this statement, before create reads the file.
    std::ofstream(path, std::ios::binary) << c.text;

    CSVParse* table = CSVParse::create(path);
    // Even an empty file must give a table, one with no rows; null is kept for files that can't be
    // read.
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getRows(), c.rows);
    for (const CellCheck& cell : c.cells) {
        EXPECT_EQ(table->getDatas(cell.row, cell.column), cell.value)
            << "row " << cell.row << ", column \"" << cell.column << "\"";
    }
}

INSTANTIATE_TEST_SUITE_P(FileFormat, CSVParseCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CSVParse, UnreadableFileIsNullWithALogLine) {
    eng::LogCapture log;
    EXPECT_EQ(CSVParse::create("/no/such/folder/table.csv"), nullptr);
    EXPECT_TRUE(log.contains("CSVParse: cannot load asset \"/no/such/folder/table.csv\""));
}

TEST(CSVParse, FindsTablesUnderTheAssetRoot) {
    eng::FileUtils& files = eng::FileUtils::getInstance();
    const std::string previousRoot = files.getAssetRoot();
    files.setAssetRoot(std::string(LUMARELLE_TEST_DATA_DIR) + "/kit");
    CSVParse* table = CSVParse::create("csv/tools.csv");
    // The root goes back before the assertions, because a failed ASSERT leaves the test at once.
    files.setAssetRoot(previousRoot);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->getRows(), 3u);
    EXPECT_EQ(table->getDatas(1, "defaultImg"), "content/tool/sponge.png");
    EXPECT_EQ(table->getDatas(2, "actionPoint"), "{0.5,0.1}");
    EXPECT_EQ(table->getDatas(2, "particle"), "");
}

}  // namespace
