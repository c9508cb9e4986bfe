// The game-facing layer: the sound handle and the channel and music commands, forwarded to the
// one device unchanged (the device ignores channel numbers outside 0..32).
#include "audio/audio.h"

// The bb_audio_* commands reach the device through bb_audio_device, so bb_audio_SetAudioDevice
// must run first (StartGame does so before OnCreate). Sounds are c_Sound handles around device
// samples, and a handle keeps its sample alive for the collector.
gxtkAudio* bb_audio_device = nullptr;

c_Sound* c_Sound::m_new(gxtkSample* sample) {
    gc_assign(m_sample, sample);
    return this;
}

// Leaves m_sample null, so PlaySound on such a handle does nothing.
c_Sound* c_Sound::m_new2() {
    return this;
}

void c_Sound::mark() {
    gc_mark_q(m_sample);
}

int bb_audio_SetAudioDevice(gxtkAudio* device) {
    gc_assign(bb_audio_device, device);
    return 0;
}

int bb_audio_PlaySound(c_Sound* sound, int channel, int flags) {
    // PlaySample's -1, for a channel outside 0..32 or with no source, is not passed on: this gives
    // 0 in every case.
    if (sound && sound->m_sample) bb_audio_device->PlaySample(sound->m_sample, channel, flags);
    return 0;
}

int bb_audio_StopChannel(int channel) {
    return bb_audio_device->StopChannel(channel);
}

int bb_audio_SetChannelVolume(int channel, float volume) {
    return bb_audio_device->SetVolume(channel, volume);
}

int bb_audio_SetChannelPan(int channel, float pan) {
    return bb_audio_device->SetPan(channel, pan);
}

int bb_audio_SetChannelRate(int channel, float rate) {
    return bb_audio_device->SetRate(channel, rate);
}

int bb_audio_StopMusic() {
    return bb_audio_device->StopMusic();
}

int bb_audio_PauseMusic() {
    return bb_audio_device->PauseMusic();
}

int bb_audio_ResumeMusic() {
    return bb_audio_device->ResumeMusic();
}

int bb_audio_SetMusicVolume(float volume) {
    return bb_audio_device->SetMusicVolume(volume);
}
