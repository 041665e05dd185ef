#pragma once

#include <string>

namespace eng {

// What the audio engine asks of a sound output. Paths arrive resolved (full paths of existing files).
// Effect ids are positive and never reused within a backend's life; -1 means nothing plays.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual int playEffect(const std::string& fullPath, bool loop) = 0;
    virtual void stopEffect(int id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;

    virtual void playBackgroundMusic(const std::string& fullPath, bool loop) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual void stopBackgroundMusic() = 0;
    // True while music is playing and not paused.
    virtual bool isBackgroundMusicPlaying() const = 0;
};

}  // namespace eng
