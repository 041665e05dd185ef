/*
 * Pins the contents of the voice lists and screen names that are looked up by index: sizes, order,
 * repeated entries, folders and the results for indices out of range. The tables are constant
 * data, so the tests need no stage and no set-up.
 */
#include <gtest/gtest.h>

#include <set>

#include "Classes/GameTables.h"

using namespace GameTables;

TEST(GameTablesTest, ListElevenHoldsTheSpecialOneTwice) {
    const VoiceList& list = voiceList(makeUpDressVoices);
    ASSERT_EQ(list.size(), 17u);
    // The repeat counts towards the 17 entries, so removing duplicates would shift the entries
    // after it.
    EXPECT_EQ(list[9], "sound/model/that's_a_special_one.mp3");
    EXPECT_EQ(list[15], "sound/model/that's_a_special_one.mp3");
}

TEST(GameTablesTest, MixDrinkListHoldsTwoFilesTwiceEach) {
    const VoiceList& list = voiceList(mixDrinkVoices);
    ASSERT_EQ(list.size(), 4u);
    // Four entries but two distinct files, in the order a, b, a, b.
    EXPECT_EQ(std::set<std::string>(list.begin(), list.end()).size(), 2u);
    EXPECT_EQ(list[0], list[2]);
    EXPECT_EQ(list[1], list[3]);
}

TEST(GameTablesTest, PraiseListsLieInTheModelFolder) {
    const struct {
        int list;
        size_t size;
    } cases[] = {{spaToolVoices, 14}, {makeUpVoices1, 12}, {makeUpVoices2, 12},
                 {makeUpVoices3, 14}, {makeUpVoices4, 14}, {makeUpDressVoices, 17},
                 {dressVoices1, 15},  {dressVoices2, 16},  {weddingRoomVoices, 7}};
    for (const auto& c : cases) {
        const VoiceList& list = voiceList(c.list);
        EXPECT_EQ(list.size(), c.size) << "list " << c.list;
        // With a start position of 0, rfind can match only at the beginning, so a result of 0
        // means that the entry has this prefix.
        for (const std::string& entry : list) EXPECT_EQ(entry.rfind("sound/model/", 0), 0u) << entry;
    }
    EXPECT_EQ(voiceList(makeUpVoices4).back(), "sound/model/the_color_fits_me_perfectly.mp3");
    EXPECT_EQ(voiceList(spaToolVoices).front(), "sound/model/aha_i_like_lt.mp3");
}

TEST(GameTablesTest, DressListsDropTheirWords) {
    for (const std::string& entry : voiceList(dressVoices1)) {
        EXPECT_NE(entry, "sound/model/cool.mp3");
        EXPECT_NE(entry, "sound/model/i_am_getting_different_now.mp3");
    }
    // The second list is checked for one of the two phrases only.
    for (const std::string& entry : voiceList(dressVoices2)) EXPECT_NE(entry, "sound/model/cool.mp3");
}

TEST(GameTablesTest, ScreenNamesThreeAndFiveCompareEqual) {
    // Because these two names are equal, a screen name alone cannot identify its screen.
    EXPECT_EQ(screenName(kScreenMixDrink), screenName(kScreenDress));
    EXPECT_EQ(screenName(kScreenHome), "pelvane3.1_character");
    EXPECT_EQ(screenName(kScreenStreet), "pelvane3.1_street");
}

TEST(GameTablesTest, OutOfRangeIndicesGiveEmptyResults) {
    // -1 and the count are the nearest indices outside either end. Slot 4, by contrast, is valid
    // and holds a single entry.
    EXPECT_TRUE(voiceList(-1).empty());
    EXPECT_TRUE(voiceList(kVoiceListCount).empty());
    EXPECT_TRUE(screenName(kScreenNameCount).empty());
    EXPECT_EQ(voiceList(soundFolderSlot4), (VoiceList{"sound/"}));
}
