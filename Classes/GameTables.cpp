/*
 * Builds the voice lists and screen names once, on first use, and hands out references to them.
 * Some lists are written out in full and others are cut from an earlier list, so the order of the
 * assignments in the builder matters. Both lookups check the index and fall back to a static empty
 * value, so a caller gets a valid reference for any number. The data lives in function statics,
 * and a returned reference can be kept until the process ends.
 */
#include "Classes/GameTables.h"

#include <algorithm>

namespace GameTables {
namespace {

// Prefixes each name with the model folder: "cool.mp3" becomes "sound/model/cool.mp3". Names in
// subfolders or with a full path are written out by the builder instead.
VoiceList inModelFolder(std::initializer_list<const char*> files) {
    VoiceList list;
    for (const char* file : files) list.push_back(std::string("sound/model/") + file);
    return list;
}

// Copies the first count entries and appends the new files after them. count must not exceed the
// list's size, because the end iterator is computed without a check.
VoiceList firstOf(const VoiceList& list, size_t count, std::initializer_list<const char*> more) {
    VoiceList result(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(count));
    const VoiceList tail = inModelFolder(more);
    result.insert(result.end(), tail.begin(), tail.end());
    return result;
}

// Compares full paths, so it removes files only from lists that use the model folder prefix. Every
// copy of a named file goes, the rest keep their order, and a name that does not occur is ignored.
VoiceList without(const VoiceList& list, std::initializer_list<const char*> files) {
    VoiceList result;
    const VoiceList dropped = inModelFolder(files);
    for (const std::string& entry : list)
        if (std::find(dropped.begin(), dropped.end(), entry) == dropped.end()) result.push_back(entry);
    return result;
}

std::vector<VoiceList> buildVoiceLists() {
    // All 22 lists exist from the start, so each VoiceListId is a valid subscript, and an id that
    // got no assignment would stay an empty list.
    std::vector<VoiceList> lists(kVoiceListCount);
    lists[homeModelVoices] = {"sound/model/home/home_isabel.mp3", "sound/model/home/home_molly.mp3",
                              "sound/model/home/home_jade.mp3", "sound/model/home/home_eva.mp3"};
    // The home list and both map lists name the brides in the same order, so one index means the
    // same bride in all three.
    lists[mapModelVoices] = {"sound/model/map/map_isabel.mp3", "sound/model/map/map_molly.mp3",
                             "sound/model/map/map_jade.mp3", "sound/model/map/map_eva.mp3"};
    lists[mapModelVoicesOgg] = {"sound/model/map/map_isabel.ogg", "sound/model/map/map_molly.ogg",
                                "sound/model/map/map_jade.ogg", "sound/model/map/map_eva.ogg"};
    lists[congratulationVoices] = {"sound/model/congratulations.mp3", "sound/model/aha_loving_this_one.mp3"};
    lists[bathSaltVoices] = {"sound/model/bath/bath_salts.mp3", "sound/model/bath/that's_a_special_one.mp3",
                             "sound/model/bath/wow_stunning.mp3"};
    // The comma in the second name belongs to the file name; the list has two entries.
    lists[spaAcneVoices] = {"sound/model/spa/spa_acne.mp3", "sound/model/spa/spa_ouch,it hurts.mp3"};
    lists[spaToolVoices] = inModelFolder(
        {"aha_i_like_lt.mp3", "aha_loving_this_one.mp3", "are_u_my_mind_reader.mp3",
         "awesome_for_my_wedding.mp3", "i_am_getting_different_now.mp3", "it_looks_so_good_on_me.mp3",
         "lovely.mp3", "so_different_now.mp3", "so_pretty.mp3", "stunning.mp3", "that's_a_special_one.mp3",
         "wuhoo.mp3", "this_is_just_wonderful.mp3", "wow_2.mp3"});
    lists[makeUpVoices1] = inModelFolder(
        {"aha_i_like_lt.mp3", "are_u_my_mind_reader.mp3", "cool.mp3", "exact_what_i_want.mp3",
         "i_am_getting_different_now.mp3", "it_looks_so_good_on_me.mp3", "lovely.mp3", "nice.mp3",
         "so_pretty.mp3", "that's_a_special_one.mp3", "this_is_just_wonderful.mp3", "wow_look_at_me.mp3"});
    lists[makeUpVoices2] = inModelFolder(
        {"aha_i_like_lt.mp3", "cool.mp3", "exact_what_i_want.mp3", "i_am_getting_different_now.mp3",
         "it_looks_so_good_on_me.mp3", "lovely.mp3", "nice.mp3", "so_pretty.mp3", "that's_a_special_one.mp3",
         "this_is_just_wonderful.mp3", "wow_look_at_me.mp3", "wow_stunning.mp3"});
    // Holds all the files of the two lists above plus what_a_frozen_look.mp3, 14 in total. That
    // file must stay last, because the next two lists take the first 13 entries to leave it out.
    lists[makeUpVoices3] =
        inModelFolder({"aha_i_like_lt.mp3", "are_u_my_mind_reader.mp3", "cool.mp3", "exact_what_i_want.mp3",
                       "i_am_getting_different_now.mp3", "it_looks_so_good_on_me.mp3", "lovely.mp3",
                       "nice.mp3", "so_pretty.mp3", "that's_a_special_one.mp3", "this_is_just_wonderful.mp3",
                       "wow_look_at_me.mp3", "wow_stunning.mp3", "what_a_frozen_look.mp3"});
    lists[makeUpVoices4] = firstOf(lists[makeUpVoices3], 13, {"the_color_fits_me_perfectly.mp3"});
    // 13 entries plus 4 make 17, and that's_a_special_one.mp3 is among them twice, once from each
    // part.
    lists[makeUpDressVoices] = firstOf(lists[makeUpVoices3], 13,
                                       {"awesome_for_my_wedding.mp3", "my_prince_will_like_it.mp3",
                                        "that's_a_special_one.mp3", "the_trendy_one.mp3"});
    // Derived from the 17 entries above, so it must come after them: dropping two files leaves 15
    // here, and dropping one leaves 16 in the next list.
    lists[dressVoices1] = without(lists[makeUpDressVoices], {"cool.mp3", "i_am_getting_different_now.mp3"});
    lists[dressVoices2] = without(lists[makeUpDressVoices], {"cool.mp3"});
    lists[weddingRoomVoices] = inModelFolder({"wow.mp3", "wuhoo.mp3", "so_pretty.mp3", "nice.mp3",
                                              "lovely.mp3", "still_my_favourite.mp3", "cool.mp3"});
    lists[mixDrinkVoicePair] = {"sound/model/game2/game2_favourite_falvor.mp3",
                                "sound/model/game2/game2_must_be_good.mp3"};
    // The same two files as the pair above, repeated once to give four entries.
    lists[mixDrinkVoices] = {
        "sound/model/game2/game2_favourite_falvor.mp3", "sound/model/game2/game2_must_be_good.mp3",
        "sound/model/game2/game2_favourite_falvor.mp3", "sound/model/game2/game2_must_be_good.mp3"};
    lists[photoVoices] = {"sound/model/photo/photo_lovely_couple.mp3",
                          "sound/model/photo/photo_the_moment_waiting_for.mp3",
                          "sound/model/awesome_for_my_wedding.mp3",
                          "sound/model/photo/photo_the_moment_waiting_for.mp3",
                          "sound/model/cool.mp3",
                          "sound/model/lovely.mp3",
                          "sound/model/nice.mp3",
                          "sound/model/wow.mp3",
                          "sound/model/still_my_favourite.mp3"};
    // These four slots hold the bare folder path rather than a sound file.
    for (int slot = soundFolderSlot1; slot <= soundFolderSlot4; ++slot) lists[slot] = {"sound/"};
    return lists;
}

}  // namespace

const VoiceList& voiceList(int index) {
    // Built by the first call, whatever its index, and only read afterwards.
    static const std::vector<VoiceList> lists = buildVoiceLists();
    static const VoiceList empty;
    return index >= 0 && index < kVoiceListCount ? lists[static_cast<size_t>(index)] : empty;
}

const std::string& screenName(int index) {
    static const std::string names[kScreenNameCount] = {
        "pelvane3.1_character",    "pelvane3.1_core_makeup", "pelvane3.1_minigame_weddingroomdecoration",
        "pelvane3.1_core_dressup", "pelvane3.1_core_photo",  "pelvane3.1_core_dressup",
        "pelvane3.1_core_bath",    "pelvane3.1_core_spa",    "pelvane3.1_street"};
    static const std::string empty;
    // Indexes 0 to 8 follow ScreenNameId, so a new screen needs a name at its enum position and a
    // larger kScreenNameCount.
    return index >= 0 && index < kScreenNameCount ? names[index] : empty;
}

}  // namespace GameTables
