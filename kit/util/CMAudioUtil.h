#pragma once

#include <string>
#include <vector>

#include "kit/util/SingleTon.h"

// The game's sound, gated by one switch that the player flips and that is kept in the stored
// settings across runs. It remembers the music it was last asked to play so that scenes can
// ask for their music on every entry without restarting it.
class CMAudioUtil : public SingleTon<CMAudioUtil> {
public:
    // The id of the playing effect, or -1 while sound is switched off (or the file is missing).
    int playEffect(const std::string& path, bool loop = false);
    // One entry of `paths`, drawn from the game's random stream, played once.
    int playRandomEffect(const std::vector<std::string>& paths);
    void stopEffectBySoundId(int soundId);
    void stopAllEffect();

    // Loops `path`; a request for the remembered music does nothing.
    void playBackGroundMusic(const std::string& path);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // The remembered music; "" forgets it, so that the next request starts from the beginning.
    void setBackGroundMusicPath(const std::string& path) { musicPath_ = path; }
    const std::string& getBackGroundMusicPath() const { return musicPath_; }

    bool getAudioState() const;
    // Turns all sound off or on and stores the choice.
    void switchAllAudioByVoice();

private:
    friend class SingleTon<CMAudioUtil>;
    CMAudioUtil() = default;

    std::string musicPath_;
};
