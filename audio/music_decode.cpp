// Music decoded whole on a worker thread of its own, and uploaded on the main thread.
#include <cstdlib>

#include "audio/audio.h"

MusicDecode::MusicDecode(String path, FILE* file, SoundLoader loader)
    : path(path), file(file), loader(loader) {}

MusicDecode::~MusicDecode() {
    free(pcm);
    if (file) fclose(file);
}

void MusicDecode::Job() {
    pcm = DecodeSoundFile(file, loader, &length, &channels, &format, &hertz);
    file = nullptr;
    failed = !pcm;
}

bool MusicDecode::Failed() const { return failed; }

gxtkSample* MusicDecode::TakeSample() {
    if (!pcm) return nullptr;
    auto* sample = new gxtkSample();
    sample->Upload(pcm, length, channels, format, hertz);
    pcm = nullptr;
    return sample;
}

void MusicDecode::Drop() {
    free(pcm);
    pcm = nullptr;
}
