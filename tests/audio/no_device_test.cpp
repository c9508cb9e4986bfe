// The audio device when OpenAL cannot open any device: one line on the console, and every
// operation still safe.
#include <gtest/gtest.h>

#include "tests/audio/device_fixture.h"

using namespace fixtures;

namespace {

TEST(NoAudioDevice, PrintsTheFailureAndGoesOnSilently) {
    testing::internal::CaptureStdout();
    gxtkAudio* device = Device();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "OpenAl error: alcOpenDevice failed\n");
    EXPECT_EQ(device->alcDevice, nullptr);
    EXPECT_EQ(device->alcContext, nullptr);

    gxtkSample* sample = Tone(20);
    EXPECT_EQ(device->PlaySample(sample, 0, 1), -1);
    EXPECT_EQ(device->ChannelState(0), 0);
    for (int channel : {0, 32}) {
        EXPECT_EQ(device->SetVolume(channel, 0.5f), 0);
        EXPECT_EQ(device->SetPan(channel, 0.5f), 0);
        EXPECT_EQ(device->SetRate(channel, 0.5f), 0);
        EXPECT_EQ(device->PauseChannel(channel), 0);
        EXPECT_EQ(device->ResumeChannel(channel), 0);
        EXPECT_EQ(device->StopChannel(channel), 0);
    }
    EXPECT_EQ(device->Suspend(), 0);
    EXPECT_EQ(device->Resume(), 0);
    sample->Discard();
    gxtkAudio::FlushDiscarded();
}

}  // namespace

int main(int argc, char** argv) {
    UseOpenAlConfig("[general]\ndrivers=no-such-driver\n");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
