#pragma once

// Registers the kit's operate logics (Logic_3, Logic_1_ext, Logic_6, Logic_MakeUp, Logic_10,
// Logic_2_ext, Logic_5_ext) with RuntimeFactory under their class names. Their static
// registrations do the same when the kit's objects are linked in; a program that links the kit
// as an ordinary archive calls this before the first tool table is read. Calling it again
// changes nothing.
void registerKitLogics();
