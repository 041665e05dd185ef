// Armature files: parsed, registered, built and every movement played for a while.
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/ArmatureFileReader.h"
#include "engine/scene/Scene.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

LUMARELLE_FUZZ_TARGET(armature) {
    fuzz::prepare();
    const std::string path = fuzz::writeInput(data, size, "armature.ExportJson");
    eng::ArmatureDataManager& manager = eng::ArmatureDataManager::getInstance();
    if (manager.addArmatureFileInfo(path)) {
        const auto parsed = eng::ArmatureFileReader::getInstance().read(path);
        if (eng::Armature* armature = eng::Armature::create(parsed->name)) {
            fuzz::scene().addChild(armature);
            // Each movement gets three frames before the next one replaces it; a file without
            // movements only has its armature added and removed.
            for (const eng::MovementData& movement : parsed->movements) {
                armature->getAnimation()->play(movement.name);
                fuzz::runFrames(3);
            }
            armature->removeFromParent();
        }
    }
    // Runs for refused files too. Every input arrives under the same path, so nothing registered
    // or read from this one may remain for the next. The armature has already left the scene by
    // then.
    manager.removeAll();
    eng::ArmatureFileReader::getInstance().purge();
    fuzz::forgetCachesNowAndThen();
}
