/*
 * Builds a loading view from a picture and a snow effect and keeps the background music paused
 * while the layer is on stage. Either asset may fail to load, and the layer still initialises
 * without it. Entering pauses the music and leaving resumes it, so the two hooks must stay paired.
 */
#include "Classes/layer/AdsLayer.h"

#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "kit/util/CMAudioUtil.h"
#include "kit/util/CMVisibleRect.h"

AdsLayer* AdsLayer::create() {
    return eng::create<AdsLayer>();
}

bool AdsLayer::init() {
    if (!LoadingLayerBase::init()) return false;
    if (eng::Sprite* picture = eng::Sprite::create("content/loading/loading_transition.jpg")) {
        CMVisibleRect::setPositionAdapted(picture, CMVisibleRect::getDesignCenter(), kBorderNone,
                                          kBorderNone);
        addChild(picture, 0);
    }
    if (eng::ParticleSystem* snow = eng::ParticleSystem::create("particle/map_snow.plist")) {
        CMVisibleRect::setPosition(snow, 320, 0, kBorderNone, kBorderTop);
        addChild(snow, 0);
    }
    return true;
}

void AdsLayer::onEnter() {
    LoadingLayerBase::onEnter();
    CMAudioUtil::getInstance()->pauseBackgroundMusic();
    // Forgetting the music makes the next scene's request start it from its beginning,
    // even when it is the file that played before.
    CMAudioUtil::getInstance()->setBackGroundMusicPath("");
}

// Music resumes before the base class handles the exit, the reverse of the order in onEnter.
void AdsLayer::onExit() {
    CMAudioUtil::getInstance()->resumeBackgroundMusic();
    LoadingLayerBase::onExit();
}
