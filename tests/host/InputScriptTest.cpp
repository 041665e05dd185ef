/*
 * Runs script text through parseInputScript and checks the steps or the error that come back.
 * Parsing is all or nothing: a script yields its full list of steps, or an error starting with the
 * script name and line number and no steps. Coordinates may carry an anchor letter, which parsing
 * accepts and placeOnScreen later resolves by rewriting the steps for a given design size and
 * visible size.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/InputScript.h"

namespace host {
namespace {

TEST(InputScriptTest, ReadsEveryStepAndSkipsCommentsAndBlankLines) {
    const ParsedScript script = parseInputScript(
        "# opening\n"
        "\n"
        "wait 1.5\n"
        "frames 3   # settle\n"
        "tap 320 480\n"
        "press 1 2\n"
        "move 3 4\n"
        "release -5 6.5\n"
        "drag 10 20 30 40 0.25\n"
        "back\n"
        "screenshot shots/home.png\n"
        "expect-scene HomeScene\n",
        "run.script");
    ASSERT_TRUE(script.ok()) << script.error;
    // Twelve lines less one comment and one blank leave ten steps. The assertion stops the test on
    // a mismatch, before the indexing below could run past the end.
    ASSERT_EQ(script.steps.size(), 10u);
    EXPECT_EQ(script.steps[0].kind, StepKind::WAIT);
    EXPECT_DOUBLE_EQ(script.steps[0].seconds, 1.5);
    EXPECT_EQ(script.steps[0].line, 3);
    EXPECT_EQ(script.steps[1].frames, 3);
    EXPECT_EQ(script.steps[2].kind, StepKind::TAP);
    EXPECT_EQ(script.steps[2].point.x, 320);
    EXPECT_EQ(script.steps[2].point.y, 480);
    // Negative coordinates are accepted for points, unlike durations and frame counts, which must
    // be >= 0.
    EXPECT_EQ(script.steps[5].point.x, -5);
    const ScriptStep& drag = script.steps[6];
    EXPECT_EQ(drag.kind, StepKind::DRAG);
    EXPECT_EQ(drag.point.x, 10);
    EXPECT_EQ(drag.point.y, 20);
    EXPECT_EQ(drag.end.x, 30);
    EXPECT_EQ(drag.end.y, 40);
    EXPECT_DOUBLE_EQ(drag.seconds, 0.25);
    EXPECT_EQ(script.steps[7].kind, StepKind::BACK);
    EXPECT_EQ(script.steps[8].text, "shots/home.png");
    EXPECT_EQ(script.steps[9].kind, StepKind::EXPECT_SCENE);
    EXPECT_EQ(script.steps[9].text, "HomeScene");
    EXPECT_EQ(script.steps[9].line, 12);
}

TEST(InputScriptTest, MalformedLineIsReportedWithItsLineNumber) {
    struct Case {
        std::string line;
        std::string message;
    };
    // A trailing t or r is an anchor only on the matching axis: '1t' is refused as an x and '2r'
    // as a y. Screenshot names are refused when they climb out of the folder, even after a
    // harmless first part as in shots/../../x.png.
    const Case cases[] = {
        {"jump 1 2", "unknown step 'jump'"},
        {"tap 1", "expected: tap <x> <y>"},
        {"back now", "expected: back"},
        {"tap one 2", "'one' is not a number (tap <x> <y>)"},
        {"tap 1 inf", "'inf' is not a number"},
        {"wait -1", "'-1' is not a number of seconds >= 0"},
        {"frames 2.5", "'2.5' is not a whole number of frames >= 0"},
        {"drag 0 0 1 1 x", "'x' is not a number of seconds"},
        {"screenshot home.jpg", "'home.jpg' is not a .png file name"},
        {"wait 1e300", "'1e300' is not a number of seconds >= 0 and <= 86400"},
        {"drag 0 0 100 100 1000000", "'1000000' is not a number of seconds >= 0 and <= 86400"},
        {"screenshot ../../x.png", "'../../x.png' is not a file name inside the screenshot folder"},
        {"screenshot shots/../../x.png", "is not a file name inside the screenshot folder"},
        {"screenshot /tmp/x.png", "'/tmp/x.png' is not a file name inside the screenshot folder"},
        {"expect-scene", "expected: expect-scene <TypeName>"},
        {"tap 1t 2", "'1t' is not a number"},
        {"tap 1 2r", "'2r' is not a number"},
        {"expect-dialog now", "expected: expect-dialog"},
        {"expect-shown", "expected: expect-shown <name>"},
    };
    for (const Case& c : cases) {
        const ParsedScript script =
            parseInputScript("wait 1\n# fine so far\n" + c.line + "\nback\n", "bad.script");
        EXPECT_FALSE(script.ok()) << c.line;
        EXPECT_TRUE(script.steps.empty()) << c.line;
        // rfind with position 0 can match only at the start, which makes this a prefix check.
        EXPECT_EQ(script.error.rfind("bad.script:3: ", 0), 0u) << script.error;
        EXPECT_NE(script.error.find(c.message), std::string::npos) << script.error;
    }
}

TEST(InputScriptTest, ExpectationsOfDialogsNodesAndTheEnd) {
    const ParsedScript script = parseInputScript(
        "expect-dialog\nexpect-no-dialog\nexpect-shown molly\nexpect-hidden eva\nexpect-end\n", "run.script");
    ASSERT_TRUE(script.ok()) << script.error;
    ASSERT_EQ(script.steps.size(), 5u);
    EXPECT_EQ(script.steps[0].kind, StepKind::EXPECT_DIALOG);
    EXPECT_EQ(script.steps[1].kind, StepKind::EXPECT_NO_DIALOG);
    EXPECT_EQ(script.steps[2].kind, StepKind::EXPECT_SHOWN);
    EXPECT_EQ(script.steps[2].text, "molly");
    EXPECT_EQ(script.steps[3].kind, StepKind::EXPECT_HIDDEN);
    EXPECT_EQ(script.steps[4].kind, StepKind::EXPECT_END);
}

TEST(InputScriptTest, NothingMayFollowTheExpectedEnd) {
    const ParsedScript script = parseInputScript("back\nexpect-end\n\n# done\nwait 1\n", "run.script");
    EXPECT_EQ(script.error, "run.script:5: nothing can follow expect-end");
}

// The visible area is 640 x 1386 around a 640 x 960 design, or 720 x 960.
TEST(InputScriptTest, AnchoredCoordinatesFollowTheScreenAsTheGamesWidgetsDo) {
    struct Case {
        std::string step;
        eng::Size visible;
        eng::Vec2 point;
        eng::Vec2 end;
    };
    // With a 1386 high view the spare height is 1386 - 960 = 426: t adds all of it (903 + 426 =
    // 1329) and c adds half (600 + 213 = 813). With a 720 wide view the spare width is 80: r adds
    // 80 and c adds 40. A coordinate without a letter stays as written, and each end of a drag is
    // shifted by its own anchors.
    const Case cases[] = {
        {"tap 56 903t", {640, 1386}, {56, 1329}, {}},
        {"tap 550c 600c", {640, 1386}, {550, 813}, {}},
        {"tap 550c 600c", {720, 960}, {590, 600}, {}},
        {"tap 600r 10", {720, 960}, {680, 10}, {}},
        {"tap 5 6", {720, 1386}, {5, 6}, {}},
        {"drag 0c 0 100r 100t 1", {720, 1386}, {40, 0}, {180, 526}},
    };
    for (const Case& c : cases) {
        ParsedScript script = parseInputScript(c.step + "\n", "run.script");
        ASSERT_TRUE(script.ok()) << script.error;
        placeOnScreen(script.steps, {640, 960}, c.visible);
        EXPECT_EQ(script.steps[0].point, c.point) << c.step;
        EXPECT_EQ(script.steps[0].end, c.end) << c.step;
    }
}

TEST(InputScriptTest, WithoutADesignSizeAnchoredCoordinatesStayAsWritten) {
    ParsedScript script = parseInputScript("tap 10c 20t\n", "run.script");
    // With a zero design size, treating the whole view as spare would move the point to (370,
    // 1406), so the anchors must be ignored instead.
    placeOnScreen(script.steps, eng::Size::ZERO, {720, 1386});
    EXPECT_EQ(script.steps[0].point, eng::Vec2(10, 20));
}

}  // namespace
}  // namespace host
