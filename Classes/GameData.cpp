#include "Classes/GameData.h"

#include "engine/armature/Armature.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace {

// Keeps `next` in `slot`: a null `next` changes nothing, the same object keeps its one reference.
template <typename T>
void keep(T*& slot, T* next) {
    if (!next || next == slot) return;
    next->retain();
    if (slot) slot->release();
    slot = next;
}

template <typename T>
void drop(T*& slot) {
    if (slot) slot->release();
    slot = nullptr;
}

}  // namespace

GameData::~GameData() {
    reset();
}

void GameData::setDressArmature(eng::Armature* armature) {
    keep(dressArmature, armature);
}

void GameData::clearDressArmature() {
    drop(dressArmature);
}

void GameData::setModelArmature(eng::Armature* armature) {
    keep(modelArmature, armature);
}

void GameData::clearModelArmature() {
    drop(modelArmature);
}

void GameData::setMakeSprite(eng::Sprite* sprite) {
    if (!sprite) {
        drop(makeSprite);
        return;
    }
    keep(makeSprite, sprite);
}

void GameData::setSaveMakeMap(const MakeMap& map) {
    // Retain the new contents first: the same sprite may be in both maps.
    for (const auto& [bone, sprite] : map)
        if (sprite) sprite->retain();
    for (const auto& [bone, sprite] : saveMakeMap)
        if (sprite) sprite->release();
    saveMakeMap = map;
}

void GameData::clearDressData() {
    accessoriesID = 0;
    earingsID = 0;
    glovesID = 0;
    hair_styleID = 0;
    headwearID = 0;
    mini_skirtID = 0;
    necklaceID = 0;
    shosesID = 0;
    veilID = 0;
    wrapsID = 0;
    dressID = 1;
}

void GameData::clearMixDrinkData() {
    magicWaterID = 0;
    iceID = 0;
    particleID = 0;
}

namespace {

bool isKnownSlotName(const std::string& name) {
    static const char* const kNames[] = {"headwear", "hair",  "buttom", "top",
                                         "suit",     "shoes", "socks",  "bag"};
    for (const char* known : kNames)
        if (name == known) return true;
    return false;
}

}  // namespace

// The named slots are accepted but map onto no id: nothing in the game reads or writes them.
void GameData::setIDByName(const std::string& name, long) {
    if (!isKnownSlotName(name)) eng::log("%s : Invalid name", "setIDByName");
}

long GameData::getIDByName(const std::string& name) const {
    if (!isKnownSlotName(name)) eng::log("%s : Invalid name", "getIDByName");
    return 0;
}

void GameData::reset() {
    clearDressArmature();
    clearModelArmature();
    drop(makeSprite);
    setSaveMakeMap({});
    sceneID = 0;
    modelId = 1;
    accessoriesID = dressID = earingsID = glovesID = hair_styleID = headwearID = 0;
    mini_skirtID = necklaceID = shosesID = veilID = wrapsID = contact_lensID = 0;
    clearMixDrinkData();
}
