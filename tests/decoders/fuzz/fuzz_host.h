// What the picture and Ogg fuzz targets share: the runtime and a host over a fake platform,
// started once per process by the fuzzer's initializer, and one input file that each input is
// written to.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tests/support/fake_platform.h"

extern TestHost* fuzz_host;

// Writes the input to this process's input file, named with `suffix`, and gives its path.
String WriteInputFile(const uint8_t* data, size_t size, const char* suffix);
