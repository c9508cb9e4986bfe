// The audio module over the device on OpenAL Soft's null backend: loading sounds and music from
// files chosen by extension, and the commands forwarded to the device.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "audio/host_seam.h"
#include "host/glfw_platform.h"
#include "host/host.h"
#include "tests/audio/device_fixture.h"
#include "tests/audio/sound_fixtures.h"
#include "tests/support/fake_platform.h"
#include "tests/support/null_audio.h"

using namespace fixtures;

namespace {

class AudioModule : public testing::Test {
protected:
    static void SetUpTestSuite() {
        folder.emplace();
        for (const char* name : {"tone.wav", "TONE.WAV"}) {
            WriteFile(folder->File(name), Wav(1, 22050, 16, Bytes(Sine({441}, 22050, 2200, 0.5))));
        }
        EncodeOgg(Wav(2, 22050, 16, Bytes(Sine({441, 0}, 22050, 5000, 0.5))),
                  folder->File("Music.OGG"));
        // Files that give no sound: random bytes; the tune cut short inside its headers and
        // after them; a longer tune cut in half, or with noise in its middle; a sound cut short.
        WriteFile(folder->File("noise.ogg"), FixedNoise(4096, 25));
        std::string music = ReadFile(folder->File("Music.OGG"));
        WriteFile(folder->File("cut.ogg"), music.substr(0, 1000));
        std::vector<OggPacket> packets = OggPackets(music);
        packets.resize(3);
        WriteFile(folder->File("headers.ogg"), OggFile(packets));
        // Noise, so that the tune spans many pages and its first half holds whole ones.
        EncodeOgg(Wav(1, 22050, 16, FixedNoise(2 * 200000, 7)), folder->File("long.ogg"));
        std::string tune = ReadFile(folder->File("long.ogg"));
        WriteFile(folder->File("half.ogg"), tune.substr(0, tune.size() / 2));
        WriteFile(folder->File("damaged.ogg"), std::string(tune).replace(tune.size() / 2 - 2048, 4096, FixedNoise(4096, 28)));
        std::string tone = ReadFile(folder->File("tone.wav"));
        WriteFile(folder->File("cut.wav"), tone.substr(0, tone.size() / 2));
        // Sounds all the same: a chained stream, which gives its first link.
        WriteFile(folder->File("chained.ogg"), music + tune);
        // The files again in a data folder, for the application's host.
        std::filesystem::create_directory(folder->File("data"));
        for (const char* name : {"tone.wav", "chained.ogg", "half.ogg", "damaged.ogg", "cut.wav"}) {
            WriteFile(folder->File("data/") + name, ReadFile(folder->File(name)));
        }
    }
    static void TearDownTestSuite() { folder.reset(); }
    void SetUp() override {
        UseAudioHost(&files);
        bb_audio_SetAudioDevice(Device());
    }
    void TearDown() override { UseAudioHost(nullptr); }

    static String Path(const std::string& name) { return String::FromUtf8(folder->File(name)); }
    static std::optional<TempFolder> folder;
    FileHost files;
};
std::optional<TempFolder> AudioModule::folder;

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
    // Channel 3 as an earlier test (or an earlier run of this one) left it, stopped.
    const gxtkChannel before = bb_audio_device->channels[3];
    EXPECT_EQ(bb_audio_PlaySound(nullptr, 3, 0), 0);
    EXPECT_EQ(bb_audio_PlaySound((new c_Sound())->m_new2(), 3, 0), 0);
    EXPECT_EQ(bb_audio_device->channels[3].source, before.source);
    EXPECT_EQ(bb_audio_device->channels[3].sample, before.sample);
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
    FinishMusicDecodes();
    EXPECT_EQ(SourceInt(device->channels[32].source, AL_SOURCE_STATE), AL_PLAYING);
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
    FinishMusicDecodes();
    EXPECT_EQ(bb_audio_PlayMusic(Path("missing.ogg"), 1), -1);
    EXPECT_EQ(bb_audio_device->MusicState(), 0);
    EXPECT_EQ(SourceInt(bb_audio_device->channels[32].source, AL_SOURCE_STATE), AL_STOPPED);
}

