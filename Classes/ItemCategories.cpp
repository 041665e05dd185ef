/*
 * Builds the one table of item categories on first use and answers questions about it by name or
 * by scene. Small helper functions each fill or extend a row, and the table nests them, so a row
 * reads as a list of its traits. The order of the rows is also the order of the dress-up tabs.
 */
#include "Classes/ItemCategories.h"

#include <algorithm>

namespace ItemCategories {

namespace {

constexpr const char* kSparkleDown = "sound/tools/sparkle_down.mp3";
constexpr const char* kMagic = "sound/tools/magic.mp3";
constexpr const char* kGownSparkle = "particle/dress_dress.plist";
constexpr const char* kSparkle = "particle/dress.plist";

// The bone is derived from the name, so "veil" gets "veil_1"; renaming a category also changes the
// bone it dresses.
Category dressUp(const std::string& name, Setter setter, bool firstIsNone, const char* sound, int voices,
                 const char* particle) {
    Category row;
    row.name = name;
    row.inDressUp = true;
    row.setter = setter;
    row.dressBone = name + "_1";
    row.firstIsNone = firstIsNone;
    row.dressSound = sound;
    row.dressVoices = voices;
    row.dressParticle = particle;
    return row;
}

// Takes the row by value and returns the changed copy, which lets it wrap dressUp and be wrapped
// by preselected.
Category both(Category row) {
    row.inMakeUp = true;
    return row;
}

Category preselected(Category row) {
    row.preselectByModel = true;
    return row;
}

// The dress-up fields keep their defaults: no sound, no particle and -1 for the voice list. The
// bone is passed in whole because it gets no "_1" suffix.
Category makeUpOnly(const std::string& name, Setter setter, const std::string& bone) {
    Category row;
    row.name = name;
    row.inMakeUp = true;
    row.setter = setter;
    row.dressBone = bone;
    return row;
}

std::vector<Category> buildTable() {
    using namespace GameTables;
    // Eleven rows are in the dress-up and seven in the make-up, four of them in both. The last two
    // have a null setter and no bone, so code that stores a choice must test the setter first.
    return {
        dressUp("dress", &GameData::setDressID, false, kSparkleDown, dressVoices1, kGownSparkle),
        dressUp("mini_skirt", &GameData::setMini_skirtID, false, kSparkleDown, dressVoices1, kGownSparkle),
        dressUp("veil", &GameData::setVeilID, true, kMagic, dressVoices1, kSparkle),
        dressUp("wraps", &GameData::setWrapsID, true, kMagic, dressVoices1, kSparkle),
        dressUp("shoes", &GameData::setShosesID, false, kMagic, dressVoices2, kSparkle),
        dressUp("gloves", &GameData::setGlovesID, true, kMagic, dressVoices2, kSparkle),
        dressUp("accessories", &GameData::setAccessoriesID, true, kMagic, dressVoices2, kSparkle),
        preselected(both(
            dressUp("hair_style", &GameData::setHair_styleID, false, kMagic, makeUpDressVoices, kSparkle))),
        both(dressUp("headwear", &GameData::setHeadwearID, true, kMagic, makeUpDressVoices, kSparkle)),
        both(dressUp("earings", &GameData::setEaringsID, true, kMagic, makeUpDressVoices, kSparkle)),
        both(dressUp("necklace", &GameData::setNecklaceID, true, kMagic, makeUpDressVoices, kSparkle)),
        preselected(makeUpOnly("contact_lens", &GameData::setContact_lensID, "contact_lens")),
        makeUpOnly("eyeshadow", nullptr, ""),
        makeUpOnly("bling_eyeshadow", nullptr, ""),
    };
}

}  // namespace

const std::vector<Category>& all() {
    static const std::vector<Category> table = buildTable();
    return table;
}

const Category* find(const std::string& name) {
    const auto& rows = all();
    const auto found =
        std::find_if(rows.begin(), rows.end(), [&](const Category& row) { return row.name == name; });
    // The pointer leads into the static table, which does not change after it is built, so it
    // stays valid. Names must match exactly, including case.
    return found == rows.end() ? nullptr : &*found;
}

std::vector<std::string> dressUpNames() {
    std::vector<std::string> names;
    for (const Category& row : all())
        if (row.inDressUp) names.push_back(row.name);
    return names;
}

}  // namespace ItemCategories
