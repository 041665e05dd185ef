#pragma once

// Registers the kit's operate logics (Logic_3, Logic_1_ext, Logic_6, Logic_MakeUp, Logic_10,
// Logic_2_ext, Logic_5_ext) with RuntimeFactory under their class names, each kept in its class's
// static `…gd` member. The application calls it at start-up and test fixtures before their first
// tool; calling it again changes nothing.
void registerKitLogics();
