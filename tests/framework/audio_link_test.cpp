// The framework's sounds and music through the real audio link and module into a recording
// audio device (OpenAL Soft on its null backend underneath).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "audio/host_seam.h"
#include "framework/tova.h"
#include "tests/support/null_audio.h"
#include "tests/support/test_application.h"

namespace {

// Every device call as one line of text, in call order; SetUp clears it last, so a test sees only
// its own calls.
std::vector<std::string> calls;

// Every number is passed as a double, so the formats use %g: channel 1 with volume 0.693f becomes
// "SetVolume 1 0.693". snprintf ignores arguments that the format does not use.
void add(const char* format, double a = 0, double b = 0, double c = 0) {
    char line[128];
    std::snprintf(line, sizeof line, format, a, b, c);
    calls.push_back(line);
}

// Device that logs each call to calls and returns 0; LoadSample still returns a new, empty sample.
class RecordingAudio : public gxtkAudio {
public:
    gxtkSample* LoadSample(String path) override {
        calls.push_back("LoadSample " + path.ToUtf8());
        return new gxtkSample();
    }
    int PlaySample(gxtkSample*, int channel, int flags) override {
        add("PlaySample %g %g", channel, flags);
        return 0;
    }
    int StopChannel(int channel) override {
        add("StopChannel %g", channel);
        return 0;
    }
    int SetVolume(int channel, float volume) override {
        add("SetVolume %g %g", channel, volume);
        return 0;
    }
    int SetPan(int channel, float pan) override {
        add("SetPan %g %g", channel, pan);
        return 0;
    }
    int SetRate(int channel, float rate) override {
        add("SetRate %g %g", channel, rate);
        return 0;
    }
    int PlayMusic(String path, int flags) override {
        calls.push_back("PlayMusic " + path.ToUtf8());
        add("flags %g", flags);
        return 0;
    }
    int StopMusic() override {
        add("StopMusic");
        return 0;
    }
    int PauseMusic() override {
        add("PauseMusic");
        return 0;
    }
    int ResumeMusic() override {
        add("ResumeMusic");
        return 0;
    }
    int SetMusicVolume(float volume) override {
        add("SetMusicVolume %g", volume);
        return 0;
    }
};

// Data names as the host would give them, without touching files.
class NamesOnly : public AudioHost {
public:
    // This prefix is why every expected path below starts with data/.
    String FixDataPath(String path) override { return String(u"data/") + path; }
    unsigned char* LoadAudioData(String, int*, int*, int*, int*) override { return nullptr; }
    FILE* OpenSoundFile(String) override { return nullptr; }
    void ReportLoadFailure(String) override {}
};

class AudioLink : public testing::Test {
protected:
    NamesOnly names;

    // Switches to the null audio backend once, before any test in the suite.
    static void SetUpTestSuite() { UseNullAudio(); }

    void SetUp() override {
        bbInit();
        UseAudioHost(&names);
        static RecordingAudio* device = new RecordingAudio();  // one OpenAL device per program
        bb_audio_SetAudioDevice(device);
        collect_everything();  // what earlier tests left; the device is a root again
        // The game number becomes the 533 folder in every expected path.
        bb_tova_SetGameNumber(533);
        bb_tova_SetDefaults();
        // Cleared after setup so that calls made while setting up are not counted.
        calls.clear();
    }
    // Unhooks names, which is destroyed along with the fixture after this test.
    void TearDown() override { UseAudioHost(nullptr); }
};

}  // namespace

TEST_F(AudioLink, EffectsReachTheDeviceInOrder) {
    // Slot 5 is expected to load the file named 005.wav under the game's sfx folder.
    bb_tova_LoadSFX(5);
    // The expected order stops the channel before playing on it, then sets rate, volume and pan;
    // 0.693 is not among the arguments here.
    bb_tova_PlaySFX(5, 2, 1, 0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"LoadSample data/533/sfx/005.wav", "StopChannel 1",
                                               "PlaySample 1 0", "SetRate 1 2", "SetVolume 1 0.693",
                                               "SetPan 1 0.5"}));
}

TEST_F(AudioLink, MusicReachesTheDeviceWithItsVolume) {
    // Music is looked up as sfx/<name>.ogg in the same folder, and the flag reaches the device
    // unchanged.
    bb_tova_PlayTune(String(u"Cake"), 1);
    bb_tova_PauseTune();
    bb_tova_ResumeTune();
    bb_tova_StopTune();
    EXPECT_EQ(calls, (std::vector<std::string>{"PlayMusic data/533/sfx/Cake.ogg", "flags 1",
                                               "SetMusicVolume 0.6993", "PauseMusic", "ResumeMusic",
                                               "StopMusic"}));
}
