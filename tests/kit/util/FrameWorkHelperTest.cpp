/*
 * Checks that splitWithForm accepts only text that is wrapped in braces, and cuts the inside at
 * its commas with blanks and a trailing empty piece kept.
 */
#include "kit/util/FrameWorkHelper.h"

#include <gtest/gtest.h>

namespace {

struct SplitCase {
    std::string text;
    bool isList;
    std::vector<std::string> pieces;
};

TEST(FrameWorkHelper, SplitsBraceListsAtTheirCommas) {
    const SplitCase cases[] = {
        {"{eye_l,eye_r}", true, {"eye_l", "eye_r"}},
        {"{hair}", true, {"hair"}},
        {"{a, b,}", true, {"a", " b", ""}},
        {"{}", true, {}},
        {"", false, {}},
        {"eye_l,eye_r", false, {}},
        {"{eye_l,eye_r", false, {}},
        {"eye_l}", false, {}},
        {" {a,b}", false, {}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts filled to show that the call empties it, both for {} and for text that is no
        // list.
        std::vector<std::string> pieces = {"left over"};
        EXPECT_EQ(FrameWorkHelper::splitWithForm(c.text, pieces), c.isList);
        EXPECT_EQ(pieces, c.pieces);
    }
}

}  // namespace
