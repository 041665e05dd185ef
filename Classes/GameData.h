#pragma once

#include <map>
#include <string>

#include "kit/util/SingleTon.h"

namespace eng {
class Armature;
class Sprite;
}  // namespace eng

// The record of the bride for one run: the scene last entered, the chosen bride, the items of
// every outfit category, the drink choices, the dressed bride and her painted make-up. Lives
// in memory only.
class GameData : public SingleTon<GameData> {
public:
    using MakeMap = std::map<std::string, eng::Sprite*>;

    GameData() = default;
    virtual ~GameData();

    virtual int getSceneID() const { return sceneID; }
    virtual void setSceneID(int id) { sceneID = id; }
    virtual long getModelId() const { return modelId; }
    virtual void setModelId(long id) { modelId = id; }
    virtual long getAccessoriesID() const { return accessoriesID; }
    virtual void setAccessoriesID(long id) { accessoriesID = id; }
    virtual long getDressID() const { return dressID; }
    virtual void setDressID(long id) { dressID = id; }
    virtual long getEaringsID() const { return earingsID; }
    virtual void setEaringsID(long id) { earingsID = id; }
    virtual long getGlovesID() const { return glovesID; }
    virtual void setGlovesID(long id) { glovesID = id; }
    virtual long getHair_styleID() const { return hair_styleID; }
    virtual void setHair_styleID(long id) { hair_styleID = id; }
    virtual long getHeadwearID() const { return headwearID; }
    virtual void setHeadwearID(long id) { headwearID = id; }
    virtual long getMini_skirtID() const { return mini_skirtID; }
    virtual void setMini_skirtID(long id) { mini_skirtID = id; }
    virtual long getNecklaceID() const { return necklaceID; }
    virtual void setNecklaceID(long id) { necklaceID = id; }
    virtual long getShosesID() const { return shosesID; }
    virtual void setShosesID(long id) { shosesID = id; }
    virtual long getVeilID() const { return veilID; }
    virtual void setVeilID(long id) { veilID = id; }
    virtual long getWrapsID() const { return wrapsID; }
    virtual void setWrapsID(long id) { wrapsID = id; }
    virtual long getContact_lensID() const { return contact_lensID; }
    virtual void setContact_lensID(long id) { contact_lensID = id; }
    virtual long getMagicWaterID() const { return magicWaterID; }
    virtual void setMagicWaterID(long id) { magicWaterID = id; }
    virtual long getIceID() const { return iceID; }
    virtual void setIceID(long id) { iceID = id; }
    virtual long getParticleID() const { return particleID; }
    virtual void setParticleID(long id) { particleID = id; }

    eng::Armature* getDressArmature() const { return dressArmature; }
    // Null changes nothing; storing the kept armature again adds no reference.
    void setDressArmature(eng::Armature* armature);
    void clearDressArmature();
    eng::Armature* getModelArmature() const { return modelArmature; }
    void setModelArmature(eng::Armature* armature);
    void clearModelArmature();
    eng::Sprite* getMakeSprite() const { return makeSprite; }
    // Null clears.
    void setMakeSprite(eng::Sprite* sprite);

    const MakeMap& getSaveMakeMap() const { return saveMakeMap; }
    // Replaces the whole map; the record holds one reference to each sprite in it.
    void setSaveMakeMap(const MakeMap& map);

    // Every outfit back to none, the gown back to the first one.
    void clearDressData();
    void clearMixDrinkData();

    // Names the record knows: "headwear", "hair", "buttom", "top", "suit", "shoes", "socks", "bag".
    void setIDByName(const std::string& name, long id);
    long getIDByName(const std::string& name) const;

    // Back to the values of a fresh start (tests).
    void reset();

private:
    int sceneID = 0;
    long modelId = 1;
    long accessoriesID = 0;
    long dressID = 0;
    long earingsID = 0;
    long glovesID = 0;
    long hair_styleID = 0;
    long headwearID = 0;
    long mini_skirtID = 0;
    long necklaceID = 0;
    long shosesID = 0;
    long veilID = 0;
    long wrapsID = 0;
    long contact_lensID = 0;
    long magicWaterID = 0;
    long iceID = 0;
    long particleID = 0;
    eng::Armature* modelArmature = nullptr;
    eng::Sprite* makeSprite = nullptr;
    MakeMap saveMakeMap;
    eng::Armature* dressArmature = nullptr;
};
