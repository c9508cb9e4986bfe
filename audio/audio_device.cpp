// The audio device: opening OpenAL, the channel state machine, suspend and resume, and the
// collector's view of sounding samples.
#include <cmath>

#include "audio/audio.h"
#include "audio/host_seam.h"
#include "audio/openal_backend.h"

gxtkAudio* gxtkAudio::audio = nullptr;

// ---- Opening OpenAL ----------------------------------------------------------------------------

gxtkAudio::gxtkAudio() {
    audio = this;
    // Only the default device exists on most systems; the two named ones are tried all the same.
    alcDevice = AudioALInUse().OpenDevice(nullptr);
    if (!alcDevice) alcDevice = AudioALInUse().OpenDevice("Generic Hardware");
    if (!alcDevice) alcDevice = AudioALInUse().OpenDevice("Generic Software");
    if (!alcDevice) {
        bbPrint(String(u"OpenAl error: alcOpenDevice failed"));
    } else if (!(alcContext = AudioALInUse().CreateContext(alcDevice))) {
        bbPrint(String(u"OpenAl error: alcCreateContext failed"));
    } else if (!AudioALInUse().MakeContextCurrent(alcContext)) {
        bbPrint(String(u"OpenAl error: alcMakeContextCurrent failed"));
    }
    AudioALInUse().SetDistanceModelNone();
    channels[kMusicChannel].AL_Source();
}

gxtkAudio::~gxtkAudio() {
    if (audio == this) audio = nullptr;
    for (gxtkSample* sample : samples) sample->device = nullptr;
}

// ---- Sources -----------------------------------------------------------------------------------

ALuint gxtkChannel::AL_Source() {
    if (source) return source;
    source = AudioALInUse().GenSource();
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
    if (!ch->AL_Source()) return -1;
    // A sample played on the music channel takes the place of the tune, decoded or not.
    if (WaitsForMusic(ch)) musicDecode = nullptr;
    if (ch == &channels[kMusicChannel]) ReleaseTune();
    ch->state = 1;
    StartSource(ch, sample, flags);
    return 0;
}

// Puts the sample on the channel's source, from its start; it sounds only when the channel is
// playing. A tune decoded while the music was paused waits for ResumeChannel in the source's
// initial state, which no flush takes for a finished sound.
void gxtkAudio::StartSource(gxtkChannel* ch, gxtkSample* sample, int flags) {
    AudioAL& al = AudioALInUse();
    al.Stop(ch->source);
    al.AttachBuffer(ch->source, sample->buffer);
    al.SetLooping(ch->source, flags != 0);
    if (ch->state == 1) {
        al.Play(ch->source);
    } else {
        al.Rewind(ch->source);
    }
    gc_assign(ch->sample, sample);
    ch->flags = flags;
}

bool gxtkAudio::WaitsForMusic(const gxtkChannel* ch) const {
    return musicDecode && ch == &channels[kMusicChannel];
}

int gxtkAudio::StopChannel(int channel) {
    gxtkChannel* ch = Channel(channel);
    if (WaitsForMusic(ch)) musicDecode = nullptr;
    if (ch && ch->state != 0) {
        AudioALInUse().Stop(ch->source);
        ch->state = 0;
    }
    if (ch == &channels[kMusicChannel]) ReleaseTune();
    return 0;
}

int gxtkAudio::PauseChannel(int channel) {
    gxtkChannel* ch = Channel(channel);
    if (!ch || ch->state != 1) return 0;
    if (WaitsForMusic(ch)) {
        ch->state = 2;
    } else if (AudioALInUse().SourceState(ch->source) == AL_STOPPED) {
        ch->state = 0;
    } else {
        AudioALInUse().Pause(ch->source);
        ch->state = 2;
    }
    return 0;
}

int gxtkAudio::ResumeChannel(int channel) {
    gxtkChannel* ch = Channel(channel);
    if (ch && ch->state == 2) {
        if (!WaitsForMusic(ch)) AudioALInUse().Play(ch->source);
        ch->state = 1;
    }
    return 0;
}

int gxtkAudio::ChannelState(int channel) {
    gxtkChannel* ch = Channel(channel);
    if (!ch) return 0;
    if (ch->state == 1 && !WaitsForMusic(ch) &&
        AudioALInUse().SourceState(ch->source) == AL_STOPPED) {
        ch->state = 0;
    }
    return ch->state;
}

int gxtkAudio::SetVolume(int channel, float volume) {
    if (gxtkChannel* ch = Channel(channel)) AudioALInUse().SetGain(ch->AL_Source(), volume);
    return 0;
}

int gxtkAudio::SetPan(int channel, float pan) {
    if (gxtkChannel* ch = Channel(channel)) {
        AudioALInUse().SetPosition(ch->AL_Source(), std::sin(pan), 0, -std::cos(pan));
    }
    return 0;
}

