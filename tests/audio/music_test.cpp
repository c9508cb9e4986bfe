// The music tune against a recording OpenAL: the worker decodes only, the update puts the tune
// into OpenAL, and a tune that is stopped or replaced lets go of its buffer at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>

#include "tests/audio/al_recorder.h"
#include "tests/audio/device_fixture.h"
#include "tests/audio/sound_fixtures.h"
#include "tests/support/test_application.h"

using namespace fixtures;

namespace {

constexpr int kLongBytes = 4000 * 2 * 2;  // stereo, 16-bit
constexpr int kShortBytes = 1000 * 2;     // mono, 16-bit

// A device of its own over the recorder, in the place of the program's device for the test.
class RecordedMusic : public testing::Test {
protected:
    void SetUp() override {
        WriteFile(folder.File("long.wav"),
                  Wav(2, 22050, 16, Bytes(Sine({441, 882}, 22050, 4000, 0.5))));
        WriteFile(folder.File("short.wav"), Wav(1, 22050, 16, Bytes(Sine({441}, 22050, 1000, 0.5))));
        UseAudioHost(&files);
        held = bb_audio_device;
        device = new gxtkAudio();
        bb_audio_SetAudioDevice(device);
        gxtkAudio::discarded.clear();
    }
    void TearDown() override {
        if (device) device->Close();
        bb_audio_SetAudioDevice(held);
        gxtkAudio::audio = held;
        // What the test made goes while the recorder still stands in for OpenAL.
        collect_everything();
        gxtkAudio::discarded.clear();
        UseAudioHost(nullptr);
    }

    String Path(const std::string& name) const { return String::FromUtf8(folder.File(name)); }
    ALRecorder::Source& Music() { return al.sources[device->channels[32].source]; }
    // Starts a tune and lets an update take it; gives its buffer.
    ALuint StartTune(const std::string& name, int flags) {
        EXPECT_EQ(bb_audio_PlayMusic(Path(name), flags), 0);
        FinishMusicDecodes();
        return Music().buffer;
    }
    bool Deleted(ALuint buffer) const {
        return std::count(al.deleted.begin(), al.deleted.end(), buffer) == 1 &&
               !al.buffers.count(buffer);
    }

    ALRecorder al;
    FileHost files;
    TempFolder folder;
    gxtkAudio* held = nullptr;
    gxtkAudio* device = nullptr;
};

TEST_F(RecordedMusic, TheWorkerOnlyDecodesAndTheUpdatePutsTheTuneIntoOpenAL) {
    ASSERT_EQ(bb_audio_PlayMusic(Path("long.wav"), 1), 0);
    for (MusicDecode* decode : device->musicDecodes) decode->Wait();
    EXPECT_TRUE(al.buffers.empty());
    device->UpdateMusic();
    ASSERT_EQ(al.buffers.size(), 1u);
    EXPECT_EQ(al.buffers.begin()->second, kLongBytes);
    EXPECT_EQ(Music().buffer, al.buffers.begin()->first);
    EXPECT_EQ(Music().state, AL_PLAYING);
    EXPECT_TRUE(Music().looping);
    EXPECT_EQ(al.offThread, 0);
}

TEST_F(RecordedMusic, OnlyTheLastTuneAskedForReachesOpenAL) {
    ASSERT_EQ(bb_audio_PlayMusic(Path("long.wav"), 1), 0);
    ASSERT_EQ(bb_audio_PlayMusic(Path("short.wav"), 1), 0);
    FinishMusicDecodes();
    ASSERT_EQ(al.buffers.size(), 1u);
    EXPECT_EQ(al.buffers.begin()->second, kShortBytes);
    EXPECT_TRUE(al.deleted.empty());
}

TEST_F(RecordedMusic, ClosingWaitsForEveryDecodeWhoseWorkerWasMade) {
    // Closed right after their starts, workers have often not begun: they skip their decodes,
    // and Close still waits until they have let go, so that the collector may free them at once
    // (the collection after each test does).
    std::vector<MusicDecode*> started;
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(bb_audio_PlayMusic(Path("short.wav"), 1), 0);
        started.push_back(device->musicDecode);
    }
    device->Close();
    EXPECT_TRUE(device->musicDecodes.empty());
    for (MusicDecode* decode : started) EXPECT_TRUE(decode->Finished());
}

// OpenAL wants every source and buffer gone before its device closes: those of effects
// sounding, ended or only loaded, of the tune, and of buffers still waiting on the discarded
// list. A sample freed afterwards touches OpenAL no more.
TEST_F(RecordedMusic, ClosingDeletesEverySourceAndBufferBeforeTheDevice) {
    gxtkSample* loaded = Tone(20);
    device->PlaySample(Tone(20), 3, 1);
    device->PlaySample(Tone(20), 4, 0);
    al.End(device->channels[4].source);
    // Still on a channel that has ended, so no flush can delete it.
    gxtkSample* waiting = Tone(20);
    device->PlaySample(waiting, 5, 0);
    al.End(device->channels[5].source);
    EXPECT_EQ(device->ChannelState(5), 0);
    waiting->Discard();
    gxtkAudio::FlushDiscarded();
    ASSERT_EQ(gxtkAudio::discarded.size(), 1u);
    StartTune("long.wav", 1);
    ASSERT_EQ(al.sources.size(), 4u);
    ASSERT_EQ(al.buffers.size(), 5u);

    std::vector<gxtkSample*> made{loaded, waiting};
    for (int channel : {3, 4, 32}) made.push_back(device->channels[channel].sample);

    device->Close();
    EXPECT_TRUE(al.sources.empty());
    EXPECT_TRUE(al.buffers.empty());
    EXPECT_EQ(al.leftAtDestroy, 0);
    EXPECT_EQ(al.leftAtClose, 0);
    // Freed later, no sample has a name left to queue, and no name waits to be deleted.
    for (gxtkSample* sample : made) EXPECT_EQ(sample->buffer, 0u);
    EXPECT_TRUE(gxtkAudio::discarded.empty());
    gxtkAudio::FlushDiscarded();
    device->Close();
    EXPECT_EQ(al.afterClose, 0);
}

