// Decoding image files for the surfaces.
#include <stb/stb_image.h>

#include "host/glfw_game.h"

// Takes the open file and closes it whether or not decoding succeeds. Depth is the channel count
// as stored in the file, and the outputs are written only on success.
unsigned char* DecodeImageFile(FILE* file, int* width, int* height, int* depth) {
    int w = 0, h = 0, d = 0;
    unsigned char* pixels = stbi_load_from_file(file, &w, &h, &d, 0);
    std::fclose(file);
    if (!pixels) return nullptr;
    *width = w;
    *height = h;
    *depth = d;
    gc_ext_malloced(w * h * d);
    return pixels;
}

unsigned char* BBGlfwGame::LoadImageData(String path, int* width, int* height, int* depth) {
    FILE* file = OpenDataFile(path);
    if (!file) return nullptr;
    unsigned char* pixels = DecodeImageFile(file, width, height, depth);
    // A file that opened but would not decode is reported here. Open failures were already
    // reported by OpenDataFile, and repeated names print once.
    if (!pixels) ReportLoadFailure(path);
    return pixels;
}
