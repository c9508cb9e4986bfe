// Reading an opened file to its end: the one loop behind every whole-file read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

struct WholeFile {
    std::string bytes;
    int error = 0;  // 0, or the errno of the read that failed; bytes then hold what came before it
};

// Reads file from where it stands, in chunks of 4096 bytes, until a chunk comes back short. The
// reading also stops once more than limit bytes have come, so that a caller with a size limit
// sees a file past it without holding all of it.
WholeFile ReadWholeFile(FILE* file, size_t limit = SIZE_MAX);
