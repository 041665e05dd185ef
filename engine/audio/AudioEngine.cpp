/*
 * Passes sound requests to the current backend, after turning asset paths into full paths for the
 * calls that start a sound. A silent backend stands in from construction, when no device opens and
 * after the end, so the forwarding methods need no null check. Changing the backend does not carry
 * over what was playing.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace eng {

AudioEngine& AudioEngine::getInstance() {
    static AudioEngine engine;
    return engine;
}

AudioEngine::AudioEngine() : backend_(std::make_unique<SilentAudioBackend>()) {}

void AudioEngine::start(AudioOutput output) {
    if (output == AudioOutput::DEVICE) {
        // A null mixer means that no device could be opened; control then falls through to the
        // silent backend below.
        if (auto mixer = MixerAudioBackend::open()) {
            setBackend(std::move(mixer));
            return;
        }
        log("audio: no audio device, sound stays silent");
    }
    setBackend(std::make_unique<SilentAudioBackend>());
}

AudioBackend& AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // The old backend goes first so that a device it holds is free for the new one.
    backend_.reset();
    // A null argument selects silence, which is how end() shuts the sound down while later calls
    // still work.
    backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
    return *backend_;
}

void AudioEngine::end() {
    setBackend(nullptr);
}

std::string AudioEngine::resolve(const std::string& path) {
    std::string fullPath = FileUtils::getInstance().fullPathForFilename(path);
    // insert().second is true just the first time a path is added, so a missing sound requested
    // repeatedly is logged once. The lookup itself is repeated, so a file that turns up later can
    // play.
    if (fullPath.empty() && reportedMissing_.insert(path).second) {
        logAssetNotLoaded("audio", path, "no such sound file");
    }
    return fullPath;
}

int AudioEngine::playEffect(const std::string& path, bool loop) {
    const std::string fullPath = resolve(path);
    if (fullPath.empty()) return -1;
    return backend_->playEffect(fullPath, loop);
}

void AudioEngine::stopEffect(int id) {
    // Lets callers pass back the -1 that playEffect gives for a missing file.
    if (id > 0) backend_->stopEffect(id);
}

void AudioEngine::stopAllEffects() {
    backend_->stopAllEffects();
}

void AudioEngine::pauseAllEffects() {
    backend_->pauseAllEffects();
}

void AudioEngine::resumeAllEffects() {
    backend_->resumeAllEffects();
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    const std::string fullPath = resolve(path);
    // A missing file leaves the music already playing as it is.
    if (fullPath.empty()) return;
    backend_->playBackgroundMusic(fullPath, loop);
}

void AudioEngine::pauseBackgroundMusic() {
    backend_->pauseBackgroundMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    backend_->resumeBackgroundMusic();
}

void AudioEngine::stopBackgroundMusic() {
    backend_->stopBackgroundMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    return backend_->isBackgroundMusicPlaying();
}

}  // namespace eng
