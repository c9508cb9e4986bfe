#include "audio/openal_backend.h"

namespace openal {

ALCdevice* OpenDevice(const char* name) {
    return alcOpenDevice(name);
}

ALCcontext* CreateContext(ALCdevice* device) {
    return alcCreateContext(device, nullptr);
}

bool MakeContextCurrent(ALCcontext* context) {
    return alcMakeContextCurrent(context) == ALC_TRUE;
}

void DestroyContext(ALCcontext* context) {
    if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
}

void CloseDevice(ALCdevice* device) {
    alcCloseDevice(device);
}

void SetDistanceModelNone() {
    alDistanceModel(AL_NONE);
}

ALuint GenSource() {
    ALuint source = 0;
    alGetError();
    alGenSources(1, &source);
    return alGetError() == AL_NO_ERROR ? source : 0;
}

ALint SourceState(ALuint source) {
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

void Play(ALuint source) {
    alSourcePlay(source);
}

void Pause(ALuint source) {
    alSourcePause(source);
}

void Stop(ALuint source) {
    alSourceStop(source);
}

void Rewind(ALuint source) {
    alSourceRewind(source);
}

void AttachBuffer(ALuint source, ALuint buffer) {
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
}

void SetLooping(ALuint source, bool loop) {
    alSourcei(source, AL_LOOPING, loop ? 1 : 0);
}

void SetGain(ALuint source, float gain) {
    alSourcef(source, AL_GAIN, gain);
}

void SetPitch(ALuint source, float pitch) {
    alSourcef(source, AL_PITCH, pitch);
}

void SetPosition(ALuint source, float x, float y, float z) {
    alSource3f(source, AL_POSITION, x, y, z);
}

ALuint GenBuffer() {
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    return buffer;
}

void BufferData(ALuint buffer, ALenum format, const void* data, int bytes, int hertz) {
    alBufferData(buffer, format, data, bytes, hertz);
}

bool DeleteBuffer(ALuint buffer) {
    alGetError();
    alDeleteBuffers(1, &buffer);
    return alGetError() == AL_NO_ERROR;
}

}  // namespace openal
