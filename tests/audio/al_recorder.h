// An OpenAL that lives in memory: sources with their state and buffer, buffers with their size,
// and OpenAL's refusals that the device must live with (a buffer is not deleted while a source
// holds it; a playing or paused source takes no other buffer). It notes every call made from
// another thread than the one that installed it.
#pragma once

#include <atomic>
#include <map>
#include <set>
#include <thread>
#include <vector>

#include "audio/openal_backend.h"

class ALRecorder : public AudioAL {
public:
    struct Source {
        ALint state = AL_INITIAL;
        ALuint buffer = 0;
        bool looping = false;
        float gain = 1;
    };
    std::map<ALuint, Source> sources;
    std::map<ALuint, int> buffers;      // the buffers that exist, with their size in bytes
    std::vector<ALuint> deleted;        // every buffer deleted, in order
    std::atomic<int> offThread{0};      // calls made from another thread
    // The sources and buffers that still existed when the context was destroyed and when the
    // device was closed (-1: not yet), and the calls made once it was closed.
    int leftAtDestroy = -1, leftAtClose = -1;
    int afterClose = 0;

    ALRecorder() { UseAudioAL(this); }
    ~ALRecorder() override { UseAudioAL(nullptr); }

    // A sound that has come to its end by itself.
    void End(ALuint source) { sources[source].state = AL_STOPPED; }

    ALCdevice* OpenDevice(const char* name) override;
    ALCcontext* CreateContext(ALCdevice* device) override;
    bool MakeContextCurrent(ALCcontext* context) override;
    void DestroyContext(ALCcontext* context) override;
    void CloseDevice(ALCdevice* device) override;
    void SetDistanceModelNone() override;

    ALuint GenSource() override;
    void DeleteSource(ALuint source) override;
    ALint SourceState(ALuint source) override;
    void Play(ALuint source) override;
    void Pause(ALuint source) override;
    void Stop(ALuint source) override;
    void Rewind(ALuint source) override;
    void AttachBuffer(ALuint source, ALuint buffer) override;
    void SetLooping(ALuint source, bool loop) override;
    void SetGain(ALuint source, float gain) override;
    void SetPitch(ALuint source, float pitch) override;
    void SetPosition(ALuint source, float x, float y, float z) override;

    ALuint GenBuffer() override;
    void BufferData(ALuint buffer, ALenum format, const void* data, int bytes,
                    int hertz) override;
    bool DeleteBuffer(ALuint buffer) override;

private:
    // Notes a call from another thread; gives the source's record (0 has none).
    Source* Call(ALuint source = 0);

    std::thread::id owner = std::this_thread::get_id();
    ALuint next = 1;
    char device = 0, context = 0;  // their addresses stand for the handles
    bool closed = false;
};
