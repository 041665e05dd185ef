// Every input that once broke a reader under fuzzing (kept under tests/data/fuzz/<target>/) is fed
// to its target again: none may crash, hang or, in the sanitizer build, report.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/FuzzTarget.h"

namespace {

namespace fs = std::filesystem;

const fs::path kKeptInputs = fs::path(LUMARELLE_TEST_DATA_DIR) / "fuzz";

std::vector<uint8_t> bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FuzzReplay, EveryKeptInputFolderNamesATarget) {
    for (const auto& entry : fs::directory_iterator(kKeptInputs)) {
        if (!entry.is_directory()) continue;
        EXPECT_TRUE(fuzz::targets().count(entry.path().filename().string()))
            << entry.path() << " names no fuzz target";
    }
}

TEST(FuzzReplay, KeptInputsRunCleanly) {
    int replayed = 0;
    for (const auto& [name, target] : fuzz::targets()) {
        const fs::path folder = kKeptInputs / name;
        if (!fs::is_directory(folder)) continue;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (!entry.is_regular_file()) continue;
            SCOPED_TRACE(entry.path().string());
            const std::vector<uint8_t> bytes = bytesOf(entry.path());
            target(bytes.data(), bytes.size());
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 0);
}

}  // namespace
