#pragma once

#include <string>
#include <vector>

// Starts a desktop program with an argument vector, never through a shell, and does not wait
// for it: the program is left to the system, so no child lingers in the game's process table.
// argv[0] is the program's full path. False when it is not an executable file or cannot be started.
bool startDetachedProcess(const std::vector<std::string>& argv);

// The full path of an executable named `name` on PATH, or "".
std::string findProgramOnPath(const std::string& name);