// A device may be freed without Close: the samples it made forget it, so that one freed later
// reaches neither the device nor OpenAL.
TEST_F(RecordedMusic, ASampleFreedAfterItsDeviceWentWithoutCloseTouchesNeither) {
    // Outside the collector, so that it goes when the test says, after the device.
    std::optional<gxtkSample> sample(std::in_place);
    sample->Upload(static_cast<unsigned char*>(std::calloc(1000, 2)), 1000, 1, 2, 22050);
    const ALuint buffer = sample->buffer;
    ASSERT_EQ(sample->device, device);

    bb_audio_SetAudioDevice(held);
    collect_everything();
    ASSERT_FALSE(gc_holds(device));
    device = nullptr;
    EXPECT_EQ(sample->device, nullptr);

    sample.reset();
    // It only queues its buffer, which OpenAL still holds, as no device closed it.
    EXPECT_EQ(gxtkAudio::discarded, std::vector<ALuint>{buffer});
    EXPECT_TRUE(al.buffers.count(buffer));
    EXPECT_TRUE(al.deleted.empty());
}

TEST_F(RecordedMusic, AStoppedOrReplacedTuneLetsGoOfItsBufferWithoutACollection) {
    struct Case {
        const char* name;
        int flags;
        std::function<void()> action;
        int state;  // MusicState afterwards
    };
    const Case cases[] = {
        {"stopped", 1, [] { bb_audio_StopMusic(); }, 0},
        {"paused, then stopped", 1, [] { bb_audio_PauseMusic(), bb_audio_StopMusic(); }, 0},
        {"its channel stopped", 1, [] { bb_audio_StopChannel(32); }, 0},
        {"replaced by a tune still decoding", 1,
         [this] { bb_audio_PlayMusic(Path("short.wav"), 1); }, 1},
        {"replaced by a tune that cannot be loaded", 1,
         [this] { EXPECT_EQ(bb_audio_PlayMusic(Path("none.wav"), 1), -1); }, 0},
        {"ended by itself, then replaced", 0,
         [this] {
             al.End(device->channels[32].source);
             EXPECT_EQ(device->MusicState(), 0);
             bb_audio_PlayMusic(Path("short.wav"), 1);
         },
         1},
        {"replaced by a sample on the music channel", 1,
         [this] { device->PlaySample(Tone(20), 32, 1); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ALuint tune = StartTune("long.wav", c.flags);
        gxtkSample* sample = device->channels[32].sample;
        ASSERT_EQ(al.buffers[tune], kLongBytes);
        c.action();
        EXPECT_TRUE(Deleted(tune));
        EXPECT_NE(Music().buffer, tune);
        EXPECT_TRUE(gxtkAudio::discarded.empty());
        EXPECT_EQ(device->MusicState(), c.state);
        // Freed by the collector later, the sample queues nothing: OpenAL may have given the
        // name to a new buffer by then.
        EXPECT_EQ(sample->buffer, 0u);
        FinishMusicDecodes();
    }
}

TEST_F(RecordedMusic, ASampleTheGameHoldsKeepsItsBufferOnTheMusicChannel) {
    gxtkSample* slot = Tone(20);
    device->PlaySample(slot, 32, 1);
    bb_audio_StopMusic();
    StartTune("long.wav", 1);
    bb_audio_StopMusic();
    EXPECT_TRUE(al.buffers.count(slot->buffer));
    EXPECT_EQ(al.deleted.size(), 1u);  // the tune's alone
}

TEST_F(RecordedMusic, ATuneBufferThatAnotherSourceHoldsWaitsUntilLetGo) {
    ALuint tune = StartTune("long.wav", 1);
    // Nothing in the game does this, but nothing stops a caller either.
    device->PlaySample(device->channels[32].sample, 5, 0);
    bb_audio_StopMusic();
    EXPECT_TRUE(al.buffers.count(tune));
    EXPECT_EQ(gxtkAudio::discarded, std::vector<ALuint>{tune});
    EXPECT_EQ(Music().buffer, 0u);

    gxtkAudio::FlushDiscarded();
    EXPECT_TRUE(al.buffers.count(tune));
    al.End(device->channels[5].source);
    gxtkAudio::FlushDiscarded();
    EXPECT_TRUE(Deleted(tune));
    EXPECT_TRUE(gxtkAudio::discarded.empty());
}

}  // namespace
