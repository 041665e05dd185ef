#pragma once

#include <string>
#include <vector>

// Helpers for the text forms of tool tables.
class FrameWorkHelper {
public:
    // A brace list "{a,b,...}": fills `pieces` with the texts between the braces, split at the
    // commas and kept untrimmed ("{}" has no pieces). Text that is not a brace list leaves
    // `pieces` empty and answers false.
    static bool splitWithForm(const std::string& text, std::vector<std::string>& pieces);
};
