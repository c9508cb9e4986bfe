// The real OpenAL backend: each operation is the OpenAL call it names.
#include "audio/openal_backend.h"

namespace {

class RealAL final : public AudioAL {
public:
    ALCdevice* OpenDevice(const char* name) override { return alcOpenDevice(name); }
    ALCcontext* CreateContext(ALCdevice* device) override {
        // A null attribute list asks for no attributes, so the device's defaults apply.
        return alcCreateContext(device, nullptr);
    }
    bool MakeContextCurrent(ALCcontext* context) override {
        return alcMakeContextCurrent(context) == ALC_TRUE;
    }
    void DestroyContext(ALCcontext* context) override {
        // Clearing the current context first means that a destroyed context is never left current.
        if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
    void CloseDevice(ALCdevice* device) override { alcCloseDevice(device); }
    void SetDistanceModelNone() override { alDistanceModel(AL_NONE); }

    ALuint GenSource() override {
        ALuint source = 0;
        // This clears any earlier error, so the check below sees only alGenSources's own result.
        alGetError();
        alGenSources(1, &source);
        return alGetError() == AL_NO_ERROR ? source : 0;
    }
    void DeleteSource(ALuint source) override { alDeleteSources(1, &source); }
    ALint SourceState(ALuint source) override {
        // The query may write nothing when it fails, so the 0 start value is then the answer.
        ALint state = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        return state;
    }
    void Play(ALuint source) override { alSourcePlay(source); }
    void Pause(ALuint source) override { alSourcePause(source); }
    void Stop(ALuint source) override { alSourceStop(source); }
    void Rewind(ALuint source) override { alSourceRewind(source); }
    void AttachBuffer(ALuint source, ALuint buffer) override {
        // alSourcei takes a signed int, so the buffer name is cast to pass through.
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    }
    void SetLooping(ALuint source, bool loop) override {
        alSourcei(source, AL_LOOPING, loop ? 1 : 0);
    }
    void SetGain(ALuint source, float gain) override { alSourcef(source, AL_GAIN, gain); }
    void SetPitch(ALuint source, float pitch) override { alSourcef(source, AL_PITCH, pitch); }
    void SetPosition(ALuint source, float x, float y, float z) override {
        alSource3f(source, AL_POSITION, x, y, z);
    }

    ALuint GenBuffer() override {
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        return buffer;
    }
    void BufferData(ALuint buffer, ALenum format, const void* data, int bytes,
                    int hertz) override {
        // Upload passes length * channels * format bytes, so 1000 stereo 16-bit frames send 1000 *
        // 2 * 2 = 4000.
        alBufferData(buffer, format, data, bytes, hertz);
    }
    bool DeleteBuffer(ALuint buffer) override {
        // Clearing first makes the result reflect only this delete; FlushDiscarded keeps refused
        // buffers and retries them later.
        alGetError();
        alDeleteBuffers(1, &buffer);
        return alGetError() == AL_NO_ERROR;
    }
};

RealAL real_al;
// This starts at the real backend, so AudioALInUse works before any UseAudioAL call.
AudioAL* in_use = &real_al;

}  // namespace

AudioAL& AudioALInUse() { return *in_use; }

// Only the pointer is stored and never deleted, so an installed backend must outlive its use.
void UseAudioAL(AudioAL* backend) { in_use = backend ? backend : &real_al; }
