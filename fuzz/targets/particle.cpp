// Particle plists: read into an emitter that runs and draws for a few frames.
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

LUMARELLE_FUZZ_TARGET(particle) {
    fuzz::prepare();
    const std::string path = fuzz::writeInput(data, size, "emitter.plist");
    if (eng::ParticleSystem* system = eng::ParticleSystem::create(path)) {
        system->setPosition({80, 120});
        fuzz::scene().addChild(system);
        fuzz::runFrames(4);
        system->removeFromParent();
    }
    fuzz::forgetCachesNowAndThen();
}
