/*
 * Appends each request to a call list in the order received and keeps two flags, loaded and
 * paused, from which the music state is answered.
 */
#include "engine/audio/SilentAudioBackend.h"

namespace eng {

int SilentAudioBackend::playEffect(const std::string& fullPath, bool loop) {
    // Ids count up from 1 as if the effect had started; clearing the call list does not restart
    // them.
    const int id = ++lastId_;
    calls_.emplace_back(AudioOp::PLAY_EFFECT, fullPath, id, loop);
    return id;
}

void SilentAudioBackend::stopEffect(int id) {
    calls_.emplace_back(AudioOp::STOP_EFFECT, "", id);
}

void SilentAudioBackend::stopAllEffects() {
    calls_.emplace_back(AudioOp::STOP_ALL_EFFECTS);
}

void SilentAudioBackend::pauseAllEffects() {
    calls_.emplace_back(AudioOp::PAUSE_ALL_EFFECTS);
}

void SilentAudioBackend::resumeAllEffects() {
    calls_.emplace_back(AudioOp::RESUME_ALL_EFFECTS);
}

void SilentAudioBackend::playBackgroundMusic(const std::string& fullPath, bool loop) {
    calls_.emplace_back(AudioOp::PLAY_MUSIC, fullPath, -1, loop);
    // Stays set until music is stopped, even without looping, because no track runs out here.
    musicLoaded_ = true;
    musicPaused_ = false;
}

void SilentAudioBackend::pauseBackgroundMusic() {
    calls_.emplace_back(AudioOp::PAUSE_MUSIC);
    musicPaused_ = true;
}

void SilentAudioBackend::resumeBackgroundMusic() {
    calls_.emplace_back(AudioOp::RESUME_MUSIC);
    musicPaused_ = false;
}

void SilentAudioBackend::stopBackgroundMusic() {
    calls_.emplace_back(AudioOp::STOP_MUSIC);
    musicLoaded_ = false;
    musicPaused_ = false;
}

}  // namespace eng
