// Music decoded whole on a worker thread of its own.
#include <cstdlib>

#include "audio/audio.h"

MusicDecode::MusicDecode(FILE* file, SoundLoader loader) : file(file), loader(loader) {}

MusicDecode::~MusicDecode() { std::free(pcm); }

void MusicDecode::Job() { pcm = DecodeSoundFile(file, loader, &length, &channels, &format, &hertz); }

unsigned char* MusicDecode::Take(int* length, int* channels, int* format, int* hertz) {
    *length = this->length;
    *channels = this->channels;
    *format = this->format;
    *hertz = this->hertz;
    unsigned char* block = pcm;
    pcm = nullptr;
    return block;
}
