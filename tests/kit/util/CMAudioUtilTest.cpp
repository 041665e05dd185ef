/*
 * Checks how CMAudioUtil turns requests for music and effects into calls on the audio backend. The
 * tests drive the singleton against a SilentAudioBackend whose call list is the evidence: they
 * count the calls of one kind or look at the last one. The asset root points at the kit test data,
 * and the settings live in a temporary folder, so the sound switch starts from empty settings. The
 * remembered music path belongs to the singleton, not to a test, so it is emptied both before and
 * after each one.
 */
#include "kit/util/CMAudioUtil.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Random.h"
#include "engine/base/UserDefault.h"
#include "tests/support/kit/TempStorage.h"

namespace {

class CMAudioUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = eng::FileUtils::getInstance().getAssetRoot();
        eng::FileUtils::getInstance().setAssetRoot(std::string(LUMARELLE_TEST_DATA_DIR) + "/kit");
        auto backend = std::make_unique<eng::SilentAudioBackend>();
        // The pointer has to be taken before the move, which leaves the local empty. From then on
        // the engine owns the backend and backend_ only looks at it.
        backend_ = backend.get();
        eng::AudioEngine::getInstance().setBackend(std::move(backend));
        audio()->setBackGroundMusicPath("");
    }
    void TearDown() override {
        audio()->setBackGroundMusicPath("");
        // Takes the test's backend out of the engine, so backend_ must not be used after this
        // line.
        eng::AudioEngine::getInstance().setBackend(nullptr);
        eng::FileUtils::getInstance().setAssetRoot(previousRoot_);
    }

    static CMAudioUtil* audio() { return CMAudioUtil::getInstance(); }

    size_t countCalls(eng::AudioOp op) const {
        size_t n = 0;
        for (const auto& call : backend_->calls()) n += call.op == op ? 1 : 0;
        return n;
    }
    // Reads the end of the list, so at least one call must have been recorded since it was last
    // cleared.
    const eng::AudioCall& lastCall() const { return backend_->calls().back(); }
    // The size check comes first, since the subtraction would wrap around if tail were the longer
    // text.
    static bool endsWith(const std::string& text, const std::string& tail) {
        return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
    }

    // As a member it is built before SetUp runs and destroyed after TearDown, so the storage
    // folder is there for both.
    kittest::TempStorage storage_;
    eng::SilentAudioBackend* backend_ = nullptr;
    std::string previousRoot_;
};

TEST_F(CMAudioUtilTest, RemembersTheMusicItPlays) {
    audio()->playBackGroundMusic("sound/home.mp3");
    // Asking for the music that is already playing must add no second PLAY_MUSIC call.
    audio()->playBackGroundMusic("sound/home.mp3");
    EXPECT_EQ(countCalls(eng::AudioOp::PLAY_MUSIC), 1u);
    EXPECT_TRUE(lastCall().loop);
    EXPECT_EQ(audio()->getBackGroundMusicPath(), "sound/home.mp3");

    audio()->playBackGroundMusic("sound/bath.mp3");
    EXPECT_EQ(countCalls(eng::AudioOp::PLAY_MUSIC), 2u);
    EXPECT_TRUE(endsWith(lastCall().path, "sound/bath.mp3"));
}

TEST_F(CMAudioUtilTest, ForgottenMusicStartsAgainFromItsBeginning) {
    audio()->playBackGroundMusic("sound/bath.mp3");
    audio()->pauseBackgroundMusic();
    // With the path emptied, the next request for the same file counts as new, which gives two
    // PLAY_MUSIC calls instead of one.
    audio()->setBackGroundMusicPath("");
    audio()->playBackGroundMusic("sound/bath.mp3");
    audio()->resumeBackgroundMusic();

    EXPECT_EQ(countCalls(eng::AudioOp::PLAY_MUSIC), 2u);
    EXPECT_EQ(countCalls(eng::AudioOp::PAUSE_MUSIC), 1u);
    EXPECT_EQ(countCalls(eng::AudioOp::RESUME_MUSIC), 1u);
    EXPECT_TRUE(backend_->isBackgroundMusicPlaying());
}

