/*
 * Writes each fuzz input to one file inside a temporary folder that the fuzzer's initialization
 * hook creates, which must run before the first input, then reopens that file for reading; any
 * failed open, write or close aborts.
 */
#include "tests/decoders/fuzz/fuzz_input.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/support/temp_folder.h"

namespace {

// Made once the fuzzer has begun, removed at its exit.
std::optional<TempFolder> folder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    folder.emplace();
    return 0;
}

FILE* OpenInputFile(const uint8_t* data, size_t size) {
    const std::string path = folder->File("input");
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out || std::fwrite(data, 1, size, out) != size || std::fclose(out) != 0) std::abort();
    FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) std::abort();
    return in;
}

void ReadEveryByte(const unsigned char* block, size_t bytes) {
    volatile unsigned char sum = 0;
    for (size_t i = 0; i < bytes; ++i) sum = sum + block[i];
}
