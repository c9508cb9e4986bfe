// The audio module: the audio device over OpenAL with its 33 channels and loaded samples, the
// WAV and Ogg Vorbis loaders, and the game-facing sound handle with the bb_audio_* functions.
#pragma once

#include <cstdio>
#include <vector>

#include <AL/al.h>
#include <AL/alc.h>

#include "runtime/runtime.h"

// ---- Sound-file loaders ----------------------------------------------------------------------
// Each reads from the current position of an open file and leaves it open. The result is a
// malloc'ed block of interleaved little-endian PCM that the caller frees, or null; `length` is
// in sample frames and `format` in bytes per sample.

unsigned char* LoadWAV(FILE* file, int* length, int* channels, int* format, int* hertz);
unsigned char* LoadOGG(FILE* file, int* length, int* channels, int* format, int* hertz);
