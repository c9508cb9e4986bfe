// The audio device when OpenAL cannot open any device: one line on the console, and every
// operation still safe.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "tests/audio/device_fixture.h"
#include "tests/audio/sound_fixtures.h"

using namespace fixtures;

namespace {

std::string logPath;

// How many lines of OpenAL Soft's log hold `text`.
int LogLines(const std::string& text) {
    std::istringstream log(ReadFile(logPath));
    int count = 0;
    for (std::string line; std::getline(log, line);) count += line.find(text) != std::string::npos;
    return count;
}

TEST(NoAudioDevice, PrintsTheFailureAndGoesOnSilently) {
    testing::internal::CaptureStdout();
    gxtkAudio* device = Device();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "OpenAl error: alcOpenDevice failed\n");
    EXPECT_EQ(device->alcDevice, nullptr);
    EXPECT_EQ(device->alcContext, nullptr);
    // The default device and both named ones were asked for, each refused.
    EXPECT_EQ(LogLines("alcSetError: Error generated on device (nil), code 0xa004"), 3);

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
    logPath = ProgramFolder().File("openal.log");
    setenv("ALSOFT_LOGLEVEL", "2", 1);
    setenv("ALSOFT_LOGFILE", logPath.c_str(), 1);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
