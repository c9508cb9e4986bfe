// Decoding image files for the surfaces. The picture's size is read from its header first, and
// a picture past the limits is refused before anything is allocated for it. Only the file and
// the pixel block are touched, so this may run on any thread.
#include <stb/stb_image.h>

#include "decoders/decode_limits.h"
#include "decoders/image_file.h"
#include "runtime/runtime.h"

namespace {

bool within_limits(int width, int height, int depth) {
    if (width < 1 || height < 1 || width > kMaxPictureSide || height > kMaxPictureSide) return false;
    return static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(depth) <=
           kMaxDecodedBytes;
}

}  // namespace

unsigned char* DecodeImageFile(FILE* file, int* width, int* height, int* depth) {
    int w = 0, h = 0, d = 0;
    unsigned char* pixels = nullptr;
    // stbi_info_from_file leaves the file where it was.
    if (stbi_info_from_file(file, &w, &h, &d) && within_limits(w, h, d)) pixels = stbi_load_from_file(file, &w, &h, &d, 0);
    std::fclose(file);
    if (!pixels) return nullptr;
    if (!within_limits(w, h, d)) {
        std::free(pixels);
        return nullptr;
    }
    *width = w;
    *height = h;
    *depth = d;
    gc_ext_malloced(w * h * d);
    return pixels;
}
