#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace eng {

// Sound through the audio device: effects are decoded once per path and mixed on a set of
// channels; one music stream plays beside them.
class MixerAudioBackend : public AudioBackend {
public:
    // Opens the audio device, or logs why it cannot and returns null.
    static std::unique_ptr<MixerAudioBackend> open();
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    int playEffect(const std::string& fullPath, bool loop) override;
    void stopEffect(int id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;

    void playBackgroundMusic(const std::string& fullPath, bool loop) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void stopBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;

private:
    MixerAudioBackend();
    // The decoded effect, or null when it could not be decoded (remembered, so it is logged once).
    Mix_Chunk* chunkFor(const std::string& fullPath);
    void freeMusic();

    std::map<std::string, Mix_Chunk*> chunks_;
    // Which effect id each channel last started; a channel that finished keeps a stale id,
    // so lookups also ask the mixer whether the channel still plays.
    std::vector<int> channelIds_;
    int lastId_ = 0;
    Mix_Music* music_ = nullptr;
};

}  // namespace eng
