// The audio module over the device on OpenAL Soft's null backend: loading sounds and music from
// files chosen by extension, and the commands forwarded to the device.
#include <gtest/gtest.h>

#include <filesystem>

#include "audio/host_seam.h"
#include "host/glfw_platform.h"
#include "host/host.h"
#include "tests/audio/device_fixture.h"
#include "tests/audio/sound_fixtures.h"

using namespace fixtures;

namespace {

// Sound files opened as plain paths and decoded by their last letters (the host's choice of
// loader is the host's own concern).
class FileHost final : public AudioHost {
public:
    String FixDataPath(String path) override { return path; }
    unsigned char* LoadAudioData(String path, int* length, int* channels, int* format,
                                 int* hertz) override {
        std::string name = path.ToUtf8();
        FILE* file = fopen(name.c_str(), "rb");
        if (!file) return nullptr;
        auto load = name.ends_with(".OGG") ? LoadOGG : LoadWAV;
        unsigned char* pcm = load(file, length, channels, format, hertz);
        fclose(file);
        return pcm;
    }
};

class AudioModule : public testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = TempDir();
        for (const char* name : {"tone.wav", "TONE.WAV"}) {
            WriteFile(dir + "/" + name, Wav(1, 22050, 16, Bytes(Sine({441}, 22050, 2200, 0.5))));
        }
        EncodeOgg(Wav(2, 22050, 16, Bytes(Sine({441, 0}, 22050, 5000, 0.5))), dir + "/Music.OGG");
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(dir); }
    void SetUp() override {
        UseAudioHost(&files);
        bb_audio_SetAudioDevice(Device());
    }
    void TearDown() override { UseAudioHost(nullptr); }

    static String Path(const std::string& name) { return String::FromUtf8(dir + "/" + name); }
    static std::string dir;
    FileHost files;
};
std::string AudioModule::dir;

// The OpenAL buffer's channels and size in bytes.
std::pair<ALint, ALint> BufferShape(c_Sound* sound) {
    ALint channels = -1, size = -1;
    alGetBufferi(sound->m_sample->buffer, AL_CHANNELS, &channels);
    alGetBufferi(sound->m_sample->buffer, AL_SIZE, &size);
    return {channels, size};
}

TEST_F(AudioModule, LoadSoundGivesASoundHoldingItsDecodedBufferOrNull) {
    c_Sound* tone = bb_audio_LoadSound(Path("tone.wav"));
    c_Sound* music = bb_audio_LoadSound(Path("Music.OGG"));
    ASSERT_NE(tone, nullptr);
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(BufferShape(tone), std::make_pair(1, 2200 * 2));
    EXPECT_EQ(BufferShape(music), std::make_pair(2, 5000 * 2 * 2));
    EXPECT_EQ(bb_audio_LoadSound(Path("missing.wav")), nullptr);
}

TEST_F(AudioModule, TheApplicationsHostDecodesByExtensionInAnyCase) {
    UseAudioHost(nullptr);
    GlfwPlatform platform;
    BBGlfwGame game(platform);
    c_Sound* music = bb_audio_LoadSound(Path("Music.OGG"));
    c_Sound* tone = bb_audio_LoadSound(Path("TONE.WAV"));
    ASSERT_NE(music, nullptr);
    ASSERT_NE(tone, nullptr);
    EXPECT_EQ(BufferShape(music), std::make_pair(2, 5000 * 2 * 2));
    EXPECT_EQ(BufferShape(tone), std::make_pair(1, 2200 * 2));
}

TEST_F(AudioModule, PlaySoundPlaysOnlyARealSound) {
    c_Sound* sound = bb_audio_LoadSound(Path("tone.wav"));
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(bb_audio_PlaySound(nullptr, 3, 0), 0);
    EXPECT_EQ(bb_audio_PlaySound((new c_Sound())->m_new2(), 3, 0), 0);
    EXPECT_EQ(bb_audio_device->channels[3].source, 0u);
    EXPECT_EQ(bb_audio_device->ChannelState(3), 0);

    EXPECT_EQ(bb_audio_PlaySound(sound, 3, 1), 0);
    EXPECT_EQ(bb_audio_device->ChannelState(3), 1);
    EXPECT_EQ(bb_audio_device->channels[3].sample, sound->m_sample);
    EXPECT_EQ(bb_audio_SetChannelVolume(3, 0.5f), 0);
    EXPECT_EQ(bb_audio_SetChannelPan(3, 0.5f), 0);
    EXPECT_EQ(bb_audio_SetChannelRate(3, 0.5f), 0);
    ALfloat gain;
    alGetSourcef(bb_audio_device->channels[3].source, AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(gain, 0.5f);
    EXPECT_EQ(bb_audio_StopChannel(3), 0);
    EXPECT_EQ(bb_audio_device->ChannelState(3), 0);
}

TEST_F(AudioModule, MusicPlaysPausesResumesAndStops) {
    gxtkAudio* device = bb_audio_device;
    EXPECT_EQ(bb_audio_PlayMusic(Path("Music.OGG"), 1), 0);
    EXPECT_EQ(device->MusicState(), 1);
    EXPECT_EQ(bb_audio_PauseMusic(), 0);
    EXPECT_EQ(device->MusicState(), 2);
    EXPECT_EQ(bb_audio_ResumeMusic(), 0);
    EXPECT_EQ(device->MusicState(), 1);
    EXPECT_EQ(bb_audio_SetMusicVolume(0.25f), 0);
    ALfloat gain;
    alGetSourcef(device->channels[32].source, AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(gain, 0.25f);
    EXPECT_EQ(bb_audio_StopMusic(), 0);
    EXPECT_EQ(device->MusicState(), 0);
}

TEST_F(AudioModule, MusicThatCannotBeLoadedStopsTheMusicPlaying) {
    ASSERT_EQ(bb_audio_PlayMusic(Path("Music.OGG"), 1), 0);
    EXPECT_EQ(bb_audio_PlayMusic(Path("missing.ogg"), 1), -1);
    EXPECT_EQ(bb_audio_device->MusicState(), 0);
    EXPECT_EQ(SourceInt(bb_audio_device->channels[32].source, AL_SOURCE_STATE), AL_STOPPED);
}

// The application's host as the module reaches it, recording the names it is asked to decode.
class RecordingGame final : public BBGame {
public:
    std::vector<std::string> decoded;
    unsigned char* LoadAudioData(String path, int*, int*, int*, int*) override {
        decoded.push_back(path.ToUtf8());
        return nullptr;
    }
};

TEST_F(AudioModule, TheApplicationsHostIsAskedForDataFolderNames) {
    UseAudioHost(nullptr);
    EXPECT_EQ(bb_audio_LoadSound(String(u"533/sfx/001.wav")), nullptr);  // no host object yet
    RecordingGame game;
    EXPECT_EQ(bb_audio_LoadSound(String(u"533/sfx/001.wav")), nullptr);
    EXPECT_EQ(bb_audio_PlayMusic(String(u"533/sfx/Cake.ogg"), 1), -1);
    EXPECT_EQ(bb_audio_LoadSound(String(u"/abs/x.wav")), nullptr);
    EXPECT_EQ(game.decoded, (std::vector<std::string>{"vorlan://data/533/sfx/001.wav",
                                                      "vorlan://data/533/sfx/Cake.ogg",
                                                      "/abs/x.wav"}));
}

}  // namespace

int main(int argc, char** argv) {
    UseOpenAlConfig("[general]\ndrivers=null\n");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
