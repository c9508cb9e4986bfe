// The audio device: opening OpenAL, the channel state machine, suspend and resume, and the
// collector's view of sounding samples.
#include <cmath>

#include "audio/audio.h"
#include "audio/openal_backend.h"

gxtkAudio* gxtkAudio::audio = nullptr;

// ---- Opening OpenAL ----------------------------------------------------------------------------

gxtkAudio::gxtkAudio() {
    audio = this;
    // Only the default device exists on most systems; the two named ones are tried all the same.
    alcDevice = openal::OpenDevice(nullptr);
    if (!alcDevice) alcDevice = openal::OpenDevice("Generic Hardware");
    if (!alcDevice) alcDevice = openal::OpenDevice("Generic Software");
    if (!alcDevice) {
        bbPrint(String(u"OpenAl error: alcOpenDevice failed"));
    } else if (!(alcContext = openal::CreateContext(alcDevice))) {
        bbPrint(String(u"OpenAl error: alcCreateContext failed"));
    } else if (!openal::MakeContextCurrent(alcContext)) {
        bbPrint(String(u"OpenAl error: alcMakeContextCurrent failed"));
    }
    openal::SetDistanceModelNone();
    channels[kMusicChannel].AL_Source();
}

// ---- Sources -----------------------------------------------------------------------------------

ALuint gxtkChannel::AL_Source() {
    if (source) return source;
    source = openal::GenSource();
    if (source) return source;
    // Out of sources: take one from a stopped sound channel. Music never gives its source up.
    gxtkAudio* device = gxtkAudio::audio;
    for (int i = 0; i < gxtkAudio::kMusicChannel; ++i) {
        gxtkChannel& other = device->channels[i];
        if (other.source && device->ChannelState(i) == 0) {
            source = other.source;
            other.source = 0;
            break;
        }
    }
    return source;
}

gxtkChannel* gxtkAudio::Channel(int channel) {
    return channel >= 0 && channel < kChannelCount ? &channels[channel] : nullptr;
}

// ---- Playing and the channel state machine -----------------------------------------------------

int gxtkAudio::PlaySample(gxtkSample* sample, int channel, int flags) {
    FlushDiscarded();
    gxtkChannel* ch = Channel(channel);
    if (!ch || !sample) return -1;
    ALuint source = ch->AL_Source();
    if (!source) return -1;
    openal::Stop(source);
    openal::AttachBuffer(source, sample->buffer);
    openal::SetLooping(source, flags != 0);
    openal::Play(source);
    gc_assign(ch->sample, sample);
    ch->state = 1;
    ch->flags = flags;
    return 0;
}

int gxtkAudio::StopChannel(int channel) {
    gxtkChannel* ch = Channel(channel);
    if (ch && ch->state != 0) {
        openal::Stop(ch->source);
        ch->state = 0;
    }
    return 0;
}

int gxtkAudio::PauseChannel(int channel) {
    gxtkChannel* ch = Channel(channel);
    if (!ch || ch->state != 1) return 0;
    if (openal::SourceState(ch->source) == AL_STOPPED) {
        ch->state = 0;
    } else {
        openal::Pause(ch->source);
        ch->state = 2;
    }
    return 0;
}

int gxtkAudio::ResumeChannel(int channel) {
    gxtkChannel* ch = Channel(channel);
    if (ch && ch->state == 2) {
        openal::Play(ch->source);
        ch->state = 1;
    }
    return 0;
}

int gxtkAudio::ChannelState(int channel) {
    gxtkChannel* ch = Channel(channel);
    if (!ch) return 0;
    if (ch->state == 1 && openal::SourceState(ch->source) == AL_STOPPED) ch->state = 0;
    return ch->state;
}

int gxtkAudio::SetVolume(int channel, float volume) {
    if (gxtkChannel* ch = Channel(channel)) openal::SetGain(ch->AL_Source(), volume);
    return 0;
}

int gxtkAudio::SetPan(int channel, float pan) {
    if (gxtkChannel* ch = Channel(channel)) {
        openal::SetPosition(ch->AL_Source(), std::sin(pan), 0, -std::cos(pan));
    }
    return 0;
}

int gxtkAudio::SetRate(int channel, float rate) {
    if (gxtkChannel* ch = Channel(channel)) openal::SetPitch(ch->AL_Source(), rate);
    return 0;
}

// ---- Focus changes -----------------------------------------------------------------------------

int gxtkAudio::Suspend() {
    for (gxtkChannel& ch : channels) {
        if (ch.state == 1 && openal::SourceState(ch.source) == AL_PLAYING) openal::Pause(ch.source);
    }
    return 0;
}

int gxtkAudio::Resume() {
    for (gxtkChannel& ch : channels) {
        if (ch.state == 1 && openal::SourceState(ch.source) == AL_PAUSED) openal::Play(ch.source);
    }
    return 0;
}

// ---- Music: the channel operations on the music channel ----------------------------------------

int gxtkAudio::PlayMusic(String path, int flags) {
    StopMusic();
    gxtkSample* music = LoadSample(path);
    if (!music) return -1;
    PlaySample(music, kMusicChannel, flags);
    return 0;
}

int gxtkAudio::StopMusic() {
    return StopChannel(kMusicChannel);
}

int gxtkAudio::PauseMusic() {
    return PauseChannel(kMusicChannel);
}

int gxtkAudio::ResumeMusic() {
    return ResumeChannel(kMusicChannel);
}

int gxtkAudio::MusicState() {
    return ChannelState(kMusicChannel);
}

int gxtkAudio::SetMusicVolume(float volume) {
    return SetVolume(kMusicChannel, volume);
}

// ---- Collector ---------------------------------------------------------------------------------

void gxtkAudio::mark() {
    for (gxtkChannel& ch : channels) {
        if (ch.state != 0 && openal::SourceState(ch.source) != AL_STOPPED) gc_mark_q(ch.sample);
    }
}
