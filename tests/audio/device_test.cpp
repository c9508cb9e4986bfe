// The audio device on OpenAL Soft's null backend: the channel state machine, sounds that end,
// focus changes, channel parameters, out-of-range channels and the discarded-buffer list.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "tests/audio/device_fixture.h"
#include "tests/support/null_audio.h"
#include "tests/support/test_application.h"

using namespace fixtures;

namespace {

// Flag values for PlaySample. Any nonzero value sets AL_LOOPING on the channel's source, as
// AnyNonZeroFlagsLoop checks for 2 and -1 too.
constexpr int kLoop = 1;
constexpr int kOnce = 0;

// Reads OpenAL's own state rather than the channel's state field. The two can differ: a one-shot
// that has ended keeps state 1 until ChannelState is called.
bool SourceStopped(gxtkAudio* device, int channel) {
    return SourceInt(device->channels[channel].source, AL_SOURCE_STATE) == AL_STOPPED;
}

// Searches the static discarded list that every device shares. Device() clears it at the start of
// each test, so only buffers queued during the current test are found.
bool Queued(ALuint buffer) {
    const auto& list = gxtkAudio::discarded;
    return std::find(list.begin(), list.end(), buffer) != list.end();
}

// Channel 32 is the music channel, and its source exists as soon as the device does. Channels 0 to
// 31 start with no source and state 0; a source is made for them only on demand.
TEST(AudioDevice, OpensWithTheMusicChannelsSourceOnly) {
    gxtkAudio* device = Device();
    EXPECT_EQ(gxtkAudio::audio, device);
    EXPECT_NE(device->alcDevice, nullptr);
    EXPECT_NE(device->alcContext, nullptr);
    EXPECT_NE(device->channels[32].source, 0u);
    for (int channel = 0; channel < 32; ++channel) {
        EXPECT_EQ(device->channels[channel].source, 0u);
        EXPECT_EQ(device->channels[channel].state, 0);
    }
}

// The rows run in order on channel 5, and each gives the call's return, the ChannelState that
// follows and the OpenAL source state. ChannelState reads 1 for playing, 2 for paused and 0 for
// stopped, and pause or resume on a stopped channel changes nothing.
TEST(AudioDevice, PlayPauseResumeStop) {
    gxtkAudio* device = Device();
    gxtkSample* tone = Tone(50);
    ALuint source;
    struct Step {
        const char* name;
        std::function<int()> call;
        int result, state;
        ALint sourceState;
    };
    const Step steps[] = {
        {"play", [&] { return device->PlaySample(tone, 5, kLoop); }, 0, 1, AL_PLAYING},
        {"resume while playing", [&] { return device->ResumeChannel(5); }, 0, 1, AL_PLAYING},
        {"pause", [&] { return device->PauseChannel(5); }, 0, 2, AL_PAUSED},
        {"pause while paused", [&] { return device->PauseChannel(5); }, 0, 2, AL_PAUSED},
        {"resume", [&] { return device->ResumeChannel(5); }, 0, 1, AL_PLAYING},
        {"pause again", [&] { return device->PauseChannel(5); }, 0, 2, AL_PAUSED},
        {"stop while paused", [&] { return device->StopChannel(5); }, 0, 0, AL_STOPPED},
        {"pause while stopped", [&] { return device->PauseChannel(5); }, 0, 0, AL_STOPPED},
        {"resume while stopped", [&] { return device->ResumeChannel(5); }, 0, 0, AL_STOPPED},
        {"play again", [&] { return device->PlaySample(tone, 5, kLoop); }, 0, 1, AL_PLAYING},
        {"stop", [&] { return device->StopChannel(5); }, 0, 0, AL_STOPPED},
    };
    // SCOPED_TRACE names the row that failed. The source is read again after each call, so every
    // check sees the channel as that step left it.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(step.call(), step.result);
        source = device->channels[5].source;
        EXPECT_EQ(device->ChannelState(5), step.state);
        EXPECT_EQ(SourceInt(source, AL_SOURCE_STATE), step.sourceState);
    }
    // Stopping the channel leaves its sample and flags in place; only the state returns to 0.
    EXPECT_EQ(device->channels[5].sample, tone);
    EXPECT_EQ(device->channels[5].flags, kLoop);
}

