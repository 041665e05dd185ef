#pragma once

#include <memory>
#include <set>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace eng {

enum class AudioOutput {
    SILENT,  // muted or headless: nothing reaches a device
    DEVICE,  // the sound card, falling back to silent when it cannot be opened
};

// The engine's sound: effects with ids and one background music, played through the backend the
// host chose at start-up. Resource paths go through the file search paths; a missing file is
// logged once per path and plays nothing (effect id -1).
class AudioEngine {
public:
    static AudioEngine& getInstance();

    void start(AudioOutput output);
    // Replaces the backend (tests install their own); returns the one now in use.
    AudioBackend& setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& getBackend() const { return *backend_; }
    // Lets go of the device before the host shuts its media layer down; sound stays silent after.
    void end();

    int playEffect(const std::string& path, bool loop = false);
    void stopEffect(int id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();

    void playBackgroundMusic(const std::string& path, bool loop = true);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void stopBackgroundMusic();
    bool isBackgroundMusicPlaying() const;

private:
    AudioEngine();
    // The full path of a sound resource, or "" after logging (once per path) that it is missing.
    std::string resolve(const std::string& path);

    std::unique_ptr<AudioBackend> backend_;
    std::set<std::string> reportedMissing_;
};

}  // namespace eng
