/*
 * Dresses one armature by putting a skin on each bone that should show something. Both builds load
 * the armature, hide the bones of the shared list and then fill bones through addBoneSkin, so
 * hiding has to come before dressing. The restoring build takes its item numbers from the shared
 * GameData record and changes some of them as it goes, so calling it twice can give two different
 * brides. Painted make-up goes on last.
 */
#include "Classes/util/BrideModel.h"

#include "Classes/util/ArmatureLoader.h"
#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "engine/armature/Skin.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace BrideModel {

// Shoes, hair style and contact lenses are absent because both builds go on to set those bones in
// every case. A name the armature lacks does no harm, since hideBone passes over it.
const std::array<const char*, 16> dressHiddenBones{
    "blusher_1",   "eye_shadow", "eyeshadow_1", "eyeliner_1", "eyelash_1",     "rouge_1",
    "lip_gross_1", "dress_1",    "gloves_1",    "wraps_1",    "accessories_1", "mini_skirt_1",
    "veil_1",      "earings_1",  "necklace_1",  "headwear_1",
};

namespace {

GameData* record() {
    return SingleTon<GameData>::getInstance();
}

// Looks the name up without adding an entry, and gives null for a bone the armature does not have.
eng::Bone* boneOf(eng::Armature* armature, const std::string& name) {
    const auto& bones = armature->getBoneDic();
    const auto found = bones.find(name);
    return found == bones.end() ? nullptr : found->second;
}

std::string itemPicture(const char* category, long n) {
    return std::string(kItemRoot) + "/" + category + "/" + std::to_string(n) + ".png";
}

void hideAll(eng::Armature* armature) {
    for (const char* bone : dressHiddenBones) hideBone(armature, bone);
}

// An item goes on only when the record names one.
void restoreOptionalItem(eng::Armature* armature, const char* category, long id) {
    if (id != 0) addBoneSkin(armature, std::string(category) + "_1", itemPicture(category, id));
}

void restoreEyes(eng::Armature* armature, long modelId) {
    GameData* data = record();
    // The chosen lenses show on this bride only. With lenses 7 and model 2 she gets 7.png, the
    // record then holds 2, and the next restore gives her 2.png. A record of 0 also shows the
    // model's own picture but is left at 0.
    if (const long lens = data->getContact_lensID(); lens != 0) {
        addBoneSkin(armature, "contact_lens", itemPicture("contact_lens", lens));
        data->setContact_lensID(modelId);
    } else {
        addBoneSkin(armature, "contact_lens", itemPicture("contact_lens", modelId));
    }
}

void restoreHair(eng::Armature* armature, long modelId) {
    GameData* data = record();
    // Works as for the lenses: a chosen style is shown once and the record then falls back to the
    // model id, so the picture must be picked before the record is written.
    if (const long hair = data->getHair_styleID(); hair != 0) {
        addBoneSkin(armature, "hair_style_1", itemPicture("hair_style", hair));
        data->setHair_styleID(modelId);
    } else {
        addBoneSkin(armature, "hair_style_1", itemPicture("hair_style", modelId));
    }
}

}  // namespace

void hideBone(eng::Armature* armature, const std::string& bone) {
    // Index -1 selects no display. An unknown bone is skipped without a log entry, unlike in
    // addBoneSkin.
    if (eng::Bone* found = boneOf(armature, bone)) found->changeDisplayWithIndex(-1, true);
}

void addBoneSkin(eng::Armature* armature, const std::string& bone, const std::string& picture) {
    eng::Bone* found = boneOf(armature, bone);
    if (!found) {
        eng::log("BrideModel: the bride has no bone %s for %s", bone.c_str(), picture.c_str());
        return;
    }
    // The file is looked for first, so a missing picture ends as a hidden bone and not as a failed
    // load.
    eng::Skin* skin =
        eng::FileUtils::getInstance().isFileExist(picture) ? eng::Skin::create(picture) : nullptr;
    if (!skin || !skin->getTexture()) {
        found->changeDisplayWithIndex(-1, true);
        return;
    }
    skin->getTexture()->setAntiAliasTexParameters();
    // The skin has to be in slot 0 before slot 0 is selected. Dressing the same bone again uses
    // the same slot, so the last call decides what is seen.
    found->addDisplay(skin, 0);
    found->changeDisplayWithIndex(0, true);
}