// Tone(30) is 22050 * 30 / 1000 = 661 frames, about 30 ms, so the null backend ends it well within
// WaitFor's three seconds.
TEST(AudioDevice, AOneShotThatEndsTurnsItsChannelToStateZeroWhenAsked) {
    gxtkAudio* device = Device();
    ASSERT_EQ(device->PlaySample(Tone(30), 7, kOnce), 0);
    EXPECT_EQ(device->ChannelState(7), 1);
    ASSERT_TRUE(WaitFor([&] { return SourceStopped(device, 7); }));
    // The ended source is noticed only inside ChannelState, which is the call that turns the field
    // to 0.
    EXPECT_EQ(device->channels[7].state, 1);  // nothing has asked yet
    EXPECT_EQ(device->ChannelState(7), 0);
    EXPECT_EQ(device->channels[7].state, 0);
}

// Once the sound has ended, PauseChannel stops the channel instead of pausing it: the state field
// drops to 0 and the source stays AL_STOPPED, not AL_PAUSED.
TEST(AudioDevice, PausingASoundThatHasEndedStopsTheChannelAndPausesNothing) {
    gxtkAudio* device = Device();
    ASSERT_EQ(device->PlaySample(Tone(30), 7, kOnce), 0);
    ASSERT_TRUE(WaitFor([&] { return SourceStopped(device, 7); }));
    EXPECT_EQ(device->PauseChannel(7), 0);
    EXPECT_EQ(device->channels[7].state, 0);
    EXPECT_TRUE(SourceStopped(device, 7));
}

TEST(AudioDevice, AnyNonZeroFlagsLoop) {
    gxtkAudio* device = Device();
    gxtkSample* tone = Tone(30);
    // Each value replays the same tone on channel 3, so each check reads the looping flag the
    // latest play set.
    for (int flags : {0, 1, 2, -1}) {
        SCOPED_TRACE(flags);
        device->PlaySample(tone, 3, flags);
        EXPECT_EQ(SourceInt(device->channels[3].source, AL_LOOPING), flags != 0 ? 1 : 0);
    }
    // The looped 30 ms tone is still sounding well after its end.
    device->PlaySample(tone, 3, 2);
    // WaitFor returns false when the source is still sounding after 200 ms, far past the tone's 30
    // ms.
    EXPECT_FALSE(WaitFor([&] { return SourceStopped(device, 3); }, 0.2));
    EXPECT_EQ(device->ChannelState(3), 1);
}

// Channel 4 is paused on the first tone when the second arrives; the 882 Hz pitch only makes the
// two samples distinct. The new play replaces the source's buffer and starts it at once.
TEST(AudioDevice, PlayingOnABusyChannelRestartsItWithTheNewSample) {
    gxtkAudio* device = Device();
    gxtkSample* first = Tone(50);
    gxtkSample* second = Tone(50, 882);
    device->PlaySample(first, 4, kLoop);
    device->PauseChannel(4);
    EXPECT_EQ(device->PlaySample(second, 4, kOnce), 0);
    EXPECT_EQ(device->channels[4].sample, second);
    EXPECT_EQ(device->ChannelState(4), 1);
    EXPECT_EQ(SourceInt(device->channels[4].source, AL_BUFFER), static_cast<ALint>(second->buffer));
    EXPECT_EQ(SourceInt(device->channels[4].source, AL_SOURCE_STATE), AL_PLAYING);
}

// Four channels in differing states. Suspend pauses the two sources that are playing, and Resume
// restarts only those, leaving the game's pause on channel 2 in place. Neither call changes any
// state field.
TEST(AudioDevice, SuspendAndResumeTouchOnlyPlayingChannels) {
    gxtkAudio* device = Device();
    gxtkSample* loop = Tone(50);
    device->PlaySample(loop, 1, kLoop);               // playing
    device->PlaySample(loop, 2, kLoop);               // paused by the game
    device->PauseChannel(2);
    device->PlaySample(Tone(20), 3, kOnce);           // ends by itself, never asked
    device->PlaySample(loop, 32, kLoop);              // music
    ASSERT_TRUE(WaitFor([&] { return SourceStopped(device, 3); }));

    auto sourceStates = [&] {
        std::vector<ALint> states;
        for (int channel : {1, 2, 3, 32}) {
            states.push_back(SourceInt(device->channels[channel].source, AL_SOURCE_STATE));
        }
        return states;
    };
    auto fieldStates = [&] {
        std::vector<int> states;
        for (int channel : {1, 2, 3, 32}) states.push_back(device->channels[channel].state);
        return states;
    };
    const std::vector<int> before = fieldStates();
    // Channel 3 still reads 1 although its source has stopped, because nothing has called
    // ChannelState for it.
    EXPECT_EQ(before, (std::vector<int>{1, 2, 1, 1}));

    EXPECT_EQ(device->Suspend(), 0);
    EXPECT_EQ(sourceStates(), (std::vector<ALint>{AL_PAUSED, AL_PAUSED, AL_STOPPED, AL_PAUSED}));
    EXPECT_EQ(fieldStates(), before);

    EXPECT_EQ(device->Resume(), 0);
    EXPECT_EQ(sourceStates(), (std::vector<ALint>{AL_PLAYING, AL_PAUSED, AL_STOPPED, AL_PLAYING}));
    EXPECT_EQ(fieldStates(), before);
}

