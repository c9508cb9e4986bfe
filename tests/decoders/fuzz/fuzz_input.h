// What the picture and Ogg fuzz targets share: one input file in a folder of the process's own,
// made when the fuzzer starts and removed at its exit, that each input is written to and opened
// from, as the game opens its data files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// Writes the input to the file and gives it opened for reading, at its start.
FILE* OpenInputFile(const uint8_t* data, size_t size);

// Reads each of the bytes a decoder reported, so that the sanitizer sees any overrun.
void ReadEveryByte(const unsigned char* block, size_t bytes);
