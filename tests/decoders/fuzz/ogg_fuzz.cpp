// libFuzzer target: any bytes as an .ogg sound file, decoded as the game's loader decodes one. The
// result is null, or a block of 16-bit samples whose reported size is within the decoder's cap.
#include <cstdlib>

#include "decoders/decode_limits.h"
#include "decoders/sound_files.h"
#include "tests/decoders/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int length = -1, channels = -1, format = -1, hertz = -1;
    unsigned char* block = DecodeSoundFile(OpenInputFile(data, size), LoadOGG, &length, &channels, &format, &hertz);
    if (block) {
        if (length < 0 || channels < 1 || channels > 255 || format != 2) __builtin_trap();
        const size_t bytes = static_cast<size_t>(length) * channels * format;
        if (bytes > kMaxDecodedBytes) __builtin_trap();
        ReadEveryByte(block, bytes);
        std::free(block);
    }
    return 0;
}
