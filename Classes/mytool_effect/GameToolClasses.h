#pragma once

// Registers every effect and logic class the game's tool tables can name (the game's own and the
// kit's) with RuntimeFactory under its class name. The application calls it at start-up, before
// the first scene; test programs call it before they read a table. Calling it again changes
// nothing.
void registerGameToolClasses();
