#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace eng {

enum class AudioOp {
    PLAY_EFFECT,
    STOP_EFFECT,
    STOP_ALL_EFFECTS,
    PAUSE_ALL_EFFECTS,
    RESUME_ALL_EFFECTS,
    PLAY_MUSIC,
    PAUSE_MUSIC,
    RESUME_MUSIC,
    STOP_MUSIC,
};

// One request as the silent backend received it; fields that do not apply stay empty.
struct AudioCall {
    AudioCall(AudioOp op_, std::string path_ = "", int id_ = -1, bool loop_ = false)
        : op(op_), path(std::move(path_)), id(id_), loop(loop_) {}

    AudioOp op;
    std::string path;
    int id;
    bool loop;

    bool operator==(const AudioCall&) const = default;
};

// Plays nothing and remembers every request, for tests and headless runs. Keeps the music state
// so that callers asking whether music plays get the answer a real output would give.
class SilentAudioBackend : public AudioBackend {
public:
    int playEffect(const std::string& fullPath, bool loop) override;
    void stopEffect(int id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;

    void playBackgroundMusic(const std::string& fullPath, bool loop) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void stopBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return musicLoaded_ && !musicPaused_; }

    const std::vector<AudioCall>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

private:
    std::vector<AudioCall> calls_;
    int lastId_ = 0;
    bool musicLoaded_ = false;
    bool musicPaused_ = false;
};

}  // namespace eng