ALint MusicBufferSize() {
    ALint size = -1;
    alGetBufferi(static_cast<ALuint>(SourceInt(bb_audio_device->channels[32].source, AL_BUFFER)),
                 AL_SIZE, &size);
    return size;
}

TEST_F(AudioModule, MusicIsDecodedOffTheMainThreadAndStartsAtTheUpdateAfter) {
    gxtkAudio* device = bb_audio_device;
    ASSERT_EQ(bb_audio_PlayMusic(Path("Music.OGG"), 1), 0);
    EXPECT_EQ(device->MusicState(), 1);
    EXPECT_NE(SourceInt(device->channels[32].source, AL_SOURCE_STATE), AL_PLAYING);
    FinishMusicDecodes();
    EXPECT_EQ(device->MusicState(), 1);
    EXPECT_EQ(SourceInt(device->channels[32].source, AL_SOURCE_STATE), AL_PLAYING);
    EXPECT_EQ(SourceInt(device->channels[32].source, AL_LOOPING), 1);
    EXPECT_EQ(MusicBufferSize(), 5000 * 2 * 2);
    EXPECT_TRUE(device->musicDecodes.empty());
}

// The music commands given while the tune is still being decoded, and what the tune does once
// it has been decoded.
TEST_F(AudioModule, MusicCommandsWorkWhileTheTuneIsDecoded) {
    struct Case {
        const char* name;
        std::function<void()> during;
        int state;     // MusicState once decoded
        ALint source;  // the source's state once decoded
    };
    const Case cases[] = {
        {"nothing", [] {}, 1, AL_PLAYING},
        {"pause", [] { bb_audio_PauseMusic(); }, 2, AL_INITIAL},
        {"pause, resume", [] { bb_audio_PauseMusic(), bb_audio_ResumeMusic(); }, 1, AL_PLAYING},
        {"stop", [] { bb_audio_StopMusic(); }, 0, AL_STOPPED},
        {"volume", [] { bb_audio_SetMusicVolume(0.25f); }, 1, AL_PLAYING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bb_audio_SetMusicVolume(1);
        bb_audio_device->PlaySample(Tone(50), 32, 0);  // something that stops when the music starts
        ASSERT_EQ(bb_audio_PlayMusic(Path("Music.OGG"), 1), 0);
        c.during();
        int during = bb_audio_device->MusicState();
        FinishMusicDecodes();
        EXPECT_EQ(bb_audio_device->MusicState(), c.state);
        EXPECT_EQ(during, c.state);
        ALint source = SourceInt(bb_audio_device->channels[32].source, AL_SOURCE_STATE);
        EXPECT_EQ(source, c.source);
        ALfloat gain = 0;
        alGetSourcef(bb_audio_device->channels[32].source, AL_GAIN, &gain);
        EXPECT_FLOAT_EQ(gain, c.name == std::string("volume") ? 0.25f : 1.0f);
    }
    // A tune that was paused while decoded starts from its beginning when resumed.
    bb_audio_PlayMusic(Path("Music.OGG"), 1);
    bb_audio_PauseMusic();
    FinishMusicDecodes();
    bb_audio_ResumeMusic();
    EXPECT_EQ(SourceInt(bb_audio_device->channels[32].source, AL_SOURCE_STATE), AL_PLAYING);
    EXPECT_EQ(MusicBufferSize(), 5000 * 2 * 2);
}

TEST_F(AudioModule, OnlyTheLastTuneAskedForPlays) {
    ASSERT_EQ(bb_audio_PlayMusic(Path("Music.OGG"), 1), 0);
    ASSERT_EQ(bb_audio_PlayMusic(Path("tone.wav"), 0), 0);
    FinishMusicDecodes();
    EXPECT_EQ(MusicBufferSize(), 2200 * 2);
    EXPECT_EQ(SourceInt(bb_audio_device->channels[32].source, AL_LOOPING), 0);
    // A sample played on the music channel takes the place of a tune still being decoded.
    ASSERT_EQ(bb_audio_PlayMusic(Path("Music.OGG"), 1), 0);
    gxtkSample* tone = Tone(100);
    bb_audio_device->PlaySample(tone, 32, 0);
    FinishMusicDecodes();
    EXPECT_EQ(bb_audio_device->channels[32].sample, tone);
    EXPECT_TRUE(bb_audio_device->musicDecodes.empty());
}

// A tune that gives no sound leaves the music channel stopped and silent, and the update that
// looks at its decode asks the host, once, to name the file (the device itself prints nothing).
TEST_F(AudioModule, ATuneThatFailsToDecodeIsNamedOnceAndLeavesSilence) {
    struct Case {
        const char* name;
        bool plays;
    };
    const Case cases[] = {{"noise.ogg", false},   {"cut.ogg", false},     {"headers.ogg", false},
                          {"half.ogg", false},    {"damaged.ogg", false}, {"cut.wav", false},
                          {"Music.OGG", true},    {"chained.ogg", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        files.reported.clear();
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        int played = bb_audio_PlayMusic(Path(c.name), 1);
        int state = bb_audio_device->MusicState();
        for (MusicDecode* decode : bb_audio_device->musicDecodes) decode->Wait();
        bool reportedByTheWorker = !files.reported.empty();
        bb_audio_device->UpdateMusic();
        bb_audio_device->UpdateMusic();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(played, 0);
        EXPECT_EQ(state, 1);
        EXPECT_FALSE(reportedByTheWorker);
        EXPECT_EQ(files.reported, c.plays ? std::vector<std::string>{}
                                          : std::vector<std::string>{folder->File(c.name)});
        EXPECT_EQ(bb_audio_device->MusicState(), c.plays ? 1 : 0);
        EXPECT_EQ(SourceInt(bb_audio_device->channels[32].source, AL_SOURCE_STATE) == AL_PLAYING, c.plays);
    }
    // A tune replaced before its decode was looked at is named all the same.
    files.reported.clear();
    ASSERT_EQ(bb_audio_PlayMusic(Path("noise.ogg"), 1), 0);
    ASSERT_EQ(bb_audio_PlayMusic(Path("Music.OGG"), 1), 0);
    FinishMusicDecodes();
    EXPECT_EQ(files.reported, std::vector<std::string>{folder->File("noise.ogg")});
    EXPECT_EQ(MusicBufferSize(), 5000 * 2 * 2);
    // A name that no loader takes fails at once, and is named at once.
    EXPECT_EQ(bb_audio_PlayMusic(Path("tone.mp3"), 1), -1);
    EXPECT_EQ(files.reported, (std::vector<std::string>{folder->File("noise.ogg"), folder->File("tone.mp3")}));
}

// Effects through the application's host, which names a data file the first time it fails: a
// sound cut short or damaged after its headers gives no sound at all.
TEST_F(AudioModule, AnEffectThatFailsToDecodeIsNamedOnceAndGivesNull) {
    UseAudioHost(nullptr);
    FakePlatform platform;
    platform.exePath = folder->File("zarnoflicker");
    TestHost game{platform};
    struct Case {
        const char* name;
        bool loads;
    };
    const Case cases[] = {{"half.ogg", false}, {"damaged.ogg", false}, {"cut.wav", false},
                          {"tone.wav", true},  {"chained.ogg", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStderr();
        c_Sound* first = bb_audio_LoadSound(String::FromUtf8(c.name));
        c_Sound* again = bb_audio_LoadSound(String::FromUtf8(c.name));
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(first != nullptr, c.loads);
        EXPECT_EQ(again != nullptr, c.loads);
        EXPECT_EQ(said, c.loads ? "" : "Data file not loaded: " + std::string(c.name) + " (data folder: " + folder->File("data") + ")\n");
    }
}

// The application's host as the module reaches it, recording the names it is asked to decode
// and, for music, to open.
class RecordingGame final : public BBGame {
public:
    std::vector<std::string> decoded, opened;
    unsigned char* LoadAudioData(String path, int*, int*, int*, int*) override {
        decoded.push_back(path.ToUtf8());
        return nullptr;
    }
    FILE* OpenFile(String path, String) override {
        opened.push_back(path.ToUtf8());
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
    EXPECT_EQ(game.decoded,
              (std::vector<std::string>{"vorlan://data/533/sfx/001.wav", "/abs/x.wav"}));
    EXPECT_EQ(game.opened, (std::vector<std::string>{"vorlan://data/533/sfx/Cake.ogg"}));
}

}  // namespace

int main(int argc, char** argv) {
    UseNullAudio();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
