/*
 * Starts programs without waiting for them and checks that bad commands are refused and that
 * arguments arrive unchanged. The second test copies a file with cp to a target whose name is full
 * of shell characters.
 */
#include "kit/device/DetachedProcess.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/support/kit/TempStorage.h"

namespace {

TEST(DetachedProcess, RefusesWhatIsNotAnExecutable) {
    EXPECT_FALSE(startDetachedProcess({}));
    EXPECT_FALSE(startDetachedProcess({"/no/such/program", "x"}));
    EXPECT_EQ(findProgramOnPath("no-such-program-anywhere"), "");
}

TEST(DetachedProcess, HandsEachArgumentOverUnchangedWithoutAShell) {
    kittest::TempStorage storage;
    const std::string copy = findProgramOnPath("cp");
    ASSERT_FALSE(copy.empty());
    const std::string source = storage.file("source.txt");
    std::ofstream(source) << "picture";
    // A shell would split this name at the semicolon and run both touch commands.
    const std::string target = storage.file("a b; touch pwned $(touch pwned2) 'q' \"r\".txt");

    // The program inherits the pipe's write end; the read end sees its end once the program has ended.
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const bool started = startDetachedProcess({copy, source, target});
    // Our own copy of the write end has to be closed first, or the read below would never see the
    // end of the pipe.
    close(ends[1]);
    char byte;
    while (read(ends[0], &byte, 1) > 0) {
    }
    close(ends[0]);

    // Checked after the pipe is closed, so a failure here leaves no descriptor open.
    ASSERT_TRUE(started);
    EXPECT_TRUE(std::filesystem::exists(target));
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_FALSE(std::filesystem::exists(storage.file("pwned2")));
}

}  // namespace
