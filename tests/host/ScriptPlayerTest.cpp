/*
 * Plays parsed input scripts against a fake target and compares the recorded calls and failure
 * texts with what the script should cause. A test builds a player with playerFor(), then either
 * lets play() call prepareFrame until it returns false or calls it a set number of times to stop
 * mid-script. The target supplies the answers that expectations ask for, so no stage or game is
 * needed. Failure texts start with the script name and the line number of the step that failed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/InputScript.h"
#include "host/ScriptPlayer.h"

namespace host {
namespace {

constexpr double kStep = 1.0 / 60.0;

// Records what the script does, each call tagged with the frame it came before.
class RecordingTarget : public ScriptTarget {
public:
    void touchDown(const eng::Vec2& p) override { record("down", p); }
    void touchMove(const eng::Vec2& p) override { record("move", p); }
    void touchUp(const eng::Vec2& p) override { record("up", p); }
    void pressBack() override { calls.push_back(std::to_string(frame) + " back"); }
    bool saveScreenshot(const std::string& file) override {
        calls.push_back(std::to_string(frame) + " shot " + file);
        return screenshotsWork;
    }
    std::string runningSceneName() const override { return scene; }
    int dialogsOnStage() const override { return dialogs; }
    bool isNodeShown(const std::string& name) const override { return name == shownNode; }

    // Coordinates are cut to whole numbers to keep the expected strings short, so the scripts here
    // use points that come out whole.
    void record(const std::string& what, const eng::Vec2& p) {
        calls.push_back(std::to_string(frame) + " " + what + " " + std::to_string(static_cast<int>(p.x)) +
                        "," + std::to_string(static_cast<int>(p.y)));
    }

    // play() raises this after prepareFrame returns true, so a call made during the first
    // prepareFrame is tagged 0. Tests that call prepareFrame themselves leave it at 0.
    int frame = 0;
    std::vector<std::string> calls;
    std::string scene = "HomeScene";
    int dialogs = 0;
    // The one node name that counts as shown; other names are reported as hidden.
    std::string shownNode;
    // Set to false to make a screenshot fail; the call is still recorded.
    bool screenshotsWork = true;
};

// Plays the whole script, one "frame" per true from prepareFrame; returns the frames run.
int play(ScriptPlayer& player, RecordingTarget& target) {
    while (player.prepareFrame(target)) ++target.frame;
    return target.frame;
}

// Uses EXPECT, not ASSERT, because a fatal assertion can't be used in a function that returns a
// value. A script that does not parse is thus reported, and the test goes on.
ScriptPlayer playerFor(const std::string& text) {
    const ParsedScript script = parseInputScript(text, "t.script");
    EXPECT_TRUE(script.ok()) << script.error;
    return ScriptPlayer(script.steps, kStep, "t.script");
}

TEST(ScriptPlayerTest, StepsRunBetweenFramesAndTimedStepsTakeTheirFrames) {
    ScriptPlayer player = playerFor(
        "screenshot first.png\n"
        "wait 1\n"
        "tap 10 20\n"
        "press 1 1\n"
        "move 2 2\n"
        "release 3 3\n"
        "back\n"
        "frames 2\n"
        "drag 0 0 30 60 0.05\n"
        "screenshot last.png\n");
    RecordingTarget target;
    // The wait takes 60 frames, the tap 2 (down, then up), "frames 2" takes 2, and the drag 4: one
    // for the touch down and three for the moves. Press, move, release, back and screenshots take
    // none, which is why four calls share frame 62.
    EXPECT_EQ(play(player, target), 60 + 2 + 2 + 4);
    EXPECT_TRUE(player.finished());
    EXPECT_FALSE(player.failed());
    // A one-second wait is exactly 60 frames; a 0.05 s drag moves over three frames.
    // clang-format off
    const std::vector<std::string> expected = {
        "0 shot first.png",
        "60 down 10,20", "61 up 10,20",
        "62 down 1,1", "62 move 2,2", "62 up 3,3", "62 back",
        "64 down 0,0", "65 move 10,20", "66 move 20,40", "67 move 30,60", "67 up 30,60",
        "68 shot last.png",
    };
    // clang-format on
    EXPECT_EQ(target.calls, expected);
}

TEST(ScriptPlayerTest, ZeroLengthStepsStillMoveTheTouch) {
    ScriptPlayer player = playerFor("wait 0\nframes 0\ndrag 0 0 8 8 0\n");
    RecordingTarget target;
    // The two zero-length waits add no frame. The drag still needs one frame after the touch down
    // and one after the move and release, so the game sees the touch in both places.
    EXPECT_EQ(play(player, target), 2);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"0 down 0,0", "1 move 8,8", "1 up 8,8"}));
}

TEST(ScriptPlayerTest, ExpectationThatDoesNotHoldStopsTheScript) {
    ScriptPlayer player = playerFor("expect-scene HomeScene\nframes 1\nexpect-scene MapScene\ntap 1 1\n");
    RecordingTarget target;
    EXPECT_EQ(play(player, target), 1);
    EXPECT_TRUE(player.failed());
    EXPECT_FALSE(player.finished());
    EXPECT_EQ(player.failure(), "t.script:3: expected scene MapScene, but HomeScene is running");
    EXPECT_TRUE(target.calls.empty());
    // A failed script stays stopped: asking again gives no further frame.
    EXPECT_FALSE(player.prepareFrame(target));
}

TEST(ScriptPlayerTest, ExpectationWithoutARunningSceneNamesNoScene) {
    ScriptPlayer player = playerFor("expect-scene HomeScene\n");
    RecordingTarget target;
    target.scene = "";
    play(player, target);
    EXPECT_EQ(player.failure(), "t.script:1: expected scene HomeScene, but no scene is running");
}

TEST(ScriptPlayerTest, ScreenshotThatCannotBeWrittenFailsTheScript) {
    ScriptPlayer player = playerFor("frames 1\nscreenshot x.png\nframes 5\n");
    RecordingTarget target;
    target.screenshotsWork = false;
    // One frame runs before the screenshot fails; the five frames after it are not played.
    EXPECT_EQ(play(player, target), 1);
    EXPECT_EQ(player.failure(), "t.script:2: cannot write screenshot x.png");
}

TEST(ScriptPlayerTest, DialogAndShownExpectations) {
    // One expectation with the state it meets. The node shown is "molly" in every case, so "eva"
    // stands for a hidden one.
    struct Case {
        const char* step;
        int dialogs;
        const char* failure;  // "" when the expectation holds
    };
    const Case cases[] = {
        {"expect-dialog", 1, ""},
        {"expect-dialog", 0, "t.script:1: expected one dialog, but the stage holds 0"},
        {"expect-dialog", 2, "t.script:1: expected one dialog, but the stage holds 2"},
        {"expect-no-dialog", 0, ""},
        {"expect-no-dialog", 1, "t.script:1: expected no dialog, but the stage holds 1"},
        {"expect-shown molly", 0, ""},
        {"expect-shown eva", 0, "t.script:1: eva is not shown"},
        {"expect-hidden eva", 0, ""},
        {"expect-hidden molly", 0, "t.script:1: molly is shown"},
    };
    for (const Case& c : cases) {
        // A new player and target per case keep one failure from carrying over into the next.
        ScriptPlayer player = playerFor(std::string(c.step) + "\nframes 1\n");
        RecordingTarget target;
        target.dialogs = c.dialogs;
        target.shownNode = "molly";
        play(player, target);
        EXPECT_EQ(player.failure(), c.failure) << c.step << " with " << c.dialogs << " dialogs";
    }
}

TEST(ScriptPlayerTest, AnEndTheScriptExpectsIsAccepted) {
    ScriptPlayer player = playerFor("tap 1 1\nwait 1\nexpect-end\n");
    RecordingTarget target;
    for (int frame = 0; frame < 30; ++frame) ASSERT_TRUE(player.prepareFrame(target));
    // The game ends halfway through the wait.
    EXPECT_TRUE(player.acceptEnd());
    // Accepting the end skips the rest of the wait and leaves the player on the expect-end line.
    EXPECT_TRUE(player.finished());
    EXPECT_FALSE(player.failed());
    EXPECT_EQ(player.currentLine(), 3);
}

TEST(ScriptPlayerTest, AnEndBeforeTheScriptsLastLineFailsAtTheStepPlaying) {
    ScriptPlayer player = playerFor("wait 1\nback\nwait 1\nexpect-scene HomeScene\n");
    RecordingTarget target;
    for (int frame = 0; frame < 70; ++frame) ASSERT_TRUE(player.prepareFrame(target));
    EXPECT_FALSE(player.acceptEnd());
    EXPECT_TRUE(player.failed());
    EXPECT_EQ(player.failure(), "t.script:3: the game ended before the end of the script");
}

TEST(ScriptPlayerTest, AnExpectedEndThatDoesNotComeFails) {
    ScriptPlayer player = playerFor("frames 2\nexpect-end\n");
    RecordingTarget target;
    // The script reaches expect-end by itself after two frames. Since the game is still running
    // then, the expectation fails.
    EXPECT_EQ(play(player, target), 2);
    EXPECT_EQ(player.failure(), "t.script:2: expected the game to have ended, but HomeScene is running");
}

}  // namespace
}  // namespace host
