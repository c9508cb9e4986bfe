// The sound-file loaders. Each reads from the current position of an open file and leaves it
// open. The result is a malloc'ed block of interleaved little-endian PCM that the caller frees,
// or null, also for a file cut short or damaged after its headers; `length` is in sample frames
// and `format` in bytes per sample.
#pragma once

#include <cstdio>

class String;

unsigned char* LoadWAV(FILE* file, int* length, int* channels, int* format, int* hertz);
unsigned char* LoadOGG(FILE* file, int* length, int* channels, int* format, int* hertz);

using SoundLoader = unsigned char* (*)(FILE*, int*, int*, int*, int*);
// The loader that a file name's extension chooses, in any case: LoadWAV for ".wav", LoadOGG for
// ".ogg", null for any other.
SoundLoader SoundLoaderFor(const String& path);
// Runs the loader (null gives null) on the open file, closes it, and counts the block toward
// the collector's trigger (an atomic add). A file that decodes to no frames gives null, and
// `length` is then left unchanged. It touches no collected object, so it may run on a
// worker thread.
unsigned char* DecodeSoundFile(FILE* file, SoundLoader loader, int* length, int* channels,
                               int* format, int* hertz);
