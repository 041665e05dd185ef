/*
 * Passes sound requests to the audio engine, subject to a switch kept in the user defaults.
 * Starting, pausing and resuming check the switch, while the stop calls go straight through. The
 * last requested music path is kept even while sound is off, and switchAllAudioByVoice uses it to
 * bring the music back.
 */
#include "kit/util/CMAudioUtil.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/UserDefault.h"

namespace {

const char* const kAudioOnKey = "audio_on";

}  // namespace

int CMAudioUtil::playEffect(const std::string& path, bool loop) {
    if (!getAudioState()) return -1;
    return eng::AudioEngine::getInstance().playEffect(path, loop);
}

int CMAudioUtil::playRandomEffect(const std::vector<std::string>& paths) {
    if (paths.empty()) {
        eng::log("CMAudioUtil::playRandomEffect: empty list, nothing played");
        return -1;
    }
    const int last = static_cast<int>(paths.size()) - 1;
    // The entry is drawn before playEffect looks at the switch, so the random stream advances even
    // while sound is off.
    return playEffect(paths[static_cast<size_t>(eng::Random::getInstance().nextInt(0, last))], false);
}

void CMAudioUtil::stopEffectBySoundId(int soundId) {
    eng::AudioEngine::getInstance().stopEffect(soundId);
}

void CMAudioUtil::stopAllEffect() {
    eng::AudioEngine::getInstance().stopAllEffects();
}

void CMAudioUtil::playBackGroundMusic(const std::string& path) {
    if (path == musicPath_) return;
    musicPath_ = path;
    // While sound is off the request is only remembered; switching on starts it.
    if (getAudioState()) eng::AudioEngine::getInstance().playBackgroundMusic(path, true);
}

void CMAudioUtil::pauseBackgroundMusic() {
    if (getAudioState()) eng::AudioEngine::getInstance().pauseBackgroundMusic();
}

void CMAudioUtil::resumeBackgroundMusic() {
    if (getAudioState()) eng::AudioEngine::getInstance().resumeBackgroundMusic();
}

bool CMAudioUtil::getAudioState() const {
    // Sound counts as on until a choice has been stored.
    return eng::UserDefault::getInstance().getBoolForKey(kAudioOnKey, true);
}

void CMAudioUtil::switchAllAudioByVoice() {
    const bool on = !getAudioState();
    eng::UserDefault::getInstance().setBoolForKey(kAudioOnKey, on);
    eng::AudioEngine& audio = eng::AudioEngine::getInstance();
    // Switching off leaves musicPath_ alone, so switching on can start that music again; stopped
    // effects do not come back.
    if (!on) {
        audio.stopAllEffects();
        audio.stopBackgroundMusic();
    } else if (!musicPath_.empty()) {
        audio.playBackgroundMusic(musicPath_, true);
    }
}
