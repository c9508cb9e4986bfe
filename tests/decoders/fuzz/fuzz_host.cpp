/*
 * Starts the runtime and one test host over a fake platform once per fuzzing process, then makes a
 * temporary folder that each input is written into. WriteInputFile needs LLVMFuzzerInitialize to
 * have run first.
 */
#include "tests/decoders/fuzz/fuzz_host.h"

#include <cstdio>
#include <optional>
#include <string>

#include "host/utf8_path.h"
#include "tests/support/temp_folder.h"

TestHost* fuzz_host;

namespace {

// Made once the fuzzer has begun, removed at its exit.
std::optional<TempFolder> folder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    bbInit();
    gc_mark();
    static FakePlatform platform;
    static TestHost host(platform);
    fuzz_host = &host;
    // Made after the host, and held in an optional so that it is created only here and removed at
    // exit.
    folder.emplace();
    return 0;
}

String WriteInputFile(const uint8_t* data, size_t size, const char* suffix) {
    // The same file is overwritten for every input that shares a suffix.
    std::string file = folder->File(std::string("input") + suffix);
    FILE* out = std::fopen(file.c_str(), "wb");
    std::fwrite(data, 1, size, out);
    std::fclose(out);
    return PathFromUtf8(file);
}
