/*
 * Checks how a CSV table becomes a strip of tools, from single cells up to finished pages. Cell
 * tests call the point and integer readers directly, row tests read a parsed table, and strip
 * tests load sample tables and look at the pages, positions and records that result. Bad input is
 * expected to give a zero, an empty string or an empty strip rather than a failure, so the
 * expected values spell out each fallback.
 */
#include "kit/tools/ToolTableReader.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "kit/util/CSVParse.h"
#include "tests/support/kit/ToolFixture.h"

namespace {

using kittest::ToolStageTest;

// Tools are numbered from 1 and getTool gives null past the last one, which ends the loop. A page
// that does not exist therefore gives an empty list.
std::vector<std::string> tagsOfPage(const ToolPageControl* strip, long page) {
    std::vector<std::string> tags;
    for (long i = 1; Tool* tool = strip->getTool(page, i); ++i) tags.push_back(tool->getToolTag());
    return tags;
}

class ToolTableReaderTest : public ToolStageTest {};

// The tags expected on each page: the first inner list is page 1 of the strip, whatever number the
// table gives that page.
struct PlacementCase {
    const char* table;
    std::vector<std::vector<std::string>> pages;
};

class PagePlacementTest : public ToolTableReaderTest, public ::testing::WithParamInterface<PlacementCase> {};

// Page numbers in the table act as labels: 1, 1, 3 gives two pages, with 3 as the second. With 1,
// 2, 1, 2 the rows a and c share the first page, and b and d the second. Tools keep the order of
// their rows within a page.
TEST_P(PagePlacementTest, PagesOpenInTheOrderTheirNumbersFirstAppear) {
    ToolPageControl* strip = ToolTableReader::loadPageTools(GetParam().table, 200, 20, nullptr);
    ASSERT_EQ(strip->getPageCount(), static_cast<long>(GetParam().pages.size()));
    for (size_t p = 0; p < GetParam().pages.size(); ++p) {
        EXPECT_EQ(tagsOfPage(strip, static_cast<long>(p) + 1), GetParam().pages[p]) << "page " << p + 1;
    }
    EXPECT_EQ(strip->getCurPageIndex(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, PagePlacementTest,
    ::testing::Values(PlacementCase{"kit/tools/pages_1_1_3.csv", {{"a", "b"}, {"c"}}},
                      PlacementCase{"kit/tools/pages_1_2_1_2.csv", {{"a", "c"}, {"b", "d"}}},
                      // pages 1, -2147483648 (the first page), 99999999999
                      PlacementCase{"kit/tools/pages_out_of_range.csv", {{"a", "b"}, {"c"}}}));

TEST_F(ToolTableReaderTest, ToolsSpreadOverThePageWidthOnTheBottomMargin) {
    ToolPageControl* strip = ToolTableReader::loadPageTools("kit/tools/pages_1_1_3.csv", 200, 20, nullptr);
    EXPECT_EQ(strip->getContentSize(), eng::Size(640, 200));
    struct Expected {
        long page, index;
        float x;
    };
    // Positions inside their page: two tools at 1/4 and 3/4 of 640, a lone one in the middle.
    for (const Expected& e : {Expected{1, 1, 160}, Expected{1, 2, 480}, Expected{2, 1, 320}}) {
        Tool* tool = strip->getTool(e.page, e.index);
        ASSERT_NE(tool, nullptr);
        // The anchor is at the middle of the bottom edge, so the position gives the centre of the
        // tool in x and its foot in y, here on the margin of 20.
        EXPECT_EQ(tool->getAnchorPoint(), eng::Vec2(0.5f, 0));
        EXPECT_EQ(tool->getPosition(), eng::Vec2(e.x, 20));
    }
    // One past the end and 0 both give null, for the page as well as for the tool, since both
    // counts start at 1.
    EXPECT_EQ(strip->getTool(1, 3), nullptr);
    EXPECT_EQ(strip->getTool(3, 1), nullptr);
    EXPECT_EQ(strip->getTool(0, 1), nullptr);
    EXPECT_EQ(strip->getTool(1, 0), nullptr);
}

// The logic is refreshed twice: first with an empty record when the tool is registered, then with
// the data of its row. A logic must therefore accept a null model and empty names on its first
// refresh.
TEST_F(ToolTableReaderTest, TheFirstRefreshSeesAnEmptyRecordAndTheSecondTheRow) {
    eng::Node* model = eng::Node::create();
    ToolPageControl* strip = ToolTableReader::loadPageTools("kit/tools/refresh.csv", 200, 20, model);
    Tool* tool = strip->getTool(1, 1);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->getToolTag(), "tag");
    auto* logic = journalLogic(tool);
    ASSERT_NE(logic, nullptr);
    ASSERT_EQ(logic->refreshes.size(), 2u);
    EXPECT_EQ(logic->refreshes[0].model, nullptr);
    EXPECT_EQ(logic->refreshes[0].boneName, "");
    EXPECT_EQ(logic->refreshes[0].targetPath, "");
    EXPECT_EQ(logic->refreshes[1].model, model);
    EXPECT_EQ(logic->refreshes[1].boneName, "arm");
    EXPECT_EQ(logic->refreshes[1].targetPath, "kit/tools/use.png");
    EXPECT_EQ(logic->refreshes[1].brushPath, "kit/tools/dot.png");
    EXPECT_EQ(tool->getToolBean()->boneName, "arm");
    EXPECT_EQ(tool->getDragPoint(), eng::Vec2(0.5f, 0.2f));
    EXPECT_EQ(tool->getActionPoint(), eng::Vec2(0.5f, 0.9f));
}

// The strip is not null even when the table cannot be read, so a caller can add it to the scene
// and will just show no tools.
TEST_F(ToolTableReaderTest, AnUnreadableTableGivesAnEmptyStrip) {
    ToolPageControl* strip = ToolTableReader::loadPageTools("kit/tools/no_such_table.csv", 200, 20, nullptr);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->getPageCount(), 0);
    EXPECT_EQ(strip->getTool(1, 1), nullptr);
}

// Without carriage returns the whole file counts as the header line. The result is an empty strip
// like that of a missing file, so the log line is what tells the two apart.
TEST_F(ToolTableReaderTest, ATableWithBareLineFeedsIsReportedAsHavingNoRows) {
    eng::LogCapture log;
    ToolPageControl* strip =
        ToolTableReader::loadPageTools("kit/tools/bare_line_feeds.csv", 200, 20, nullptr);
    EXPECT_EQ(strip->getPageCount(), 0);
    EXPECT_TRUE(log.contains("ToolTableReader: \"kit/tools/bare_line_feeds.csv\" has a header and no rows"));

    // Uses a new capture, because the first one already holds the message.
    eng::LogCapture quiet;
    ToolTableReader::loadPageTools("kit/tools/pages_1_1_3.csv", 200, 20, nullptr);
    EXPECT_FALSE(quiet.contains("has a header and no rows"));
}

// The comma inside an unquoted {0.5,0.5} splits it into the cells "{0.5" and "0.5}", and each
// later cell moves one column to the right. Neither half is a whole point, so both read as zero,
// and the action point ends up in the target path.
TEST_F(ToolTableReaderTest, AnUnquotedPointShiftsTheRestOfItsRowAndAShortRowReadsEmpty) {
    const CSVParse* table = CSVParse::create("kit/tools/odd_rows.csv");
    ASSERT_NE(table, nullptr);
    const ToolTableRow plain = ToolTableReader::readRow(*table, 1);
    EXPECT_EQ(plain.dragPoint, eng::Vec2::ZERO);
    EXPECT_EQ(plain.responsePoint, eng::Vec2::ZERO);      // holds "0.5}"
    EXPECT_EQ(plain.actionPoint, eng::Vec2(0.5f, 0.5f));  // the response point's cell
    EXPECT_EQ(plain.targetPath, "{0.5,0.5}");             // the action point's cell
    EXPECT_EQ(plain.brushPath, "target.png");

    // Cells beyond the end of the row read as empty text, and a point read from one is zero.
    const ToolTableRow shortRow = ToolTableReader::readRow(*table, 2);
    EXPECT_EQ(shortRow.page, 1);
    EXPECT_EQ(shortRow.logic, "");
    EXPECT_EQ(shortRow.particle, "");
    EXPECT_EQ(shortRow.soundLoop, "");
    EXPECT_EQ(shortRow.actionPoint, eng::Vec2::ZERO);
}

// A point needs both braces and exactly two plain decimal numbers, with nothing after the closing
// brace; otherwise the whole point is zero, not just the bad half. Spaces, signs and exponents are
// accepted. Words such as nan and inf, hexadecimal, and values too large for a float are refused:
// 1e39 is above the float limit of about 3.4e38.
TEST(ToolTableCells, Points) {
    struct Case {
        const char* text;
        eng::Vec2 point;
    };
    for (const Case& c :
         {Case{"{0.5,0.25}", {0.5f, 0.25f}}, Case{"{-1.5, 2}", {-1.5f, 2}}, Case{"{3,4 }", {3, 4}},
          Case{"0.5,0.5", {}}, Case{"{0.5", {}}, Case{"{a,b}", {}}, Case{"{1,2,3}", {}}, Case{"{1,2}x", {}},
          Case{"{,}", {}}, Case{"", {}}, Case{"{1e-1, 2E1}", {0.1f, 20}}, Case{"{.5,5.}", {0.5f, 5}},
          Case{"{nan,inf}", {}}, Case{"{1,inf}", {}}, Case{"{infinity,1}", {}}, Case{"{-nan,1}", {}},
          Case{"{0x10,1}", {}}, Case{"{1e99,1}", {}}, Case{"{1,-1e39}", {}}}) {
        EXPECT_EQ(ToolTableReader::readPoint(c.text), c.point) << c.text;
    }
}

// Reading skips leading spaces, takes a sign and stops at the first character that is not a digit,
// so "7x" is 7 and "x7" is 0. Values beyond the int range stick at its nearest end instead of
// wrapping: 2147483648 becomes INT_MAX.
TEST(ToolTableCells, Integers) {
    struct Case {
        const char* text;
        int value;
    };
    for (const Case& c :
         {Case{"3", 3}, Case{"  12", 12}, Case{"-2", -2}, Case{"+4", 4}, Case{"7x", 7}, Case{"x7", 0},
          Case{"", 0}, Case{"2147483647", INT_MAX}, Case{"2147483648", INT_MAX}, Case{"99999999999", INT_MAX},
          Case{"-2147483648", INT_MIN}, Case{"-2147483649", INT_MIN},
          Case{"-99999999999999999999999", INT_MIN}}) {
        EXPECT_EQ(ToolTableReader::readInteger(c.text), c.value) << c.text;
    }
}

TEST_F(ToolTableReaderTest, TheLevelRecordCarriesTheChangeBoneList) {
    ToolTableRow row;
    row.boneName = "glass";
    row.animationName = "ani_1";
    row.changeBoneName = "{a,b}";
    // Both paths are filled in so that the empty values expected below prove that the level record
    // leaves them out.
    row.targetPath = "ignored.png";
    row.brushPath = "ignored.png";
    eng::Node* model = eng::Node::create();
    const MixToolBean bean = ToolTableReader::levelToolBean(row, model);
    EXPECT_EQ(bean.model, model);
    EXPECT_EQ(bean.animationName, "ani_1");
    EXPECT_EQ(bean.changeBoneName, "{a,b}");
    EXPECT_EQ(bean.targetPath, "");
    EXPECT_EQ(bean.brushPath, "");

    Tool* tool = ToolTableReader::createTool(row);
    tool->setLogicData(bean);
    // The cast succeeds only if the tool has kept the record in its derived type. A copy cut down
    // to the base would lose the change bone list and give null here.
    const auto* kept = dynamic_cast<const MixToolBean*>(tool->getToolBean());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->changeBoneName, "{a,b}");
}

}  // namespace
