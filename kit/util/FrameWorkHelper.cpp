/*
 * Splits a braced list at its commas, keeping blanks and empty pieces: "{a,,b}" gives "a", "" and
 * "b".
 */
#include "kit/util/FrameWorkHelper.h"

bool FrameWorkHelper::splitWithForm(const std::string& text, std::vector<std::string>& pieces) {
    pieces.clear();
    if (text.size() < 2 || text.front() != '{' || text.back() != '}') return false;
    const std::string inner = text.substr(1, text.size() - 2);
    // "{}" succeeds with no pieces, whereas "{,}" gives two empty ones.
    if (inner.empty()) return true;
    size_t start = 0;
    while (true) {
        const size_t comma = inner.find(',', start);
        if (comma == std::string::npos) {
            pieces.push_back(inner.substr(start));
            return true;
        }
        pieces.push_back(inner.substr(start, comma - start));
        start = comma + 1;
    }
}
