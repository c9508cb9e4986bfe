// A picture decoded ahead of its load on a worker thread of its own, so that loading a big
// picture never holds up the main thread. The main thread opens the file; the worker decodes
// and premultiplies it (no collected object, no shared string); LoadSurface of the same path
// then takes the pixels.
#pragma once

#include <cstdio>

#include "graphics/host_seam.h"
#include "graphics/surface.h"
#include "threads/job_thread.h"

class SurfaceDecode : public JobThread {
public:
    SurfaceDecode(String path, FILE* file, GraphicsHost* host);
    // Frees pixels that nobody took and closes the file of a decode that never ran.
    ~SurfaceDecode() override;

    // The data-folder name; read on the main thread only.
    const String path;

    // Hands the pixels to the surface; false when the file could not be decoded. Once Finished.
    bool TakeInto(gxtkSurface* surface);

private:
    void Job() override;

    FILE* file;  // null once decoded, which closes it
    GraphicsHost* host;
    unsigned char* pixels = nullptr;
    int width = 0, height = 0, depth = 0;
};
