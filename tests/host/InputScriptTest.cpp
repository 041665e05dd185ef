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
    ASSERT_EQ(script.steps.size(), 10u);
    EXPECT_EQ(script.steps[0].kind, StepKind::WAIT);
    EXPECT_DOUBLE_EQ(script.steps[0].seconds, 1.5);
    EXPECT_EQ(script.steps[0].line, 3);
    EXPECT_EQ(script.steps[1].frames, 3);
    EXPECT_EQ(script.steps[2].kind, StepKind::TAP);
    EXPECT_EQ(script.steps[2].point.x, 320);
    EXPECT_EQ(script.steps[2].point.y, 480);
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
    };
    for (const Case& c : cases) {
        const ParsedScript script =
            parseInputScript("wait 1\n# fine so far\n" + c.line + "\nback\n", "bad.script");
        EXPECT_FALSE(script.ok()) << c.line;
        EXPECT_TRUE(script.steps.empty()) << c.line;
        EXPECT_EQ(script.error.rfind("bad.script:3: ", 0), 0u) << script.error;
        EXPECT_NE(script.error.find(c.message), std::string::npos) << script.error;
    }
}

}  // namespace
}  // namespace host