TEST_F(CMAudioUtilTest, EffectsPlayWithIdsWhileSoundIsOn) {
    ASSERT_TRUE(audio()->getAudioState());
    const int id = audio()->playEffect("sound/click.mp3");
    EXPECT_GT(id, 0);
    EXPECT_FALSE(lastCall().loop);
    const int looping = audio()->playEffect("sound/click.mp3", true);
    EXPECT_TRUE(lastCall().loop);
    EXPECT_NE(looping, id);

    audio()->stopEffectBySoundId(looping);
    EXPECT_EQ(lastCall(), eng::AudioCall(eng::AudioOp::STOP_EFFECT, "", looping));
    audio()->stopAllEffect();
    EXPECT_EQ(lastCall().op, eng::AudioOp::STOP_ALL_EFFECTS);
    // An effect can also give -1 while the sound is on, so -1 alone doesn't mean that the switch
    // is off.
    EXPECT_EQ(audio()->playEffect("sound/missing.mp3"), -1);
}

TEST_F(CMAudioUtilTest, SwitchedOffEverythingIsSilentAndIdsAreMinusOne) {
    audio()->playBackGroundMusic("sound/home.mp3");
    audio()->switchAllAudioByVoice();
    EXPECT_FALSE(audio()->getAudioState());
    EXPECT_EQ(countCalls(eng::AudioOp::STOP_ALL_EFFECTS), 1u);
    EXPECT_EQ(countCalls(eng::AudioOp::STOP_MUSIC), 1u);

    // Drops the music and stop calls made so far, so that the empty list below proves no request
    // reached the backend while the sound was off.
    backend_->clearCalls();
    EXPECT_EQ(audio()->playEffect("sound/click.mp3"), -1);
    EXPECT_EQ(audio()->playEffect("sound/click.mp3", true), -1);
    EXPECT_EQ(audio()->playRandomEffect({"sound/voice1.mp3", "sound/voice2.mp3"}), -1);
    audio()->playBackGroundMusic("sound/bath.mp3");
    audio()->pauseBackgroundMusic();
    audio()->resumeBackgroundMusic();
    EXPECT_TRUE(backend_->calls().empty());

    // The music asked for while off is the one that starts when sound comes back.
    audio()->switchAllAudioByVoice();
    EXPECT_TRUE(audio()->getAudioState());
    // Switching on makes exactly one call. The assertion also keeps lastCall() from reading an
    // empty list.
    ASSERT_EQ(backend_->calls().size(), 1u);
    EXPECT_EQ(lastCall().op, eng::AudioOp::PLAY_MUSIC);
    EXPECT_TRUE(endsWith(lastCall().path, "sound/bath.mp3"));
    EXPECT_GT(audio()->playEffect("sound/click.mp3"), 0);
}

TEST_F(CMAudioUtilTest, TheSwitchIsKeptAcrossARestartOfTheSettings) {
    audio()->switchAllAudioByVoice();
    // Reading the settings again plays the part of a restart: the state below holds only if the
    // switch was written to them.
    eng::UserDefault::getInstance().reload();
    EXPECT_FALSE(audio()->getAudioState());

    audio()->switchAllAudioByVoice();
    eng::UserDefault::getInstance().reload();
    EXPECT_TRUE(audio()->getAudioState());
}

TEST_F(CMAudioUtilTest, RandomEffectPlaysOneEntryOnce) {
    // The seed makes the picks the same on each run. The checks accept either voice, so they don't
    // depend on which one comes up.
    eng::Random::getInstance().seed(7);
    const std::vector<std::string> voices = {"sound/voice1.mp3", "sound/voice2.mp3"};
    for (int i = 0; i < 8; ++i) {
        EXPECT_GT(audio()->playRandomEffect(voices), 0);
        EXPECT_FALSE(lastCall().loop);
        EXPECT_TRUE(endsWith(lastCall().path, voices[0]) || endsWith(lastCall().path, voices[1]));
    }
    EXPECT_EQ(countCalls(eng::AudioOp::PLAY_EFFECT), 8u);
    EXPECT_EQ(audio()->playRandomEffect({}), -1);
}

}  // namespace
