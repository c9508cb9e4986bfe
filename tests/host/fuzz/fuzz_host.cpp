/*
 * Creates one fake-platform host for fuzz targets plus a temporary folder, and writes each fuzz
 * input there as a file whose path is returned.
 */
#include "tests/host/fuzz/fuzz_host.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/utf8_path.h"

TestHost* fuzz_host;

namespace {

std::string folder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    bbInit();
    gc_mark();
    // Statics outlive this call, so fuzz_host stays valid.
    static FakePlatform platform;
    static TestHost host(platform);
    fuzz_host = &host;
    char name[] = "/tmp/host_fuzz_XXXXXX";
    folder = mkdtemp(name);
    return 0;
}

String WriteInputFile(const uint8_t* data, size_t size, const char* suffix) {
    std::string file = folder + "/input" + suffix;
    FILE* out = std::fopen(file.c_str(), "wb");
    std::fwrite(data, 1, size, out);
    std::fclose(out);
    return PathFromUtf8(file);
}
