// The one seam between the audio device and OpenAL: the real backend calls OpenAL directly,
// tests install a recorder to watch sources and buffers without a sound device. Every call
// comes from the main thread, and OpenAL's own error state is read only where the device needs
// it.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

class AudioAL {
public:
    virtual ~AudioAL() = default;

    // Device and context; a null name opens the default device.
    virtual ALCdevice* OpenDevice(const char* name) = 0;
    virtual ALCcontext* CreateContext(ALCdevice* device) = 0;
    virtual bool MakeContextCurrent(ALCcontext* context) = 0;
    // Releases the context (no longer current) and then closes its device.
    virtual void DestroyContext(ALCcontext* context) = 0;
    virtual void CloseDevice(ALCdevice* device) = 0;
    virtual void SetDistanceModelNone() = 0;

    // One new source, or 0 when OpenAL refused it.
    virtual ALuint GenSource() = 0;
    // Deleting a source stops it and lets go of its buffer.
    virtual void DeleteSource(ALuint source) = 0;
    // AL_PLAYING, AL_PAUSED, AL_STOPPED, AL_INITIAL, or 0 when the source cannot be asked.
    virtual ALint SourceState(ALuint source) = 0;
    virtual void Play(ALuint source) = 0;
    virtual void Pause(ALuint source) = 0;
    virtual void Stop(ALuint source) = 0;
    // Back to the initial state, as if never played.
    virtual void Rewind(ALuint source) = 0;
    // Refused by OpenAL while the source plays or is paused; 0 detaches.
    virtual void AttachBuffer(ALuint source, ALuint buffer) = 0;
    virtual void SetLooping(ALuint source, bool loop) = 0;
    virtual void SetGain(ALuint source, float gain) = 0;
    virtual void SetPitch(ALuint source, float pitch) = 0;
    virtual void SetPosition(ALuint source, float x, float y, float z) = 0;

    virtual ALuint GenBuffer() = 0;
    virtual void BufferData(ALuint buffer, ALenum format, const void* data, int bytes,
                            int hertz) = 0;
    // False when OpenAL refused, for example while a source still holds the buffer.
    virtual bool DeleteBuffer(ALuint buffer) = 0;
};

// The backend in use: the real one unless a test installed another.
AudioAL& AudioALInUse();
// Installs a backend; null restores the real one.
void UseAudioAL(AudioAL* backend);
