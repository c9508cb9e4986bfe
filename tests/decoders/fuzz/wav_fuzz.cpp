// libFuzzer target: any bytes given to the WAV loader end in null or in a block whose size
// matches what it reports, without hanging, crashing or allocating more than the input holds.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "decoders/sound_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FILE* file = tmpfile();
    if (!file) return 0;
    fwrite(data, 1, size, file);
    rewind(file);
    int length = 0, channels = 0, format = 0, hertz = 0;
    unsigned char* block = LoadWAV(file, &length, &channels, &format, &hertz);
    fclose(file);
    if (block) {
        size_t bytes = static_cast<size_t>(length) * channels * format;
        if (length < 0 || channels <= 0 || format <= 0 || bytes > size) abort();
        // Touch every reported byte so the sanitizer sees any overrun.
        volatile unsigned char sum = 0;
        for (size_t i = 0; i < bytes; ++i) sum = sum + block[i];
        free(block);
    }
    return 0;
}
