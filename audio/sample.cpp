// Loaded samples: their OpenAL buffers, the loading itself, and the list of discarded buffers
// that are deleted once no source holds them any more.
#include <cstdlib>

#include "audio/audio.h"
#include "audio/openal_backend.h"

std::vector<ALuint> gxtkAudio::discarded;

gxtkSample::~gxtkSample() {
    if (buffer) gxtkAudio::discarded.push_back(buffer);
}

int gxtkSample::Discard() {
    if (buffer) gxtkAudio::discarded.push_back(buffer);
    buffer = 0;
    return 0;
}

namespace {

// The OpenAL format for (bytes per sample, channels); 0, which OpenAL rejects, for any other.
ALenum FormatOf(int format, int channels) {
    if (format == 1 && channels == 1) return AL_FORMAT_MONO8;
    if (format == 1 && channels == 2) return AL_FORMAT_STEREO8;
    if (format == 2 && channels == 1) return AL_FORMAT_MONO16;
    if (format == 2 && channels == 2) return AL_FORMAT_STEREO16;
    return 0;
}

}  // namespace

// A shape that OpenAL does not take leaves the buffer empty, and silent, without the call that
// OpenAL would refuse: its error could be read by a check on another thread.
ALuint UploadSound(unsigned char* pcm, int length, int channels, int format, int hertz) {
    ALuint buffer = openal::GenBuffer();
    ALenum shape = FormatOf(format, channels);
    if (shape) openal::BufferData(buffer, shape, pcm, length * channels * format, hertz);
    free(pcm);
    return buffer;
}

void gxtkSample::Upload(unsigned char* pcm, int length, int channels, int format, int hertz) {
    buffer = UploadSound(pcm, length, channels, format, hertz);
}

void gxtkSample::Adopt(ALuint uploaded) { buffer = uploaded; }

gxtkSample* gxtkAudio::LoadSample(String path) {
    FlushDiscarded();
    gxtkSample* sample = new gxtkSample();
    return LoadSample__UNSAFE__(sample, path) ? sample : nullptr;
}

void gxtkAudio::FlushDiscarded() {
    if (discarded.empty()) return;
    // A stopped source still holds its buffer; let go of it so that the buffer can be deleted.
    if (audio) {
        for (gxtkChannel& ch : audio->channels) {
            if (ch.state != 0 && openal::SourceState(ch.source) == AL_STOPPED) {
                openal::AttachBuffer(ch.source, 0);
            }
        }
    }
    std::vector<ALuint> kept;
    for (ALuint buffer : discarded) {
        if (!openal::DeleteBuffer(buffer)) kept.push_back(buffer);
    }
    discarded.swap(kept);
}
