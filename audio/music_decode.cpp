// Music decoded whole, and uploaded, on a worker thread of its own.
#include "audio/audio.h"

MusicDecode::MusicDecode(FILE* file, SoundLoader loader) : file(file), loader(loader) {}

MusicDecode::~MusicDecode() {
    if (buffer) gxtkAudio::discarded.push_back(buffer);
}

void MusicDecode::Job() {
    int length = 0, channels = 0, format = 0, hertz = 0;
    unsigned char* pcm = DecodeSoundFile(file, loader, &length, &channels, &format, &hertz);
    if (!pcm) return;
    decoded = true;
    buffer = UploadSound(pcm, length, channels, format, hertz);
}

ALuint MusicDecode::TakeBuffer() {
    ALuint taken = buffer;
    buffer = 0;
    return taken;
}
