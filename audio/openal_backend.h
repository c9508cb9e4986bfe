// The thin layer over OpenAL: every OpenAL call of the audio device goes through here, and
// OpenAL's own error state is read only where the device needs it.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

namespace openal {

// Device and context; a null name opens the default device.
ALCdevice* OpenDevice(const char* name);
ALCcontext* CreateContext(ALCdevice* device);
bool MakeContextCurrent(ALCcontext* context);
// Releases the context (no longer current) and then closes its device.
void DestroyContext(ALCcontext* context);
void CloseDevice(ALCdevice* device);
void SetDistanceModelNone();

// One new source, or 0 when OpenAL refused it.
ALuint GenSource();
// AL_PLAYING, AL_PAUSED, AL_STOPPED, AL_INITIAL, or 0 when the source cannot be asked.
ALint SourceState(ALuint source);
void Play(ALuint source);
void Pause(ALuint source);
void Stop(ALuint source);
// Back to the initial state, as if never played.
void Rewind(ALuint source);
void AttachBuffer(ALuint source, ALuint buffer);
void SetLooping(ALuint source, bool loop);
void SetGain(ALuint source, float gain);
void SetPitch(ALuint source, float pitch);
void SetPosition(ALuint source, float x, float y, float z);

ALuint GenBuffer();
void BufferData(ALuint buffer, ALenum format, const void* data, int bytes, int hertz);
// False when OpenAL refused, for example while a source still holds the buffer.
bool DeleteBuffer(ALuint buffer);

}  // namespace openal
