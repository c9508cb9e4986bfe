// The audio device when OpenAL Soft runs out of sources (three in all, one of them music's).
#include <gtest/gtest.h>

#include "tests/audio/device_fixture.h"
#include "tests/audio/sound_fixtures.h"
#include "tests/support/null_audio.h"

using namespace fixtures;

namespace {

constexpr int kLoop = 1;

TEST(SourceStealing, AChannelTakesTheSourceOfTheFirstStoppedSoundChannel) {
    gxtkAudio* device = Device();
    gxtkSample* loop = Tone(50);
    ASSERT_EQ(device->PlaySample(loop, 4, kLoop), 0);
    ASSERT_EQ(device->PlaySample(loop, 9, kLoop), 0);

    // Both sound sources are busy: no source, and the channel is left as it was.
    EXPECT_EQ(device->PlaySample(loop, 20, kLoop), -1);
    EXPECT_EQ(device->channels[20].source, 0u);
    EXPECT_EQ(device->channels[20].state, 0);
    EXPECT_EQ(device->channels[20].sample, nullptr);

    ALuint taken = device->channels[9].source;
    device->StopChannel(9);
    EXPECT_EQ(device->PlaySample(loop, 20, kLoop), 0);
    EXPECT_EQ(device->channels[20].source, taken);
    EXPECT_EQ(device->channels[9].source, 0u);
    EXPECT_EQ(device->ChannelState(20), 1);
    EXPECT_EQ(device->ChannelState(4), 1);
}

TEST(SourceStealing, ASoundThatEndedByItselfGivesUpItsSource) {
    gxtkAudio* device = Device();
    device->PlaySample(Tone(50), 2, kLoop);
    device->PlaySample(Tone(20), 5, 0);
    ALuint ended = device->channels[5].source;
    ASSERT_TRUE(WaitFor([&] { return SourceInt(ended, AL_SOURCE_STATE) == AL_STOPPED; }));
    ASSERT_EQ(device->channels[5].state, 1);

    EXPECT_EQ(device->PlaySample(Tone(50), 30, kLoop), 0);
    EXPECT_EQ(device->channels[30].source, ended);
    EXPECT_EQ(device->channels[5].source, 0u);
    EXPECT_EQ(device->channels[5].state, 0);
}

TEST(SourceStealing, MusicNeverGivesUpItsSource) {
    gxtkAudio* device = Device();
    ALuint music = device->channels[32].source;
    device->PlaySample(Tone(50), 0, kLoop);
    device->PlaySample(Tone(50), 1, kLoop);
    device->StopMusic();

    EXPECT_EQ(device->PlaySample(Tone(50), 2, kLoop), -1);
    EXPECT_EQ(device->channels[32].source, music);
    // Without a source the parameters go to source 0, without harm.
    EXPECT_EQ(device->SetVolume(2, 0.5f), 0);
    EXPECT_EQ(device->SetPan(2, 0.5f), 0);
    EXPECT_EQ(device->SetRate(2, 0.5f), 0);
    EXPECT_EQ(device->ChannelState(2), 0);
}

}  // namespace

int main(int argc, char** argv) {
    // The null backend with only three sources.
    UseOpenAlConfig(ReadFile(NullAudioConfig()) + "[general]\nsources=3\n");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
