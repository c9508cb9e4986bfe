// libFuzzer target: any bytes as a picture file, decoded as the game's loader decodes one. The
// result is null, or pixels whose size and depth are within the decoder's limits, every byte of
// which can be read.
#include <cstdlib>

#include "decoders/decode_limits.h"
#include "decoders/image_file.h"
#include "tests/decoders/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int w = -1, h = -1, d = -1;
    unsigned char* pixels = DecodeImageFile(OpenInputFile(data, size), &w, &h, &d);
    if (!pixels) return 0;
    if (w < 1 || h < 1 || w > kMaxPictureSide || h > kMaxPictureSide || d < 1 || d > 4) __builtin_trap();
    const size_t bytes = static_cast<size_t>(w) * h * d;
    if (bytes > kMaxDecodedBytes) __builtin_trap();
    ReadEveryByte(pixels, bytes);
    std::free(pixels);
    return 0;
}