void applyMakeMap(eng::Armature* armature, const GameData::MakeMap& makeMap) {
    for (const auto& [boneName, sprite] : makeMap) {
        eng::Bone* bone = boneOf(armature, boneName);
        if (!bone || !sprite) {
            eng::log("BrideModel: painted make-up for %s skipped (%s)", boneName.c_str(),
                     bone ? "no picture" : "no such bone");
            continue;
        }
        // A new skin borrows only the sprite's frame, so the sprite in the map is not hung into
        // the armature itself.
        eng::Skin* skin = eng::Skin::create();
        skin->setSpriteFrame(sprite->getSpriteFrame());
        skin->setFlippedY(true);
        bone->addDisplay(skin, 0);
        bone->changeDisplayWithIndex(0, true);
    }
}

eng::Armature* restoreDressModel(const GameData::MakeMap& makeMap) {
    eng::Armature* bride = ArmatureLoader::createFromFile(kArmatureFile, kArmatureName);
    if (!bride) return nullptr;
    GameData* data = record();
    eng::log("===== the hair id is %ld", data->getHair_styleID());
    // The list holds dress_1 and other bones that are filled below, so hiding them any later would
    // undress her again.
    hideAll(bride);
    const long modelId = data->getModelId();
    // With model id 0 the body bone keeps what the armature file gave it.
    if (modelId != 0)
        addBoneSkin(bride, "dress_model_1",
                    "content/dress/model/dress_model_" + std::to_string(modelId) + ".png");
    hideBone(bride, "f_close_eye");
    // A bride is not left without gown or shoes for want of a choice: id 0 stands for item 1, so
    // dress 0 loads dress/1.png.
    addBoneSkin(bride, "dress_1", itemPicture("dress", data->getDressID() != 0 ? data->getDressID() : 1));
    addBoneSkin(bride, "shoes_1", itemPicture("shoes", data->getShosesID() != 0 ? data->getShosesID() : 1));
    restoreEyes(bride, modelId);
    restoreOptionalItem(bride, "accessories", data->getAccessoriesID());
    restoreOptionalItem(bride, "veil", data->getVeilID());
    restoreOptionalItem(bride, "wraps", data->getWrapsID());
    restoreOptionalItem(bride, "gloves", data->getGlovesID());
    restoreOptionalItem(bride, "earings", data->getEaringsID());
    // Cleared only after the earrings are on. Headwear and necklace are treated alike below, while
    // the ids of accessories, veil, wraps and gloves stay and come back on the next restore.
    if (data->getEaringsID() != 0) data->setEaringsID(0);
    restoreHair(bride, modelId);
    restoreOptionalItem(bride, "headwear", data->getHeadwearID());
    if (data->getHeadwearID() != 0) data->setHeadwearID(0);
    restoreOptionalItem(bride, "necklace", data->getNecklaceID());
    if (data->getNecklaceID() != 0) data->setNecklaceID(0);
    // Make-up uses display 0 as the items do, and some make-up bones may be among those hidden
    // above, so it must follow both steps.
    applyMakeMap(bride, makeMap);
    return bride;
}

eng::Armature* createDefaultDressModel() {
    eng::Armature* bride = ArmatureLoader::createFromFile(kArmatureFile, kArmatureName);
    if (!bride) return nullptr;
    const std::string modelId = std::to_string(record()->getModelId());
    addBoneSkin(bride, "dress_model_1", "content/dress/model/dress_model_" + modelId + ".png");
    addBoneSkin(bride, "contact_lens", "makeup/contact_lens/" + modelId + ".png");
    // The shared list does not cover the hair, so it is hidden separately until her own style goes
    // on below.
    hideBone(bride, "hair_style_1");
    hideAll(bride);
    hideBone(bride, "f_close_eye");
    addBoneSkin(bride, "dress_1", "content/makeup/dress/1.png");
    addBoneSkin(bride, "shoes_1", "content/makeup/shoes/1.png");
    addBoneSkin(bride, "hair_style_1", "content/makeup/hair_style/" + modelId + ".png");
    return bride;
}

// A node can hang under one parent only, so she is detached before being added elsewhere. Null
// passes straight through.
eng::Armature* adoptKeptBride(eng::Armature* armature) {
    if (armature && armature->getParent()) armature->removeFromParent();
    return armature;
}

}  // namespace BrideModel
