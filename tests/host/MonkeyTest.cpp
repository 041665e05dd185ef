/*
 * Generates random input steps from a seed and checks that they repeat, stay inside the given area
 * and mix the three kinds of event.
 */
#include <gtest/gtest.h>

#include <vector>

#include "host/Monkey.h"

namespace host {
namespace {

// Numbers are compared for exact equality, because a repeated seed must replay the same run, not a
// similar one. The size check comes first so that b[i] stays in range.
bool sameSteps(const std::vector<ScriptStep>& a, const std::vector<ScriptStep>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].kind != b[i].kind || a[i].point.x != b[i].point.x || a[i].point.y != b[i].point.y ||
            a[i].end.x != b[i].end.x || a[i].seconds != b[i].seconds || a[i].frames != b[i].frames)
            return false;
    }
    return true;
}

TEST(MonkeyTest, SameSeedGivesTheSameEventsInsideTheVisibleArea) {
    const eng::Size area{640, 1136};
    const std::vector<ScriptStep> steps = makeMonkeySteps(500, 7, area);
    EXPECT_TRUE(sameSteps(steps, makeMonkeySteps(500, 7, area)));
    EXPECT_FALSE(sameSteps(steps, makeMonkeySteps(500, 8, area)));

    int taps = 0, drags = 0, backs = 0;
    ASSERT_EQ(steps.size(), 1000u);
    // Steps come in pairs, an event at the even index and a pause after it, so 500 events make
    // 1000 steps. The size assertion above keeps steps[i + 1] in range.
    for (size_t i = 0; i < steps.size(); i += 2) {
        const ScriptStep& event = steps[i];
        taps += event.kind == StepKind::TAP;
        drags += event.kind == StepKind::DRAG;
        backs += event.kind == StepKind::BACK;
        for (const eng::Vec2& p : {event.point, event.end}) {
            EXPECT_GE(p.x, 0);
            EXPECT_LE(p.x, area.width);
            EXPECT_GE(p.y, 0);
            EXPECT_LE(p.y, area.height);
        }
        const ScriptStep& pause = steps[i + 1];
        EXPECT_EQ(pause.kind, StepKind::FRAMES);
        EXPECT_GE(pause.frames, 1);
    }
    // The sum shows that no even step is of a fourth kind.
    EXPECT_EQ(taps + drags + backs, 500);
    EXPECT_GT(taps, 0);
    EXPECT_GT(drags, 0);
    EXPECT_GT(backs, 0);
}

}  // namespace
}  // namespace host
