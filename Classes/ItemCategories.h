#pragma once

#include <string>
#include <vector>

#include "Classes/GameData.h"
#include "Classes/GameTables.h"

// The item categories of the dress-up and make-up grids: one row per category, read by the item
// taps of both scenes. A category's name is its tab's widget name, its folder under the item root
// and the prefix of its bones.
namespace ItemCategories {

using Setter = void (GameData::*)(long);

struct Category {
    std::string name;
    bool inDressUp = false;
    bool inMakeUp = false;
    // The record field an item choice writes; null for the brush colours.
    Setter setter = nullptr;
    // The bone of the dress armature; "" for the brush colours.
    std::string dressBone;
    // Item 1 puts nothing on: no voice, and no sparkle where the Part says so.
    bool firstIsNone = false;
    // Before the first tap of a visit the grid marks the item of the bride's own number.
    bool preselectByModel = false;
    // Dress-up: the sound after an item tap, the praise list and the sparkle.
    std::string dressSound;
    int dressVoices = -1;
    std::string dressParticle;
};

constexpr const char* kItemRoot = "content/makeup";
constexpr const char* kIconBacking = "content/dress_item_bg1.png";
constexpr const char* kChooseBox = "content/dress_item_bg2.png";

const std::vector<Category>& all();
// The row of that name, or null.
const Category* find(const std::string& name);
// The eleven tabs of the dress-up, in table order.
std::vector<std::string> dressUpNames();

}  // namespace ItemCategories
