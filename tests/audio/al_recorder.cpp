/*
 * Stands in for OpenAL, recording what the audio code asks and keeping some of OpenAL's refusals
 * on in-memory sources and buffers. Every entry point first goes through Call, which counts calls
 * from a thread other than the one that built the recorder and calls made after CloseDevice. Calls
 * naming a source get its record, or null when that source does not exist, and change state only
 * through a record. Sources and buffers draw their names from one shared counter starting at 1, so
 * no name repeats and 0 names neither.
 */
#include "tests/audio/al_recorder.h"

ALRecorder::Source* ALRecorder::Call(ALuint source) {
    if (std::this_thread::get_id() != owner) ++offThread;
    if (closed) ++afterClose;
    auto found = sources.find(source);
    return found == sources.end() ? nullptr : &found->second;
}

ALCdevice* ALRecorder::OpenDevice(const char*) {
    Call();
    return reinterpret_cast<ALCdevice*>(&device);
}

ALCcontext* ALRecorder::CreateContext(ALCdevice*) {
    Call();
    return reinterpret_cast<ALCcontext*>(&context);
}

bool ALRecorder::MakeContextCurrent(ALCcontext*) {
    Call();
    return true;
}

void ALRecorder::DestroyContext(ALCcontext*) {
    Call();
    // Sources and buffers still existing are counted together.
    leftAtDestroy = static_cast<int>(sources.size() + buffers.size());
}

void ALRecorder::CloseDevice(ALCdevice*) {
    Call();
    leftAtClose = static_cast<int>(sources.size() + buffers.size());
    closed = true;
}

void ALRecorder::SetDistanceModelNone() { Call(); }

ALuint ALRecorder::GenSource() {
    Call();
    sources[next] = Source();
    return next++;
}

void ALRecorder::DeleteSource(ALuint source) {
    Call();
    sources.erase(source);
}

ALint ALRecorder::SourceState(ALuint source) {
    Source* s = Call(source);
    return s ? s->state : 0;
}

void ALRecorder::Play(ALuint source) {
    if (Source* s = Call(source)) s->state = AL_PLAYING;
}

void ALRecorder::Pause(ALuint source) {
    Source* s = Call(source);
    // A source that is not playing stays as it is.
    if (s && s->state == AL_PLAYING) s->state = AL_PAUSED;
}

void ALRecorder::Stop(ALuint source) {
    if (Source* s = Call(source)) s->state = AL_STOPPED;
}

void ALRecorder::Rewind(ALuint source) {
    if (Source* s = Call(source)) s->state = AL_INITIAL;
}

void ALRecorder::AttachBuffer(ALuint source, ALuint buffer) {
    Source* s = Call(source);
    if (!s || s->state == AL_PLAYING || s->state == AL_PAUSED) return;
    // Buffer 0 detaches; a name never generated or already deleted is ignored and the old buffer
    // stays.
    if (buffer == 0 || buffers.count(buffer)) s->buffer = buffer;
}

void ALRecorder::SetLooping(ALuint source, bool loop) {
    if (Source* s = Call(source)) s->looping = loop;
}

void ALRecorder::SetGain(ALuint source, float gain) {
    if (Source* s = Call(source)) s->gain = gain;
}

void ALRecorder::SetPitch(ALuint source, float) { Call(source); }

void ALRecorder::SetPosition(ALuint source, float, float, float) { Call(source); }

ALuint ALRecorder::GenBuffer() {
    Call();
    buffers[next] = 0;
    return next++;
}

void ALRecorder::BufferData(ALuint buffer, ALenum, const void*, int bytes, int) {
    Call();
    if (buffers.count(buffer)) buffers[buffer] = bytes;
}

bool ALRecorder::DeleteBuffer(ALuint buffer) {
    Call();
    if (!buffers.count(buffer)) return false;
    // Refused while any source, whatever its state, holds the buffer; it then stays and is not
    // added to deleted.
    for (const auto& [name, source] : sources) {
        if (source.buffer == buffer) return false;
    }
    buffers.erase(buffer);
    deleted.push_back(buffer);
    return true;
}
