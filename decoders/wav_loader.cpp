// RIFF/WAVE files with uncompressed PCM, read directly into one block.
//
// A hostile file must not hang, crash or make us allocate absurdly: sizes are unsigned 32-bit
// and checked against the bytes the file still holds before anything is skipped or allocated.
// Quirks real files may rely on are kept: "fmt " must be the first chunk, only format tag 1 is
// read, and no pad byte is skipped after a chunk of odd size.
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "decoders/sound_files.h"

namespace {

// Reads a 4-byte tag; false on a short read.
bool ReadTag(FILE* file, char tag[4]) {
    return fread(tag, 1, 4, file) == 4;
}

// Reads a tag and tells whether it is `expected`.
bool ExpectTag(FILE* file, const char* expected) {
    char tag[4];
    return ReadTag(file, tag) && memcmp(tag, expected, 4) == 0;
}

bool ReadU32(FILE* file, uint32_t& value) {
    unsigned char b[4];
    if (fread(b, 1, 4, file) != 4) return false;
    value = b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24;
    return true;
}

bool ReadU16(FILE* file, uint16_t& value) {
    unsigned char b[2];
    if (fread(b, 1, 2, file) != 2) return false;
    value = static_cast<uint16_t>(b[0] | b[1] << 8);
    return true;
}

// The bytes between the current position and the end of the file; 0 when it cannot be told.
uint64_t BytesLeft(FILE* file) {
    long here = ftell(file);
    if (here < 0 || fseek(file, 0, SEEK_END) != 0) return 0;
    long end = ftell(file);
    if (fseek(file, here, SEEK_SET) != 0 || end < here) return 0;
    return static_cast<uint64_t>(end - here);
}

struct WavFormat {
    int channels = 0;
    int hertz = 0;
    int format = 0;  // bytes per sample
};

// The header up to and including the format chunk; false when it is not PCM WAV.
bool ReadHeader(FILE* file, WavFormat& out) {
    uint32_t riffSize, chunkSize, hertz, byteRate;
    uint16_t formatTag, channels, blockAlign, bits;
    if (!ExpectTag(file, "RIFF") || !ReadU32(file, riffSize) || !ExpectTag(file, "WAVE") ||
        !ExpectTag(file, "fmt ") || !ReadU32(file, chunkSize)) {
        return false;
    }
    if (!ReadU16(file, formatTag) || formatTag != 1) return false;
    if (!ReadU16(file, channels) || !ReadU32(file, hertz) || !ReadU32(file, byteRate) ||
        !ReadU16(file, blockAlign) || !ReadU16(file, bits)) {
        return false;
    }
    if (chunkSize > 16) {
        uint32_t extra = chunkSize - 16;
        if (extra > BytesLeft(file) || fseek(file, extra, SEEK_CUR) != 0) return false;
    }
    out.channels = channels;
    out.hertz = static_cast<int>(hertz);
    out.format = bits >> 3;
    return true;
}

}  // namespace

unsigned char* LoadWAV(FILE* file, int* length, int* channels, int* format, int* hertz) {
    WavFormat wav;
    if (!ReadHeader(file, wav)) return nullptr;
    int frameSize = wav.format * wav.channels;
    if (frameSize == 0) return nullptr;

    for (;;) {
        char tag[4];
        uint32_t size;
        if (!ReadTag(file, tag) || !ReadU32(file, size)) return nullptr;
        if (size > BytesLeft(file) || size > INT_MAX) return nullptr;
        if (memcmp(tag, "data", 4) != 0) {
            if (fseek(file, size, SEEK_CUR) != 0) return nullptr;
            continue;
        }
        auto* block = static_cast<unsigned char*>(malloc(size > 0 ? size : 1));
        if (!block) return nullptr;
        if (fread(block, 1, size, file) != size) {
            free(block);
            return nullptr;
        }
        *length = static_cast<int>(size / frameSize);
        *channels = wav.channels;
        *format = wav.format;
        *hertz = wav.hertz;
        return block;
    }
}
