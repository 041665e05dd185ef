/*
 * Feeds known frame times to a FrameBench under two scene names, then searches the printed table
 * for the order and exact column layout of its rows.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "host/FrameBench.h"

namespace host {
namespace {

TEST(FrameBenchTest, TableHasOneRowPerSceneInTheOrderFirstSeen) {
    FrameBench bench;
    for (double ms : {4.0, 1.0, 3.0}) bench.record("MapScene", ms);
    for (double ms : {2.0, 6.0}) bench.record("HomeScene", ms);
    // This late sample must join the existing MapScene row: sorted, its times are 1, 2, 3, 4, so
    // the median is (2 + 3) / 2 = 2.5.
    bench.record("MapScene", 2.0);
    std::ostringstream out;
    bench.printTable(out);
    const std::string table = out.str();
    const size_t map = table.find("MapScene");
    const size_t home = table.find("HomeScene");
    ASSERT_NE(map, std::string::npos);
    ASSERT_NE(home, std::string::npos);
    EXPECT_LT(map, home);
    // Frames, median, 90th percentile and worst.
    EXPECT_NE(table.find("MapScene                            4      2.500      4.000      4.000"),
              std::string::npos)
        << table;
    EXPECT_NE(table.find("HomeScene                           2      4.000      6.000      6.000"),
              std::string::npos)
        << table;
}

}  // namespace
}  // namespace host
