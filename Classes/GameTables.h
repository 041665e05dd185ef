#pragma once

#include <string>
#include <vector>

// The voice lists the bride speaks from and the screen names the scenes report, shared by
// every scene and never changed.
namespace GameTables {

using VoiceList = std::vector<std::string>;

enum VoiceListId {
    homeModelVoices = 0,
    mapModelVoices = 1,
    mapModelVoicesOgg = 2,
    congratulationVoices = 3,
    bathSaltVoices = 4,
    spaAcneVoices = 5,
    spaToolVoices = 6,
    makeUpVoices1 = 7,
    makeUpVoices2 = 8,
    makeUpVoices3 = 9,
    makeUpVoices4 = 10,
    makeUpDressVoices = 11,
    dressVoices1 = 12,
    dressVoices2 = 13,
    weddingRoomVoices = 14,
    mixDrinkVoicePair = 15,
    mixDrinkVoices = 16,
    photoVoices = 17,
    soundFolderSlot1 = 18,
    soundFolderSlot2 = 19,
    soundFolderSlot3 = 20,
    soundFolderSlot4 = 21,
};

constexpr int kVoiceListCount = 22;
constexpr int kScreenNameCount = 9;

enum ScreenNameId {
    kScreenHome = 0,
    kScreenMakeUp = 1,
    kScreenWeddingRoom = 2,
    kScreenMixDrink = 3,
    kScreenPhoto = 4,
    kScreenDress = 5,
    kScreenBath = 6,
    kScreenSpa = 7,
    kScreenStreet = 8,
};

// An empty list for an index outside 0..21.
const VoiceList& voiceList(int index);
// "" for an index outside 0..8.
const std::string& screenName(int index);

}  // namespace GameTables