// The first setter on a channel with no source makes one. Later setters on channel 9 reuse that
// same source.
TEST(AudioDevice, VolumePanAndRateGoToTheChannelsSourceMadeOnDemand) {
    gxtkAudio* device = Device();
    ASSERT_EQ(device->channels[9].source, 0u);
    EXPECT_EQ(device->SetVolume(9, 0.25f), 0);
    ALuint source = device->channels[9].source;
    ASSERT_NE(source, 0u);
    EXPECT_EQ(device->SetRate(9, 1.5f), 0);
    EXPECT_EQ(device->SetMusicVolume(0.75f), 0);

    ALfloat gain, pitch, music;
    alGetSourcef(source, AL_GAIN, &gain);
    alGetSourcef(source, AL_PITCH, &pitch);
    alGetSourcef(device->channels[32].source, AL_GAIN, &music);
    EXPECT_FLOAT_EQ(gain, 0.25f);
    EXPECT_FLOAT_EQ(pitch, 1.5f);
    EXPECT_FLOAT_EQ(music, 0.75f);

    // The pan is taken as an angle in radians and gives the position (sin pan, 0, -cos pan). For
    // example, pan 0 gives (0, 0, -1), straight ahead, and pan 1 gives about (0.841, 0, -0.540).
    for (float pan : {-1.0f, 0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE(pan);
        EXPECT_EQ(device->SetPan(9, pan), 0);
        ALfloat x, y, z;
        alGetSource3f(source, AL_POSITION, &x, &y, &z);
        EXPECT_NEAR(x, std::sin(pan), 1e-6);
        EXPECT_EQ(y, 0.0f);
        EXPECT_NEAR(z, -std::cos(pan), 1e-6);
    }
}

// Valid channels run from 0 to 32. Channels 0 and 31 are set playing and paused so that a stray
// write near either end of the table would change the snapshot. The snapshot flattens each
// channel's source, sample pointer, flags and state into one vector.
TEST(AudioDevice, ChannelNumbersOutsideTheTableAreIgnored) {
    gxtkAudio* device = Device();
    gxtkSample* tone = Tone(50);
    device->PlaySample(tone, 0, kLoop);
    device->PlaySample(tone, 31, kLoop);
    device->PauseChannel(31);
    auto snapshot = [&] {
        std::vector<long long> fields;
        for (const gxtkChannel& ch : device->channels) {
            fields.insert(fields.end(), {ch.source, reinterpret_cast<long long>(ch.sample),
                                         ch.flags, ch.state});
        }
        return fields;
    };
    const auto before = snapshot();
    // -1 and 33 lie just outside each end of the table, and INT_MIN and INT_MAX are the extremes.
    // Only PlaySample reports -1; every other call returns 0 and does nothing.
    for (int channel : {-1, 33, 34, 1000, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(channel);
        EXPECT_EQ(device->PlaySample(tone, channel, kLoop), -1);
        EXPECT_EQ(device->ChannelState(channel), 0);
        EXPECT_EQ(device->PauseChannel(channel), 0);
        EXPECT_EQ(device->ResumeChannel(channel), 0);
        EXPECT_EQ(device->StopChannel(channel), 0);
        EXPECT_EQ(device->SetVolume(channel, 0.5f), 0);
        EXPECT_EQ(device->SetPan(channel, 0.5f), 0);
        EXPECT_EQ(device->SetRate(channel, 0.5f), 0);
    }
    EXPECT_EQ(snapshot(), before);
}

// Plays a new looping tone that nothing else refers to; gives its buffer.
ALuint PlayUnheld(gxtkAudio* device, int channel) {
    // Nothing but the channel keeps this pointer, so the collector may free the sample once the
    // channel lets it go.
    gxtkSample* tone = Tone(50);
    device->PlaySample(tone, channel, kLoop);
    return tone->buffer;
}

// The playing channel 6 and the paused channel 8 each hold their sample's only reference, so a
// collection frees neither. After channel 6 stops, its sample is freed and its buffer is queued.
TEST(AudioDevice, ASoundingSampleStaysAliveWithNoOtherReference) {
    gxtkAudio* device = Device();
    ALuint buffer = PlayUnheld(device, 6);
    PlayUnheld(device, 8);
    device->PauseChannel(8);
    collect_everything();
    EXPECT_FALSE(Queued(buffer));
    EXPECT_NE(device->channels[8].sample->buffer, 0u);

    device->StopChannel(6);
    collect_everything();
    EXPECT_TRUE(Queued(buffer));
}

// The stopped source still has the buffer attached, so a flush keeps it queued and alive. The next
// play on channel 3 flushes before it attaches the new buffer, so only a later flush can delete
// the old one.
TEST(AudioDevice, ABufferStillHeldByAStoppedChannelWaitsForItsNextPlay) {
    gxtkAudio* device = Device();
    ALuint buffer = PlayUnheld(device, 3);
    device->StopChannel(3);
    collect_everything();
    ASSERT_TRUE(Queued(buffer));

    gxtkAudio::FlushDiscarded();
    EXPECT_TRUE(Queued(buffer));
    EXPECT_TRUE(alIsBuffer(buffer));

    gxtkSample* next = Tone(50);
    device->PlaySample(next, 3, kLoop);
    EXPECT_TRUE(Queued(buffer));  // that play's own flush ran before the new buffer went in
    gxtkAudio::FlushDiscarded();
    EXPECT_FALSE(Queued(buffer));
    EXPECT_FALSE(alIsBuffer(buffer));
}

// Discard zeroes the sample's buffer name and queues the buffer at once. The flush then detaches
// the buffer from the ended source and deletes it, though the channel's state field still reads 1.
TEST(AudioDevice, AFlushLetsGoOfBuffersOfSoundsThatEndedUnasked) {
    gxtkAudio* device = Device();
    gxtkSample* tone = Tone(20);
    ALuint buffer = tone->buffer;
    device->PlaySample(tone, 2, kOnce);
    ASSERT_TRUE(WaitFor([&] { return SourceStopped(device, 2); }));
    tone->Discard();
    EXPECT_EQ(tone->buffer, 0u);
    ASSERT_TRUE(Queued(buffer));

    gxtkAudio::FlushDiscarded();
    EXPECT_FALSE(Queued(buffer));
    EXPECT_FALSE(alIsBuffer(buffer));
    EXPECT_EQ(device->channels[2].state, 1);  // the flush does not change states
    EXPECT_EQ(SourceInt(device->channels[2].source, AL_BUFFER), 0);
}

// Format is bytes per sample, and each block holds 60 frames. For example, 16-bit stereo is 60 * 2
// * 2 = 240 bytes. Shapes OpenAL refuses still get a buffer name, and a sample with that buffer
// still plays.
TEST(AudioDevice, DecodedBlocksBecomeBuffersOfTheirShapeOrSilentOnes) {
    gxtkAudio* device = Device();
    struct Case {
        int format, channels;
        ALint bits, alChannels, size;  // size 0: OpenAL refused the shape
    } cases[] = {
        {1, 1, 8, 1, 60},  {1, 2, 8, 2, 120}, {2, 1, 16, 1, 120}, {2, 2, 16, 2, 240},
        {3, 1, 0, 0, 0},   {2, 3, 0, 0, 0},   {4, 2, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.format << " bytes, " << c.channels << " channels");
        // The block is zero-filled, so its size is the only thing that varies between cases.
        int bytes = 60 * c.format * c.channels;
        auto* sample = new gxtkSample();
        sample->Upload(static_cast<unsigned char*>(calloc(bytes, 1)), 60, c.channels, c.format,
                       22050);
        ASSERT_NE(sample->buffer, 0u);
        ALint size = -1;
        alGetBufferi(sample->buffer, AL_SIZE, &size);
        EXPECT_EQ(size, c.size);
        if (c.size > 0) {
            ALint bits = -1, channels = -1, hertz = -1;
            alGetBufferi(sample->buffer, AL_BITS, &bits);
            alGetBufferi(sample->buffer, AL_CHANNELS, &channels);
            alGetBufferi(sample->buffer, AL_FREQUENCY, &hertz);
            EXPECT_EQ(bits, c.bits);
            EXPECT_EQ(channels, c.alChannels);
            EXPECT_EQ(hertz, 22050);
        }
        // A silent sample still plays like any other.
        EXPECT_EQ(device->PlaySample(sample, 0, 0), 0);
    }
}

}  // namespace

// UseNullAudio runs before any test, and so before Device() makes the process's first OpenAL call.
int main(int argc, char** argv) {
    UseNullAudio();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