int gxtkAudio::SetRate(int channel, float rate) {
    if (gxtkChannel* ch = Channel(channel)) AudioALInUse().SetPitch(ch->AL_Source(), rate);
    return 0;
}

// ---- Focus changes -----------------------------------------------------------------------------

int gxtkAudio::Suspend() {
    AudioAL& al = AudioALInUse();
    for (gxtkChannel& ch : channels) {
        if (ch.state == 1 && al.SourceState(ch.source) == AL_PLAYING) al.Pause(ch.source);
    }
    return 0;
}

int gxtkAudio::Resume() {
    AudioAL& al = AudioALInUse();
    for (gxtkChannel& ch : channels) {
        if (ch.state == 1 && al.SourceState(ch.source) == AL_PAUSED) al.Play(ch.source);
    }
    return 0;
}

// ---- Music: the channel operations on the music channel ----------------------------------------

int gxtkAudio::PlayMusic(String path, int flags) {
    StopMusic();
    SoundLoader loader = SoundLoaderFor(path);
    if (!loader) {
        AudioHostInUse().ReportLoadFailure(path);
        return -1;
    }
    // A file that cannot be opened is named by the host as it fails to open it.
    FILE* file = AudioHostInUse().OpenSoundFile(path);
    if (!file) return -1;
    auto* decode = new MusicDecode(path, file, loader);
    gc_mark_q(decode);
    musicDecodes.push_back(decode);
    gc_assign(musicDecode, decode);
    decode->Start();
    gxtkChannel& music = channels[kMusicChannel];
    music.state = 1;
    music.flags = flags;
    gc_assign(music.sample, static_cast<gxtkSample*>(nullptr));
    return 0;
}

void gxtkAudio::UpdateMusic() {
    for (size_t i = 0; i < musicDecodes.size();) {
        MusicDecode* decode = musicDecodes[i];
        if (!decode->Finished()) {
            ++i;
            continue;
        }
        musicDecodes.erase(musicDecodes.begin() + static_cast<std::ptrdiff_t>(i));
        // Every tune that fails is named, also one replaced before it was decoded.
        if (decode->Failed()) AudioHostInUse().ReportLoadFailure(decode->path);
        if (decode != musicDecode) {
            decode->Drop();
            continue;
        }
        musicDecode = nullptr;
        gxtkChannel& music = channels[kMusicChannel];
        gxtkSample* tune = decode->TakeSample();
        if (!tune) {
            music.state = 0;
            continue;
        }
        gc_assign(musicTune, tune);
        StartSource(&music, tune, music.flags);
    }
}

void gxtkAudio::ReleaseTune() {
    if (!musicTune) return;
    AudioAL& al = AudioALInUse();
    gxtkChannel& music = channels[kMusicChannel];
    // While there is a tune, the music source holds it, and OpenAL deletes no buffer that a
    // source holds: stopped, the source lets go of it.
    al.Stop(music.source);
    al.AttachBuffer(music.source, 0);
    musicTune->Discard();
    musicTune = nullptr;
    FlushDiscarded();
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
    AudioAL& al = AudioALInUse();
    for (gxtkChannel& ch : channels) {
        if (ch.state != 0 && al.SourceState(ch.source) != AL_STOPPED) gc_mark_q(ch.sample);
    }
    for (MusicDecode* decode : musicDecodes) gc_mark_q(decode);
    gc_mark_q(musicTune);
}

// ---- The end of the program --------------------------------------------------------------------

void gxtkAudio::Close() {
    // The decoded blocks are no longer wanted. A decode not yet begun never starts, and every
    // worker made is waited for, so that none touches a decode once the list lets go of it;
    // none is waited for whose thread could not be made.
    for (MusicDecode* decode : musicDecodes) {
        decode->Stop();
        decode->Drop();
    }
    musicDecodes.clear();
    musicDecode = nullptr;
    // OpenAL closes a device only once its sources and buffers are gone. A source deleted lets
    // go of its buffer, so the buffers go after every source.
    AudioAL& al = AudioALInUse();
    for (gxtkChannel& ch : channels) {
        if (ch.source) {
            al.Stop(ch.source);
            al.DeleteSource(ch.source);
        }
        ch = gxtkChannel();
    }
    musicTune = nullptr;
    for (gxtkSample* sample : samples) {
        al.DeleteBuffer(sample->buffer);
        sample->buffer = 0;
        sample->device = nullptr;
    }
    samples.clear();
    for (ALuint buffer : discarded) al.DeleteBuffer(buffer);
    discarded.clear();
    if (alcContext) al.DestroyContext(alcContext);
    if (alcDevice) al.CloseDevice(alcDevice);
    alcContext = nullptr;
    alcDevice = nullptr;
}
