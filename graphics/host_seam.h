// What the graphics module asks of the host, behind a seam so that tests run without a window.
#pragma once

#include <cstdio>

#include "runtime/runtime.h"

class GraphicsHost {
public:
    virtual ~GraphicsHost() = default;

    // The graphics sequence: 0 before the first window, raised by every window creation.
    virtual int GraphicsSeq() = 0;
    // The window's client size in pixels; false when there is no window.
    virtual bool WindowSize(int* width, int* height) = 0;
    // The application module's cached device size.
    virtual int DeviceWidth() = 0;
    virtual int DeviceHeight() = 0;
    // A relative asset name made a data-folder name.
    virtual String FixDataPath(String path) = 0;
    // The decoded picture (malloc'ed, rows top first, depth bytes a pixel) or null.
    virtual unsigned char* LoadImageData(String path, int* width, int* height, int* depth) = 0;
    // The same in two halves, for a decode on a worker thread: OpenImageFile (main thread)
    // opens the file at a data-folder name, or gives null; DecodeImageFile (any thread, no
    // collected object) decodes it as LoadImageData does and closes it.
    virtual FILE* OpenImageFile(String path) = 0;
    virtual unsigned char* DecodeImageFile(FILE* file, int* width, int* height, int* depth) = 0;
};

// The host in use: the application's host unless a test installed another.
GraphicsHost& GraphicsHostInUse();
// Installs a host; null restores the application's.
void UseGraphicsHost(GraphicsHost* host);
