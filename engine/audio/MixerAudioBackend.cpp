/*
 * Plays effects and one music stream through SDL_mixer. The device is opened before an object can
 * exist and released by the destructor, so the other methods can count on an open mixer. An effect
 * path becomes a cached chunk, then a mixer channel, then an id; the channel table leads from that
 * id back to its channel when the effect is stopped.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/base/Log.h"

namespace eng {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kChannelsOut = 2;
constexpr int kBufferSamples = 1024;
// Voice lines, tool loops and interface clicks can overlap; this leaves room for all of them.
constexpr int kEffectChannels = 32;

// Each failure undoes the steps already taken, so the caller has nothing to release after a false
// result.
bool openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio: cannot initialise SDL audio (%s)", SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kChannelsOut, kBufferSamples) != 0) {
        log("audio: cannot open the audio device (%s)", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open() {
    if (!openDevice()) return nullptr;
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend());
}

MixerAudioBackend::MixerAudioBackend() {
    // The mixer reports how many channels it really allocated, and the table follows that number.
    // Zero marks a channel without an effect, as ids start at 1.
    const int channels = Mix_AllocateChannels(kEffectChannels);
    channelIds_.assign(static_cast<size_t>(channels), 0);
}

MixerAudioBackend::~MixerAudioBackend() {
    // Channels must stop before their chunks are freed, and both must happen while the mixer is
    // still open.
    Mix_HaltChannel(-1);
    freeMusic();
    for (auto& [path, chunk] : chunks_) {
        if (chunk) Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::chunkFor(const std::string& fullPath) {
    if (auto found = chunks_.find(fullPath); found != chunks_.end()) return found->second;
    // The stream stays ours: the mixer does not free it on every failure path.
    SDL_RWops* stream = SDL_RWFromFile(fullPath.c_str(), "rb");
    Mix_Chunk* chunk = stream ? Mix_LoadWAV_RW(stream, 0) : nullptr;
    if (stream) SDL_RWclose(stream);
    if (!chunk) logAssetNotLoaded("audio", fullPath, std::string("cannot decode effect: ") + Mix_GetError());
    // Chunks stay cached until the destructor, so none is freed while a channel still plays it.
    chunks_[fullPath] = chunk;
    return chunk;
}

int MixerAudioBackend::playEffect(const std::string& fullPath, bool loop) {
    Mix_Chunk* chunk = chunkFor(fullPath);
    if (!chunk) return -1;
    // Channel -1 asks for the first free one. The last argument counts extra repeats: 0 plays
    // once, -1 loops without end.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        log("audio: no free channel for %s", fullPath.c_str());
        return -1;
    }
    const int id = ++lastId_;
    // Replaces the id of the effect that used this channel before, so that older id can no longer
    // stop the new sound.
    if (static_cast<size_t>(channel) < channelIds_.size()) channelIds_[static_cast<size_t>(channel)] = id;
    return id;
}

void MixerAudioBackend::stopEffect(int id) {
    for (size_t channel = 0; channel < channelIds_.size(); ++channel) {
        if (channelIds_[channel] != id) continue;
        if (Mix_Playing(static_cast<int>(channel))) Mix_HaltChannel(static_cast<int>(channel));
        channelIds_[channel] = 0;
    }
}

void MixerAudioBackend::stopAllEffects() {
    Mix_HaltChannel(-1);
    channelIds_.assign(channelIds_.size(), 0);
}

void MixerAudioBackend::pauseAllEffects() {
    Mix_Pause(-1);
}

void MixerAudioBackend::resumeAllEffects() {
    Mix_Resume(-1);
}

void MixerAudioBackend::freeMusic() {
    if (!music_) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
}

void MixerAudioBackend::playBackgroundMusic(const std::string& fullPath, bool loop) {
    // The old track is released first, so a failed load leaves silence rather than the previous
    // music.
    freeMusic();
    music_ = Mix_LoadMUS(fullPath.c_str());
    if (!music_) {
        logAssetNotLoaded("audio", fullPath, std::string("cannot decode music: ") + Mix_GetError());
        return;
    }
    // Music counts plays, not extra repeats, so 1 here means once.
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
        log("audio: cannot play music %s (%s)", fullPath.c_str(), Mix_GetError());
    }
}

void MixerAudioBackend::pauseBackgroundMusic() {
    Mix_PauseMusic();
}

void MixerAudioBackend::resumeBackgroundMusic() {
    Mix_ResumeMusic();
}

void MixerAudioBackend::stopBackgroundMusic() {
    freeMusic();
}

bool MixerAudioBackend::isBackgroundMusicPlaying() const {
    // The mixer still reports a paused track as playing, hence the separate check.
    return music_ && Mix_PlayingMusic() && !Mix_PausedMusic();
}

}  // namespace eng
