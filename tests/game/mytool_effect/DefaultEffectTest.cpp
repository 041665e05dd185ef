/*
 * Runs one tool effect per table row and compares the use, select and normal sprites with the
 * row's looks while the effect is under way and after it has ended. The parameterized suite hands
 * each row to playRow(), which applies the setup once, completes the earlier runs, then measures
 * the last one and the saved origins. A row that leaves its origins unset demands that the effect
 * keep the fixture's. One effect's log text is tested apart, as a row has no field for it.
 */
#include <gtest/gtest.h>

#include "Classes/mytool_effect/MyDefaultEffect.h"
#include "engine/base/Log.h"
#include "tests/game/mytool_effect/EffectTestSupport.h"

namespace {

using effecttest::EffectRow;
using effecttest::EffectRowTest;
using effecttest::Origins;
using effecttest::ToolLook;

// With zero anchors select comes to 36 + (0 - 0.6) * 60 = 0 and use to 36 + (0 - 0.6) * 40 = 12,
// both at y 0. The drag point plays the anchor's part for the use sprite, so both settings are
// needed for the row's numbers.
void anchorsAtZero(Tool* tool) {
    tool->getSelectSprite()->setAnchorPoint({0, 0});
    tool->setDragPoint({0, 0});
}
// The fixture hides select, so an effect that hides it would show no change. Click_1_1 also jumps
// only with select shown: it locks the tool, and at 0.1 s select is at y 60 + 0.96 * 30 = 88.8.
void showSelect(Tool* tool) {
    tool->getSelectSprite()->setVisible(true);
}
// The point is in the tool's own space, like the positions in the rows. UsingShadow_11_1 moves use
// there from (200, 200); two thirds of the way is x 200 - 150 * 2/3 = 100 and y 200 - 130 * 2/3 =
// 113.33. Without a touch, use stays where it is.
void touchOnTool(Tool* tool) {
    effecttest::touchAt(tool, {50, 70});
}

// Start (see EffectTableTest): use shown at (200, 200) turned 30, select hidden at (50, 60) and
// normal hidden at (30, 40), both at opacity 100; the tool is 60 x 80, select 60 x 80, use
// 40 x 100. Jumps at 0.1 s of 0.5 s are a fifth of the way, lifted by 0.96 of their height.
const EffectRow kDefaultClickUsingRows[] = {
    // Point (0.6, 0) of the tool is (36, 0); with middle anchors select stands at
    // 36 + (0.5 - 0.6) * 60 = 30, y 0.5 * 80; use at 36 - 0.1 * 40 = 32, y 0.5 * 100.
    {"DefaultShadow_3_1_MiddleAnchors",
     "DefaultShadow_3_1",
     {},
     1,
     0.1f,
     ToolLook{false, {true, {32, 50}, 255}, 30, {true, {30, 40}, 100}, {true, {30, 40}, 100}},
     ToolLook{false, {true, {32, 50}, 255}, 30, {true, {30, 40}, 100}, {true, {30, 40}, 100}},
     Origins{{30, 40}, {30, 40}, {32, 50}}},
    {"DefaultShadow_3_1_ZeroAnchors", "DefaultShadow_3_1", anchorsAtZero, 1, 0.1f,
     ToolLook{false, {true, {12, 0}, 255}, 30, {true, {0, 0}, 100}, {true, {30, 40}, 100}},
     ToolLook{false, {true, {12, 0}, 255}, 30, {true, {0, 0}, 100}, {true, {30, 40}, 100}},
     Origins{{30, 40}, {0, 0}, {12, 0}}},
    {"DefaultShadow_4_1",
     "DefaultShadow_4_1",
     {},
     1,
     0.1f,
     ToolLook{false, {true, {200, 200}, 255}, 30, {true, {50, 10}, 100}, {true, {30, 40}, 100}},
     ToolLook{false, {true, {200, 200}, 255}, 30, {true, {50, 10}, 100}, {true, {30, 40}, 100}},
     Origins{{30, 40}, {50, 10}, {200, 200}}},
    {"DefaultShadow_4_2",
     "DefaultShadow_4_2",
     {},
     1,
     0.1f,
     ToolLook{false, {true, {200, 200}, 255}, 30, {true, {30, 40}, 100}, {true, {30, 40}, 100}},
     ToolLook{false, {true, {200, 200}, 255}, 30, {true, {30, 40}, 100}, {true, {30, 40}, 100}},
     Origins{{30, 40}, {30, 40}, {200, 200}}},
    {"DefaultShadow_4_3", "DefaultShadow_4_3", showSelect, 1, 0.1f,
     ToolLook{false, {true, {30, 13}, 255}, 30, {false, {50, 60}, 100}, {true, {30, 40}, 100}},
     ToolLook{false, {true, {30, 13}, 255}, 30, {false, {50, 60}, 100}, {true, {30, 40}, 100}},
     Origins{{30, 40}, {50, 60}, {30, 13}}},
    {"Default_2_1",
     "Default_2_1",
     {},
     1,
     0.1f,
     ToolLook{false, {true, {60, 50}, 255}, 30, {false, {50, 60}, 100}, {true, {30, 40}, 100}},
     ToolLook{false, {true, {60, 50}, 255}, 30, {false, {50, 60}, 100}, {true, {30, 40}, 100}},
     {}},
    {"ClickShadow_1_1",
     "ClickShadow_1_1",
     showSelect,
     1,
     0.1f,
     ToolLook{true, {true, {174, 204.8f}, 255}, 30, {false, {50, 60}, 100}, {true, {30, 11.2f}, 255}},
     ToolLook{false, {true, {70, 80}, 255}, 30, {true, {50, 60}, 100}, {true, {30, 40}, 255}},
     {}},
    {"Click_1_1_SelectShown",
     "Click_1_1",
     showSelect,
     1,
     0.1f,
     ToolLook{true, {true, {200, 200}, 255}, 30, {true, {50, 88.8f}, 100}, {false, {30, 40}, 255}},
     ToolLook{false, {true, {200, 200}, 255}, 30, {true, {50, 60}, 100}, {false, {30, 40}, 255}},
     {}},
    // Nothing would ever unlock it otherwise: it is not in use, so toolExitUse does not reach it.
    {"Click_1_1_SelectHidden",
     "Click_1_1",
     {},
     1,
     0.1f,
     ToolLook{false, {true, {200, 200}, 255}, 30, {false, {50, 60}, 100}, {false, {30, 40}, 255}},
     ToolLook{false, {true, {200, 200}, 255}, 30, {false, {50, 60}, 100}, {false, {30, 40}, 255}},
     {}},
    // 0.1 s of 0.15 s: two thirds of the way, 30 turning to -90 is at -50.
    {"UsingShadow_11_1_NoTouch",
     "UsingShadow_11_1",
     {},
     1,
     0.1f,
     ToolLook{false, {true, {200, 200}, 255}, -50, {false, {50, 60}, 100}, {false, {30, 40}, 33}},
     ToolLook{false, {true, {200, 200}, 255}, -90, {false, {50, 60}, 100}, {false, {30, 40}, 0}},
     {}},
    {"UsingShadow_11_1_Touch",
     "UsingShadow_11_1",
     touchOnTool,
     1,
     0.1f,
     ToolLook{false, {true, {100, 113.33f}, 255}, -50, {false, {50, 60}, 100}, {false, {30, 40}, 33}},
     ToolLook{false, {true, {50, 70}, 255}, -90, {false, {50, 60}, 100}, {false, {30, 40}, 0}},
     {}},
    {"UsingShadow_11_1_Twice",
     "UsingShadow_11_1",
     touchOnTool,
     2,
     0.1f,
     ToolLook{false, {true, {50, 70}, 255}, -90, {false, {50, 60}, 100}, {false, {30, 40}, 0}},
     ToolLook{false, {true, {50, 70}, 255}, -90, {false, {50, 60}, 100}, {false, {30, 40}, 0}},
     {}},
    {"UsingShadow_5_1_NoTouch",
     "UsingShadow_5_1",
     {},
     1,
     0.1f,
     ToolLook{false, {true, {200, 200}, 255}, 30, {false, {50, 60}, 33}, {false, {30, 40}, 100}},
     ToolLook{false, {true, {200, 200}, 255}, 30, {false, {50, 60}, 0}, {false, {30, 40}, 100}},
     {}},
    {"UsingShadow_5_1_Touch",
     "UsingShadow_5_1",
     touchOnTool,
     1,
     0.1f,
     ToolLook{false, {true, {50, 70}, 255}, 30, {false, {50, 60}, 33}, {false, {30, 40}, 100}},
     ToolLook{false, {true, {50, 70}, 255}, 30, {false, {50, 60}, 0}, {false, {30, 40}, 100}},
     {}},
    {"UsingShadow_5_1_Twice",
     "UsingShadow_5_1",
     touchOnTool,
     2,
     0.1f,
     ToolLook{false, {true, {50, 70}, 255}, 30, {false, {50, 60}, 0}, {false, {30, 40}, 100}},
     ToolLook{false, {true, {50, 70}, 255}, 30, {false, {50, 60}, 0}, {false, {30, 40}, 100}},
     {}},
};

// GoogleTest joins tests and rows by suite name, so a class of its own keeps this table apart from
// others built on EffectRowTest.
class DefaultClickUsingTable : public EffectRowTest {};

// The end look comes 1 s after the mid one, past the longest jump of 0.5 s. In the rows with two
// runs the first has already finished, so a fading sprite is at opacity 0 by the mid time instead
// of 33.
TEST_P(DefaultClickUsingTable, LooksAtTheMidTimeAndAtTheEnd) {
    playRow();
}

// The row labels become test names, so each must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(DefaultClickUsingEffects, DefaultClickUsingTable,
                         ::testing::ValuesIn(kDefaultClickUsingRows), effecttest::rowName);

class DefaultLogTest : public effecttest::EffectTableTest {};

// The expected 30 is the x of the fixture's normal origin, which this effect leaves unchanged. The
// text is matched literally, so a change to its wording or to the six decimals fails here.
TEST_F(DefaultLogTest, Default_2_1TellsTheNormalSpritesX) {
    // The capture has to exist before the effect runs, because the message is written during
    // run().
    eng::LogCapture log;
    run("Default_2_1");
    EXPECT_TRUE(log.contains("==== the mormalsprite's X = 30.000000 ===="));
}

}  // namespace
