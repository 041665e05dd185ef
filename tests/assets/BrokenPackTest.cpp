// Plays the frame's road from start-up to the map and back on copies of the built pack in which
// one file the road uses is removed, cut in half or replaced by random bytes. Every run must end
// cleanly at the script's end, with no sanitizer report, and with a log line naming the file.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kWorkers = 4;
constexpr auto kRunLimit = std::chrono::seconds(240);
// A quarter of the design's size on each axis: the same world coordinates, far fewer pixels to draw.
constexpr const char* kWindow = "160x240";

enum class Damage { REMOVED, TRUNCATED, GARBAGE };

const char* describe(Damage damage) {
    switch (damage) {
        case Damage::REMOVED:
            return "removed";
        case Damage::TRUNCATED:
            return "cut in half";
        case Damage::GARBAGE:
            return "replaced by random bytes";
    }
    return "";
}

struct RunResult {
    bool timedOut = false;
    int signal = 0;
    int exitCode = 0;
    std::string log;
};

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs the game with `arguments`, its output into `logFile`; killed when it outlives the limit.
RunResult runGame(const std::vector<std::string>& arguments, const fs::path& logFile) {
    std::vector<std::string> words{LUMARELLE_EXE};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    RunResult result;
    if (spawned != 0) {
        result.exitCode = -1;
        result.log = "could not start " + words[0];
        return result;
    }
    // Watching a separate process, not simulated time: poll until it ends or outlives the limit.
    const auto deadline = std::chrono::steady_clock::now() + kRunLimit;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            result.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    result.log = readFile(logFile);
    return result;
}

std::vector<std::string> gameArguments(const fs::path& pack, const fs::path& work) {
    return {"--headless",       "--mute",
            "--seed",           "1",
            "--window",         kWindow,
            "--assets",         pack.string(),
            "--data-dir",       (work / "data").string(),
            "--screenshot-dir", (work / "shots").string(),
            "--script",         ASSET_TEST_SCRIPT};
}

// The pack's files that a run of the script on the intact pack looks up and finds.
std::vector<std::string> filesTheRoadUses() {
    // One folder per test program: ctest runs the tests of this file side by side.
    const fs::path work = fs::path(ASSET_TEST_WORK_DIR) / ("intact-" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    std::vector<std::string> arguments = gameArguments(LUMARELLE_PACK_DIR, work);
    arguments.insert(arguments.end(), {"--used-assets", (work / "used.txt").string()});
    const RunResult run = runGame(arguments, work / "log.txt");
    EXPECT_EQ(run.exitCode, 0) << run.log;
    std::vector<std::string> files;
    std::istringstream list(readFile(work / "used.txt"));
    for (std::string line; std::getline(list, line);)
        if (!line.empty()) files.push_back(line);
    fs::remove_all(work);
    return files;
}

bool isReadByAParser(const std::string& path) {
    const std::string ext = fs::path(path).extension().string();
    for (const char* parsed : {".json", ".ExportJson", ".plist", ".csv", ".png", ".jpg", ".jpeg"})
        if (ext == parsed) return true;
    return false;
}

// A copy of the pack whose files are hard links to the built ones, except the damaged file.
void makeDamagedPack(const fs::path& pack, const std::string& file, Damage damage) {
    fs::remove_all(pack);
    fs::create_directories(pack.parent_path());
    std::error_code linkError;
    fs::copy(LUMARELLE_PACK_DIR, pack, fs::copy_options::recursive | fs::copy_options::create_hard_links,
             linkError);
    if (linkError) {
        fs::remove_all(pack);
        fs::copy(LUMARELLE_PACK_DIR, pack, fs::copy_options::recursive);
    }
    const fs::path target = pack / file;
    const std::string bytes = readFile(target);
    fs::remove(target);
    switch (damage) {
        case Damage::REMOVED:
            break;
        case Damage::TRUNCATED:
            writeFile(target, bytes.substr(0, bytes.size() / 2));
            break;
        case Damage::GARBAGE: {
            std::mt19937 random(static_cast<uint32_t>(std::hash<std::string>{}(file)));
            std::string noise(bytes.size(), '\0');
            for (char& c : noise) c = static_cast<char>(random() & 0xff);
            writeFile(target, noise);
            break;
        }
    }
}

bool mentions(const std::string& log, const std::string& file) {
    if (log.find(file) != std::string::npos) return true;
    // The code names pictures under content/ by the rest of their path.
    const std::string content = "content/";
    return file.starts_with(content) && log.find(file.substr(content.size())) != std::string::npos;
}

// What went wrong in one run; empty when it went as it should.
std::string faultsOf(const RunResult& run, const std::string& file) {
    std::string faults;
    if (run.timedOut) faults += " it hung;";
    if (run.signal != 0) faults += " it died of signal " + std::to_string(run.signal) + ";";
    if (!run.timedOut && run.signal == 0 && run.exitCode != 0)
        faults += " it exited with " + std::to_string(run.exitCode) + " (a failed step or an early end);";
    for (const char* report :
         {"AddressSanitizer", "LeakSanitizer", "UndefinedBehaviorSanitizer", "runtime error:"})
        if (run.log.find(report) != std::string::npos)
            faults += std::string(" a sanitizer report (") + report + ");";
    if (!mentions(run.log, file)) faults += " no log line names the file;";
    return faults;
}

// The last `count` lines of the log that differ from the line before them: the end of a run
// without the lines the map repeats every frame while it scrolls.
std::string lastLines(const std::string& log, size_t count) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        if (lines.empty() || lines.back() != line) lines.push_back(line);
    std::string tail;
    for (size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i)
        tail.append(lines[i]).append("\n");
    return tail;
}

class BrokenPackTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { usedFiles() = filesTheRoadUses(); }
    static std::vector<std::string>& usedFiles() {
        static std::vector<std::string> files;
        return files;
    }

    // Damages each file in turn, a few runs at once, and reports every run that went wrong.
    static void playWithEach(const std::vector<std::string>& files, Damage damage) {
        ASSERT_FALSE(files.empty());
        std::vector<std::string> faults(files.size());
        std::atomic<size_t> next{0};
        auto work = [&] {
            for (size_t i = next++; i < files.size(); i = next++) {
                const fs::path caseDir =
                    fs::path(ASSET_TEST_WORK_DIR) / (describeShort(damage) + std::to_string(i));
                fs::remove_all(caseDir);
                makeDamagedPack(caseDir / "pack", files[i], damage);
                const RunResult run = runGame(gameArguments(caseDir / "pack", caseDir), caseDir / "log.txt");
                faults[i] = faultsOf(run, files[i]);
                if (faults[i].empty()) {
                    fs::remove_all(caseDir);
                } else {
                    faults[i].append("\n").append(lastLines(run.log, 12));
                }
            }
        };
        std::vector<std::thread> workers;
        for (int w = 0; w < kWorkers; ++w) workers.emplace_back(work);
        for (std::thread& worker : workers) worker.join();
        for (size_t i = 0; i < files.size(); ++i)
            EXPECT_TRUE(faults[i].empty()) << files[i] << " " << describe(damage) << ":" << faults[i];
    }

    static std::string describeShort(Damage damage) {
        switch (damage) {
            case Damage::REMOVED:
                return "removed-";
            case Damage::TRUNCATED:
                return "truncated-";
            case Damage::GARBAGE:
                return "garbage-";
        }
        return "";
    }

    static std::vector<std::string> parsedFiles() {
        std::vector<std::string> parsed;
        std::copy_if(usedFiles().begin(), usedFiles().end(), std::back_inserter(parsed), isReadByAParser);
        return parsed;
    }
};

TEST_F(BrokenPackTest, TheIntactPackIsUsedFromEveryFolderOfTheFrame) {
    const std::vector<std::string>& files = usedFiles();
    for (const char* expected :
         {"studio/ui/home.json", "studio/ui/btn_common.json", "studio/ui/popup_ice.json",
          "studio/animation/curtain/curtain.ExportJson", "particle/map_snow.plist", "loading/left.png",
          "content/bg/home_bg.jpg", "sound/ui/magic.mp3"}) {
        EXPECT_NE(std::find(files.begin(), files.end(), expected), files.end()) << expected;
    }
}

TEST_F(BrokenPackTest, EachRemovedFileIsReportedAndTheRoadGoesOn) {
    playWithEach(usedFiles(), Damage::REMOVED);
}

TEST_F(BrokenPackTest, EachFileCutInHalfIsReportedAndTheRoadGoesOn) {
    playWithEach(parsedFiles(), Damage::TRUNCATED);
}

TEST_F(BrokenPackTest, EachFileOfRandomBytesIsReportedAndTheRoadGoesOn) {
    playWithEach(parsedFiles(), Damage::GARBAGE);
}

}  // namespace
