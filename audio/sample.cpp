// Loaded samples: their OpenAL buffers, the loading itself, and the list of discarded buffers
// that are deleted once no source holds them any more.
#include <cstdlib>

#include "audio/audio.h"
#include "audio/openal_backend.h"

std::vector<ALuint> gxtkAudio::discarded;

gxtkSample::~gxtkSample() { gxtkSample::Discard(); }

int gxtkSample::Discard() {
    if (buffer) gxtkAudio::discarded.push_back(buffer);
    buffer = 0;
    if (device) device->samples.erase(this);
    device = nullptr;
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
// OpenAL would refuse, so that no error is left behind for a later check to read.
void gxtkSample::Upload(unsigned char* pcm, int length, int channels, int format, int hertz) {
    AudioAL& al = AudioALInUse();
    buffer = al.GenBuffer();
    if (buffer && gxtkAudio::audio) {
        device = gxtkAudio::audio;
        device->samples.insert(this);
    }
    ALenum shape = FormatOf(format, channels);
    if (shape) al.BufferData(buffer, shape, pcm, length * channels * format, hertz);
    free(pcm);
}

gxtkSample* gxtkAudio::LoadSample(String path) {
    FlushDiscarded();
    gxtkSample* sample = new gxtkSample();
    return LoadSample__UNSAFE__(sample, path) ? sample : nullptr;
}

void gxtkAudio::FlushDiscarded() {
    if (discarded.empty()) return;
    AudioAL& al = AudioALInUse();
    // A stopped source still holds its buffer; let go of it so that the buffer can be deleted.
    if (audio) {
        for (gxtkChannel& ch : audio->channels) {
            if (ch.state != 0 && al.SourceState(ch.source) == AL_STOPPED) {
                al.AttachBuffer(ch.source, 0);
            }
        }
    }
    std::vector<ALuint> kept;
    for (ALuint buffer : discarded) {
        if (!al.DeleteBuffer(buffer)) kept.push_back(buffer);
    }
    discarded.swap(kept);
}
