/*
 * Tests effect loading, effect playback and tunes against the recorder, which logs each audio call
 * as text and hands out sounds by path. SoundTest maps one sound named "bang" to a game path and a
 * common path and loads slots 10 and 96 from them. It then clears the log so each test sees only
 * its own calls. Every effect that plays logs five calls: stop, play, rate, volume and pan.
 */
#include <string>
#include <vector>

#include "audio/audio.h"
#include "tests/framework/fixture.h"

namespace {

class SoundTest : public FrameworkTest {
protected:
    c_Sound* bang = nullptr;

    void SetUp() override {
        FrameworkTest::SetUp();
        bb_tova_SetGameNumber(533);
        bb_tova_TOVA_Set[kSetEffects] = 7;
        bang = new c_Sound();
        rec.names[bang] = "bang";
        // Slot 10 resolves under the game's folder and slot 96 under the common one, both as
        // three-digit names.
        rec.sounds["533/sfx/010.wav"] = bang;
        rec.sounds["common/096.wav"] = bang;
        bb_tova_LoadSFX(10);
        bb_tova_LoadSFX(96);
        rec.calls.clear();
    }
};

}  // namespace

TEST_F(SoundTest, SlotsFollowThePathRule) {
    bb_tova_LoadSFX(5);
    bb_tova_LoadSFX(20, 96);
    bb_tova_LoadSFX(42);
    bb_tova_LoadSFX(10, 100);  // empties the slot, loads nothing
    bb_tova_LoadSFX(100);
    bb_tova_LoadSFX(-1, 5);
    EXPECT_EQ(rec.calls,
              (std::vector<std::string>{"LoadSound 533/sfx/005.wav", "LoadSound common/096.wav",
                                        "LoadSound 533/sfx/042.wav"}));
    EXPECT_EQ(bb_tova_TOVA_SFX[20], bang);
    EXPECT_EQ(bb_tova_TOVA_SFX[10], nullptr);
}

TEST_F(SoundTest, RandomRateTakesOneDrawEvenForAnEmptySlot) {
    struct Case {
        int slot;
        bool plays, randomRate;
    } cases[] = {{96, true, false}, {10, true, true}, {11, false, true}, {100, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        // Replaying one Rnd2(0.7, 1.3) draw from seed 99 gives the rate and the seed after it.
        // PlaySFX must leave the seed there whether or not the slot plays.
        bb_random_Seed = 99;
        float rate = bb_random_Rnd2(0.7f, 1.3f);
        int after = bb_random_Seed;
        bb_random_Seed = 99;
        rec.calls.clear();
        bb_tova_PlaySFX(c.slot);
        EXPECT_EQ(bb_random_Seed, after);
        if (!c.plays) {
            EXPECT_TRUE(rec.calls.empty());
            continue;
        }
        ASSERT_EQ(rec.calls.size(), 5u);
        char line[64];
        std::snprintf(line, sizeof line, "SetChannelRate %d %g", bb_tova_TOVA_LChan,
                      c.randomRate ? rate : 1.0f);
        // Call 2, after stop and play, sets the rate. Slot 96 plays at 1.
        EXPECT_EQ(rec.calls[2], line);
    }
}

TEST_F(SoundTest, ClampsAndTheEffectsLevel) {
    bb_tova_TOVA_Set[kSetEffects] = 14;
    // Level 14 is cut to 10. Rate 5 clamps to 3, volume 2 to 0.99 and pan -3 to -1.
    bb_tova_PlaySFX(10, 5, 2, -3);
    EXPECT_EQ(bb_tova_TOVA_Set[kSetEffects], 10);
    EXPECT_EQ(rec.calls,
              (std::vector<std::string>{"StopChannel 1", "PlaySound bang 1 0", "SetChannelRate 1 3",
                                        "SetChannelVolume 1 0.99", "SetChannelPan 1 -1"}));
    rec.calls.clear();
    bb_tova_TOVA_Set[kSetEffects] = 5;
    // At level 5, volume 0.5 becomes 0.25 and rate 0.1 rises to 0.4. The channel moves on to 2.
    bb_tova_PlaySFX(10, 0.1f, 0.5f, 0.25f);
    EXPECT_EQ(rec.calls[2], "SetChannelRate 2 0.4");
    EXPECT_EQ(rec.calls[3], "SetChannelVolume 2 0.25");
}

TEST_F(SoundTest, EffectsRotateOverThe32Channels) {
    for (int i = 0; i < 33; ++i) bb_tova_PlaySFX(96);
    EXPECT_EQ(rec.calls[0], "StopChannel 1");
    // Each play logs five calls, so play i starts at 5 × i. Channels run 1 to 31, then 0, then 1.
    EXPECT_EQ(rec.calls[5 * 30], "StopChannel 31");
    EXPECT_EQ(rec.calls[5 * 31], "StopChannel 0");
    EXPECT_EQ(rec.calls[5 * 32], "StopChannel 1");  // the 33rd cuts off the 1st
}

TEST_F(SoundTest, TunesByNameAndTheMusicState) {
    bb_tova_TOVA_Set[kSetMusic] = 12;
    bb_tova_PlayTune(String(u"-1"), 0);  // no tune yet: a tune named -1
    bb_tova_PlayTune(String(u"Cake"), 1);
    // With Cake played, '-1' restarts it: stop, then Cake again.
    bb_tova_PlayTune(String(u"-1"), 1);
    // An empty name logs nothing.
    bb_tova_PlayTune(String(), 1);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{
                             "PlayMusic 533/sfx/-1.ogg 0", "SetMusicVolume 0.999", "StopMusic",
                             "PlayMusic 533/sfx/Cake.ogg 1", "SetMusicVolume 0.999", "StopMusic",
                             "PlayMusic 533/sfx/Cake.ogg 1", "SetMusicVolume 0.999"}));
    // Music level 12 is cut to 10, which is set as volume 0.999.
    EXPECT_EQ(bb_tova_TOVA_Set[kSetMusic], 10);
    EXPECT_EQ(bb_tova_TOVA_MusicPlaying, 1);

    rec.calls.clear();
    bb_tova_ResumeTune();  // playing: nothing
    bb_tova_PauseTune();
    bb_tova_PauseTune();
    // A second pause logs nothing. MusicPlaying reads 1 when playing, 2 when paused and 0 when
    // stopped.
    EXPECT_EQ(bb_tova_TOVA_MusicPlaying, 2);
    bb_tova_ResumeTune();
    bb_tova_StopTune();
    bb_tova_PauseTune();  // stopped: nothing
    EXPECT_EQ(bb_tova_TOVA_MusicPlaying, 0);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"PauseMusic", "ResumeMusic", "StopMusic"}));
}
