/*
 * Passes argument lists straight to parseHostOptions and inspects the ParsedOptions it returns. A
 * good list gives ok() and a filled HostOptions, while a bad one gives an error text that names
 * the option. The tests cover one command line that sets nearly everything, the values left by an
 * empty one, and a table of rejected ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/HostOptions.h"

namespace host {
namespace {

// Options that take a value consume the next argument, while flags such as --mute stand alone, so
// the two kinds are mixed here to show that neither swallows its neighbour.
TEST(HostOptionsTest, ReadsEveryOption) {
    const ParsedOptions parsed = parseHostOptions({"--script",
                                                   "a.script",
                                                   "--screenshot-dir",
                                                   "shots",
                                                   "--seed",
                                                   "4294967295",
                                                   "--data-dir",
                                                   "data",
                                                   "--assets",
                                                   "pack",
                                                   "--used-assets",
                                                   "used.txt",
                                                   "--window",
                                                   "800x600",
                                                   "--mute",
                                                   "--headless",
                                                   "--frames",
                                                   "90",
                                                   "--monkey",
                                                   "20",
                                                   "--fail-on-missing-asset",
                                                   "--refuse-permissions",
                                                   "--bench"});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const HostOptions& o = parsed.options;
    EXPECT_EQ(o.scriptFile, "a.script");
    EXPECT_EQ(o.screenshotDir, "shots");
    // 4294967295 is the largest 32-bit unsigned value, so a parser going through a signed int
    // would fail here.
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.dataDir, "data");
    EXPECT_EQ(o.assetDir, "pack");
    EXPECT_EQ(o.usedAssetsFile, "used.txt");
    EXPECT_EQ(o.windowSize.width, 800);
    EXPECT_EQ(o.windowSize.height, 600);
    EXPECT_TRUE(o.mute && o.headless && o.failOnMissingAsset && o.refusePermissions && o.bench);
    EXPECT_EQ(o.frames, 90);
    EXPECT_EQ(o.monkeyEvents, 20);
    // --seconds is left out of the list because it cannot be combined with --frames, so its field
    // must stay unset.
    EXPECT_FALSE(o.seconds);
}

TEST(HostOptionsTest, DefaultsAreAPlainWindowedRun) {
    const ParsedOptions parsed = parseHostOptions({});
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(parsed.options.windowSize.width, 640);
    EXPECT_EQ(parsed.options.windowSize.height, 960);
    EXPECT_FALSE(parsed.options.headless);
    // Seed and frames are tested for presence rather than for a number: unset is a state of its
    // own here, whereas monkeyEvents uses 0 for none.
    EXPECT_FALSE(parsed.options.seed);
    EXPECT_FALSE(parsed.options.frames);
    EXPECT_EQ(parsed.options.monkeyEvents, 0);
    EXPECT_DOUBLE_EQ(*parseHostOptions({"--seconds", "2.5"}).options.seconds, 2.5);
}

TEST(HostOptionsTest, BadCommandLinesAreRejectedWithAReason) {
    struct Case {
        std::vector<std::string> arguments;
        // A fragment that must occur somewhere in the error, so a row can check just the option
        // and the quoted value, or the whole expected range.
        std::string message;
    };
    // Several rows sit just outside a limit: 4294967296 is one more than the largest accepted
    // seed, and 0 is one below the smallest frame count. 2147483647 would fit an int but exceeds
    // the 1000000 cap on monkey events. The last row has two options that are valid alone and fail
    // only together.
    const Case cases[] = {
        {{"--fly"}, "unknown option '--fly'"},
        {{"--script"}, "--script needs a file"},
        {{"--used-assets"}, "--used-assets needs a file"},
        {{"--window", "640"}, "--window '640': expected WIDTHxHEIGHT"},
        {{"--window", "0x960"}, "--window '0x960'"},
        {{"--window", "99999x10"}, "--window '99999x10': expected WIDTHxHEIGHT, each from 1 to 16384"},
        {{"--seed", "-1"}, "--seed '-1'"},
        {{"--seed", "4294967296"}, "--seed '4294967296'"},
        {{"--frames", "0"}, "--frames '0'"},
        {{"--seconds", "0"}, "--seconds '0'"},
        {{"--seconds", "1e30"}, "--seconds '1e30': expected a number of seconds > 0 and <= 1000000"},
        {{"--monkey", "2147483647"}, "--monkey '2147483647': expected a whole number from 1 to 1000000"},
        {{"--monkey", "many"}, "--monkey 'many'"},
        {{"--frames", "10", "--seconds", "1"}, "not both"},
    };
    for (const Case& c : cases) {
        const ParsedOptions parsed = parseHostOptions(c.arguments);
        EXPECT_FALSE(parsed.ok()) << c.message;
        EXPECT_NE(parsed.error.find(c.message), std::string::npos) << parsed.error;
    }
}

}  // namespace
}  // namespace host
