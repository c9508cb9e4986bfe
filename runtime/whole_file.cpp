// The whole-file read loop.
#include "runtime/whole_file.h"

#include <cerrno>

WholeFile ReadWholeFile(FILE* file, size_t limit) {
    WholeFile whole;
    char chunk[4096];
    for (;;) {
        errno = 0;  // so that a failed read's reason is its own, not an earlier call's
        size_t n = std::fread(chunk, 1, sizeof chunk, file);
        whole.bytes.append(chunk, n);
        if (n < sizeof chunk) {
            // A short read that is not the end left its reason in errno; EIO stands in should
            // the library leave none.
            if (std::ferror(file)) whole.error = errno != 0 ? errno : EIO;
            break;
        }
        if (whole.bytes.size() > limit) break;
    }
    return whole;
}
