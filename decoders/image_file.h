// The picture-file decoder.
#pragma once

#include <cstdio>

// Decodes a picture file with stb_image (any channel count), closes it and counts the pixels
// toward the collector's trigger (an atomic add). A picture past the limits of decode_limits.h
// gives null. It touches no collected object, so it may run on a worker thread.
unsigned char* DecodeImageFile(FILE* file, int* width, int* height, int* depth);
