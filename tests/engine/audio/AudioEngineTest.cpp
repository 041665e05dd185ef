/*
 * Runs the audio engine on small WAV files generated in a temporary folder. The fixture adds that
 * folder to the search paths and installs a SilentAudioBackend, whose recorded calls show what
 * AudioEngine passes on after resolving names and turning away invalid ids. The mixer tests go to
 * MixerAudioBackend directly, so they use full paths and set the SDL driver through
 * ScopedEnvironment before calling open. The last test makes the engine itself fall back when no
 * device opens.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace fs = std::filesystem;
using namespace eng;

namespace {

// Writes the lowest byte first: 22050 is 0x5622, so with 4 bytes the file gets 22 56 00 00 in hex.
// With 2 bytes the upper half of the value is dropped. At most 4 bytes may be asked for, as a
// shift by 32 is undefined for a uint32_t.
void writeLittleEndian(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A quarter second of 16-bit mono silence.
void writeSilentWav(const std::string& path) {
    // The integer division gives 5512 samples, and at 2 bytes each 11024 bytes of data.
    constexpr uint32_t rate = 22050, samples = rate / 4, dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    out << "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the format chunk
    // and 8 for the data chunk's header make 36, so the field holds 11060.
    writeLittleEndian(out, 36 + dataBytes, 4);
    out << "WAVEfmt ";
    writeLittleEndian(out, 16, 4);
    writeLittleEndian(out, 1, 2);  // PCM
    writeLittleEndian(out, 1, 2);  // mono
    writeLittleEndian(out, rate, 4);
    // Bytes per second, followed by bytes per sample frame and bits per sample; all three must
    // agree with 16-bit mono.
    writeLittleEndian(out, rate * 2, 4);
    writeLittleEndian(out, 2, 2);
    writeLittleEndian(out, 16, 2);
    out << "data";
    writeLittleEndian(out, dataBytes, 4);
    for (uint32_t i = 0; i < dataBytes; ++i) out.put(0);
}

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        folder_ = fs::temp_directory_path() / ("lumarelle_audio_" + std::to_string(::getpid()));
        fs::create_directories(folder_ / "sound");
        writeSilentWav((folder_ / "sound" / "click.wav").string());
        writeSilentWav((folder_ / "sound" / "theme.wav").string());
        // Saved before the folder is added, so that TearDown can restore the list without it.
        savedSearchPaths_ = FileUtils::getInstance().getSearchPaths();
        FileUtils::getInstance().addSearchPath(folder_.string());
        // The cast fits because the backend was created in this same expression.
        silent_ = static_cast<SilentAudioBackend*>(
            &AudioEngine::getInstance().setBackend(std::make_unique<SilentAudioBackend>()));
    }
    // Ends the engine before the sound files are deleted, and restores the search paths so that
    // later tests do not look in a removed folder.
    void TearDown() override {
        AudioEngine::getInstance().end();
        FileUtils::getInstance().setSearchPaths(savedSearchPaths_);
        fs::remove_all(folder_);
    }
    std::string fullPath(const std::string& name) const { return (folder_ / name).string(); }

    fs::path folder_;
    std::vector<std::string> savedSearchPaths_;
    // Does not own the backend; the unique_ptr went to the engine.
    SilentAudioBackend* silent_ = nullptr;
};

TEST_F(AudioEngineTest, EffectsGetIncreasingIdsAndEveryCallIsRecorded) {
    AudioEngine& audio = AudioEngine::getInstance();
    const int first = audio.playEffect("sound/click.wav");
    const int second = audio.playEffect("sound/click.wav", true);
    EXPECT_GT(first, 0);
    EXPECT_GT(second, first);
    audio.stopEffect(first);
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.stopAllEffects();

    // The engine is given a relative name but the backend records the full path, which shows that
    // the name is resolved before the call is passed on.
    const std::string click = fullPath("sound/click.wav");
    const std::vector<AudioCall> expected = {
        {AudioOp::PLAY_EFFECT, click, first, false},
        {AudioOp::PLAY_EFFECT, click, second, true},
        {AudioOp::STOP_EFFECT, "", first, false},
        {AudioOp::PAUSE_ALL_EFFECTS},
        {AudioOp::RESUME_ALL_EFFECTS},
        {AudioOp::STOP_ALL_EFFECTS},
    };
    EXPECT_EQ(silent_->calls(), expected);
}

// playEffect returns -1 when it plays nothing, so a caller may hand that value straight to
// stopEffect. Neither it nor 0 may show up in the recorded calls.
TEST_F(AudioEngineTest, StoppingAnInvalidIdReachesNoBackend) {
    AudioEngine::getInstance().stopEffect(-1);
    AudioEngine::getInstance().stopEffect(0);
    EXPECT_TRUE(silent_->calls().empty());
}

TEST_F(AudioEngineTest, BackgroundMusicFollowsPlayPauseResumeStop) {
    AudioEngine& audio = AudioEngine::getInstance();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("sound/theme.wav");
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying()) << "nothing to resume after a stop";

    ASSERT_FALSE(silent_->calls().empty());
    // Music is recorded with id -1, and it loops when the caller does not say otherwise.
    EXPECT_EQ(silent_->calls().front(),
              (AudioCall{AudioOp::PLAY_MUSIC, fullPath("sound/theme.wav"), -1, true}));
}

TEST_F(AudioEngineTest, MissingFileIsLoggedOncePerPathAndPlaysNothing) {
    LogCapture capture;
    AudioEngine& audio = AudioEngine::getInstance();
    EXPECT_EQ(audio.playEffect("sound/nowhere.mp3"), -1);
    EXPECT_EQ(audio.playEffect("sound/nowhere.mp3", true), -1);
    audio.playBackgroundMusic("sound/nowhere.mp3");
    audio.playBackgroundMusic("sound/gone.ogg");

    EXPECT_EQ(capture.count("sound/nowhere.mp3"), 1u);
    EXPECT_EQ(capture.count("sound/gone.ogg"), 1u);
    EXPECT_TRUE(silent_->calls().empty());
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

// Sets an environment variable for the length of a scope. Declared before the mixer, it is
// destroyed after it, so the mixer also closes with the chosen driver still set.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        // Copied into a string, because the pointer from getenv may not survive the setenv that
        // follows.
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value, 1);
    }
    ~ScopedEnvironment() {
        if (old_.empty()) {
            ::unsetenv(name_);
        } else {
            ::setenv(name_, old_.c_str(), 1);
        }
    }

private:
    // Just the pointer is kept, so the name must outlive this object; the callers pass string
    // literals.
    const char* name_;
    std::string old_;
};

TEST_F(AudioEngineTest, MixerPlaysAGeneratedWavOnTheDummyDevice) {
    ScopedEnvironment driver("SDL_AUDIODRIVER", "dummy");
    auto mixer = MixerAudioBackend::open();
    if (!mixer) GTEST_SKIP() << "SDL audio cannot start with the dummy driver here";

    // The looping effect is started first and is still active when the second begins, so the ids
    // must differ and increase.
    const int looping = mixer->playEffect(fullPath("sound/click.wav"), true);
    const int once = mixer->playEffect(fullPath("sound/click.wav"), false);
    EXPECT_GT(looping, 0);
    EXPECT_GT(once, looping);
    mixer->stopEffect(looping);
    mixer->stopAllEffects();

    mixer->playBackgroundMusic(fullPath("sound/theme.wav"), true);
    EXPECT_TRUE(mixer->isBackgroundMusicPlaying());
    mixer->pauseBackgroundMusic();
    EXPECT_FALSE(mixer->isBackgroundMusicPlaying());
    mixer->resumeBackgroundMusic();
    EXPECT_TRUE(mixer->isBackgroundMusicPlaying());
    mixer->stopBackgroundMusic();
    EXPECT_FALSE(mixer->isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, MixerLogsAnUndecodableEffectOnce) {
    ScopedEnvironment driver("SDL_AUDIODRIVER", "dummy");
    auto mixer = MixerAudioBackend::open();
    if (!mixer) GTEST_SKIP() << "SDL audio cannot start with the dummy driver here";
    // The temporary stream is destroyed at the end of this statement, which closes the file before
    // the mixer opens it.
    std::ofstream(fullPath("sound/broken.wav")) << "not a sound";

    LogCapture capture;
    EXPECT_EQ(mixer->playEffect(fullPath("sound/broken.wav"), false), -1);
    EXPECT_EQ(mixer->playEffect(fullPath("sound/broken.wav"), false), -1);
    EXPECT_EQ(capture.count("broken.wav"), 1u);
}

// An unknown driver name makes SDL's audio start fail on any machine, with or without a sound
// device.
TEST_F(AudioEngineTest, DeviceOutputFallsBackToSilentWhenNoDeviceOpens) {
    ScopedEnvironment driver("SDL_AUDIODRIVER", "no_such_driver");
    LogCapture capture;
    AudioEngine::getInstance().start(AudioOutput::DEVICE);
    // The pointer form of dynamic_cast gives null for another backend type, so a mismatch is a
    // failed check and not an exception.
    EXPECT_NE(dynamic_cast<SilentAudioBackend*>(&AudioEngine::getInstance().getBackend()), nullptr);
    EXPECT_TRUE(capture.contains("audio: no audio device, sound stays silent"));
}

}  // namespace
