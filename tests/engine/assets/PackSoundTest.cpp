/*
 * Checks that unusually spelled sound names resolve, and that a mixer on SDL's dummy driver
 * accepts each mp3 as an effect and one track as music. The log is captured during playback, so a
 * problem that is merely logged fails the test too.
 */
#include <cstdlib>
#include <string>

#include "engine/audio/MixerAudioBackend.h"
#include "engine/base/Log.h"
#include "tests/engine/assets/PackFixture.h"

namespace eng {
namespace {

using PackSoundTest = PackTest;

// Names with characters that a careless generator or copy step would mangle.
TEST_F(PackSoundTest, UnusualNamesArePresentAsWritten) {
    for (const char* path :
         {"sound/bg/home&map.mp3", "sound/bg/bath&spa.mp3", "sound/bg/make&dress.mp3",
          "sound/model/that's_a_special_one.mp3", "sound/model/bath/that's_a_special_one.mp3",
          "sound/model/spa/spa_ouch,it hurts.mp3"}) {
        EXPECT_TRUE(resolves(path)) << path;
    }
}

TEST_F(PackSoundTest, EverySoundDecodesInTheMixer) {
    const char* previousDriver = std::getenv("SDL_AUDIODRIVER");
    const std::string restore = previousDriver ? previousDriver : "";
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto mixer = MixerAudioBackend::open();
    // Put back before the skip below can leave the test, because the environment belongs to the
    // whole process.
    if (restore.empty()) {
        ::unsetenv("SDL_AUDIODRIVER");
    } else {
        ::setenv("SDL_AUDIODRIVER", restore.c_str(), 1);
    }
    if (!mixer) GTEST_SKIP() << "SDL audio cannot start with the dummy driver here";

    const auto sounds = packFiles("sound", ".mp3");
    EXPECT_FALSE(sounds.empty());
    LogCapture log;
    for (const std::string& sound : sounds) {
        EXPECT_GE(mixer->playEffect(FileUtils::getInstance().fullPathForFilename(sound), false), 0) << sound;
        mixer->stopAllEffects();
    }
    mixer->playBackgroundMusic(FileUtils::getInstance().fullPathForFilename("sound/bg/home&map.mp3"), true);
    EXPECT_TRUE(mixer->isBackgroundMusicPlaying());
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

}  // namespace
}  // namespace eng
