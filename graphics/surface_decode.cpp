/*
 * Job decodes and premultiplies an already opened file on a worker, then gives up the file
 * pointer. TakeInto passes the pixels to a surface, so the destructor frees only pixels nobody
 * took or a file never decoded.
 */
#include "graphics/surface_decode.h"

#include <cstdlib>

SurfaceDecode::SurfaceDecode(String path, FILE* file, GraphicsHost* host)
    : path(path), file(file), host(host) {}

SurfaceDecode::~SurfaceDecode() {
    std::free(pixels);
    if (file) std::fclose(file);
}

void SurfaceDecode::Job() {
    pixels = host->DecodeImageFile(file, &width, &height, &depth);
    file = nullptr;
    if (pixels) Premultiply(pixels, width, height, depth);
}

bool SurfaceDecode::TakeInto(gxtkSurface* surface) {
    if (!pixels) return false;
    surface->Adopt(pixels, width, height, depth);
    pixels = nullptr;
    return true;
}
