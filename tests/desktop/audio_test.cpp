// The SDL_mixer audio engine under SDL's dummy audio driver: real mixing, no sound card.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <set>
#include <thread>

#include "support/desktop_support.h"
#include "automation/Harness.h"
#include "media/sdl/MixerAudio.h"

namespace {

class MixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        fixtures::writeTone(dir.file("blip.wav"), 0.05);
        fixtures::writeTone(dir.file("loop.wav"), 0.2, 660);
        fixtures::writeTone(dir.file("music.wav"), 0.3, 330);
        audio = std::make_unique<stage::MixerAudio>(inDir());
        ASSERT_TRUE(audio->isOpen()) << SDL_GetError();
    }
    // The test folder's files, as the content search path finds them.
    stage::MixerAudio::Resolver inDir() {
        return [this](const std::string& f) {
            std::string p = dir.file(f);
            return std::filesystem::exists(p) ? p : std::string();
        };
    }
    void TearDown() override { audio.reset(); }
    bool playing(unsigned id) const {
        auto ids = audio->playingEffects();
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
    static void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

    fixtures::TempDir dir;
    std::unique_ptr<stage::MixerAudio> audio;
};

} // namespace

TEST_F(MixerAudioTest, EffectsGetDistinctIdsAndStopByIdAlone) {
    // Both effects loop, so neither can run out by itself: if `a` disappears, `stopEffect` caused
    // it.
    unsigned a = audio->playEffect("loop.wav", true);
    unsigned b = audio->playEffect("loop.wav", true, 1, -1, 0.5f);
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_TRUE(playing(a));
    EXPECT_TRUE(playing(b));
    audio->stopEffect(a);
    EXPECT_FALSE(playing(a));
    EXPECT_TRUE(playing(b));
    audio->stopAllEffects();
    EXPECT_TRUE(audio->playingEffects().empty());
}

TEST_F(MixerAudioTest, LoopingEffectsOutliveTheirLengthAndOneShotsEnd) {
    unsigned loop = audio->playEffect("loop.wav", true);
    unsigned once = audio->playEffect("blip.wav", false);
    sleepMs(600);  // three times the loop's length, many times the blip's
    EXPECT_TRUE(playing(loop));
    EXPECT_FALSE(playing(once));
}

TEST_F(MixerAudioTest, AStaleIdDoesNotStopTheEffectThatReusedItsChannel) {
    // SDL_mixer is one per process: the fixture's engine goes before one with a single channel.
    audio.reset();
    // With one channel, the second effect has to take the one the first gave up. `one` is
    // destroyed before `TearDown`, whose reset then acts on an empty pointer.
    stage::MixerAudio one([this](const std::string& f) { return dir.file(f); }, 1);
    ASSERT_TRUE(one.isOpen());
    unsigned first = one.playEffect("loop.wav", true);
    one.stopEffect(first);
    unsigned second = one.playEffect("loop.wav", true);
    // If ids were merely channel numbers, this repeated stop would silence `second`.
    one.stopEffect(first);
    auto ids = one.playingEffects();
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(ids[0], second);
}

TEST_F(MixerAudioTest, MusicLoopsStopsAndKeepsItsVolume) {
    // Set before playback starts, so the later check also shows that starting and looping leave
    // the volume alone.
    audio->setBackgroundMusicVolume(0.25f);
    audio->playBackgroundMusic("music.wav", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->musicFile(), "music.wav");
    sleepMs(700);  // past two lengths of the clip
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(audio->backgroundMusicVolume(), 0.25f);
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(MixerAudioTest, VolumesClampAndMissingFilesAreSilentNotFatal) {
    audio->setEffectsVolume(3);
    EXPECT_FLOAT_EQ(audio->effectsVolume(), 1);
    audio->setEffectsVolume(-1);
    EXPECT_FLOAT_EQ(audio->effectsVolume(), 0);
    // A missing file still yields a nonzero id, so the id alone doesn't prove that anything is
    // playing.
    unsigned id = audio->playEffect("no such sound.mp3");
    EXPECT_NE(id, 0u);
    EXPECT_FALSE(playing(id));
    audio->playBackgroundMusic("no such music.mp3", true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

// A sound still coming (a browser page fetching its pack) is silent, asked for and not remembered as
// missing; music asked for meanwhile starts once its file has come, looping as asked.
TEST_F(MixerAudioTest, SoundsStillComingAreSilentUntilTheyHaveCome) {
    struct Coming : stage::ContentArrivals {
        std::set<std::string> files{"late.wav", "late music.wav"}, wanted;
        bool coming(const std::string& n) const override { return files.count(n) != 0; }
        bool comingPictureSize(const std::string&, int*, int*) const override { return false; }
        void want(const std::string& n) override { wanted.insert(n); }
    } list;
    audio = std::make_unique<stage::MixerAudio>(inDir(), stage::MixerAudio::kChannels, [&list] { return &list; });
    EXPECT_FALSE(playing(audio->playEffect("late.wav")));
    audio->playBackgroundMusic("late music.wav", true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(list.wanted, (std::set<std::string>{"late.wav", "late music.wav"}));

    fixtures::writeTone(dir.file("late.wav"), 0.2);
    fixtures::writeTone(dir.file("late music.wav"), 0.2, 330);
    list.files.clear();
    audio->arrived("late.wav");
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->arrived("late music.wav");
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    sleepMs(500);  // past two lengths of the clip
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(playing(audio->playEffect("late.wav")));
}

// The content pack's sounds are MP3: they must decode through SDL_mixer, not just exist.
TEST(MixerAudioContent, TheContentPacksMusicAndEffectsPlay) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string dir = defaultContentDir();
    // Only the music file decides the skip; a pack with it but without the effect fails below.
    if (!std::filesystem::exists(dir + "/BGMusic.mp3")) GTEST_SKIP() << "no content pack at " << dir;
    stage::MixerAudio audio([&](const std::string& f) { return dir + "/" + f; });
    ASSERT_TRUE(audio.isOpen());
    audio.playBackgroundMusic("BGMusic.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    unsigned id = audio.playEffect("TapSFX2.mp3");
    // Read straight after the start, before a short effect could finish.
    auto ids = audio.playingEffects();
    EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end());
}
