// The framework's way to the audio module: sounds, channels and music.
#include "audio/audio.h"
#include "framework/backend.h"

namespace {

// Forwards each tova_AudioSeam call to the audio module's matching bb_audio_ function with the
// same arguments, and hands back the module's result for LoadSound; it keeps no state of its own.
class AudioLink : public tova_AudioSeam {
public:
    c_Sound* LoadSound(String path) override { return bb_audio_LoadSound(path); }
    void PlaySound(c_Sound* sound, int channel, int flags) override {
        bb_audio_PlaySound(sound, channel, flags);
    }
    void StopChannel(int channel) override { bb_audio_StopChannel(channel); }
    void SetChannelRate(int channel, float rate) override {
        bb_audio_SetChannelRate(channel, rate);
    }
    void SetChannelVolume(int channel, float volume) override {
        bb_audio_SetChannelVolume(channel, volume);
    }
    void SetChannelPan(int channel, float pan) override { bb_audio_SetChannelPan(channel, pan); }
    void PlayMusic(String path, int flags) override { bb_audio_PlayMusic(path, flags); }
    void StopMusic() override { bb_audio_StopMusic(); }
    void PauseMusic() override { bb_audio_PauseMusic(); }
    void ResumeMusic() override { bb_audio_ResumeMusic(); }
    void SetMusicVolume(float volume) override { bb_audio_SetMusicVolume(volume); }
};

// The single link instance, built during static initialisation.
AudioLink audio_link;

}  // namespace

// Framework audio calls go through this pointer, so it starts at the link; a test can point it at
// a recorder instead, and later framework audio calls then go there.
tova_AudioSeam* tova_audio = &audio_link;
