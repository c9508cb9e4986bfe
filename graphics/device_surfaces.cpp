// The graphics device's surfaces: loading, creating, and pixel transfer with the window.
#include <GL/gl.h>

#include <vector>

#include "graphics/bounds.h"
#include "graphics/device.h"
#include "graphics/host_seam.h"
#include "graphics/surface_decode.h"

namespace {

// The most decodes that StartWaitingDecodes lets run at once; any others stay queued in
// decodesAhead until a slot frees.
constexpr int kDecodeWorkers = 2;

}  // namespace

// A picture decoded ahead is taken as it is; one that failed there is loaded again here, so
// that the failure is reported as any other.
gxtkSurface* gxtkGraphics::LoadSurface(String path) {
    gxtkSurface* surface = new gxtkSurface();
    SurfaceDecode* ahead = nullptr;
    // The search stops at the first decode for the path. That entry leaves decodesAhead, so the
    // erase ends the loop and a later load of the same path decodes afresh.
    for (size_t i = 0; i < decodesAhead.size() && !ahead; ++i) {
        if (decodesAhead[i]->path == path) {
            ahead = decodesAhead[i];
            decodesAhead.erase(decodesAhead.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    if (ahead) {
        // A decode still queued behind the worker limit is started now, because this load needs
        // its result.
        if (!ahead->IsRunning() && !ahead->Finished()) ahead->Start();
        ahead->Wait();
        // Taking the entry out may have freed a worker slot, so the next queued decode is started.
        StartWaitingDecodes();
    }
    // With no decode ahead, or one whose TakeInto gives false, the picture is loaded here on the
    // main thread. Null comes back only when that load fails too.
    if (!(ahead && ahead->TakeInto(surface)) && !LoadSurface__UNSAFE__(surface, path)) return nullptr;
    surface->Bind();
    return surface;
}

// A second request for the same path reuses the decode already queued rather than opening the file
// again.
bool gxtkGraphics::DecodeSurfaceAhead(String path) {
    SurfaceDecode* decode = nullptr;
    for (SurfaceDecode* d : decodesAhead) {
        if (d->path == path) decode = d;
    }
    if (!decode) {
        GraphicsHost& host = GraphicsHostInUse();
        FILE* file = host.OpenImageFile(path);
        // True when the file does not open: there is nothing to wait for, and the later
        // LoadSurface meets and reports the same failure.
        if (!file) return true;
        decode = new SurfaceDecode(path, file, &host);
        gc_mark_q(decode);
        decodesAhead.push_back(decode);
    }
    StartWaitingDecodes();
    // Callers can poll this until it gives true, after which LoadSurface for the path won't wait.
    return decode->Finished();
}

void gxtkGraphics::StartWaitingDecodes() {
    int running = 0;
    // IsRunning's bool adds 0 or 1, so running counts the decodes now on workers.
    for (SurfaceDecode* d : decodesAhead) running += d->IsRunning();
    for (SurfaceDecode* d : decodesAhead) {
        // The limit is checked before each start. With 2 workers and one running, at most one more
        // decode starts.
        if (running == kDecodeWorkers) return;
        if (!d->IsRunning() && !d->Finished()) {
            d->Start();
            ++running;
        }
    }
}

void gxtkGraphics::StopDecodes() {
    for (SurfaceDecode* d : decodesAhead) d->Stop();
}

void gxtkGraphics::mark() {
    for (SurfaceDecode* d : decodesAhead) gc_mark_q(d);
}

gxtkSurface* gxtkGraphics::CreateSurface(int w, int h) {
    gxtkSurface* surface = new gxtkSurface();
    surface->width = w;
    surface->height = h;
    // A 4-byte RGBA surface is the only format WritePixels2 accepts.
    surface->depth = 4;
    surface->format = GL_RGBA;
    surface->Bind();
    return surface;
}

// Runs on the main thread despite its name.
bool gxtkGraphics::LoadSurface__UNSAFE__(gxtkSurface* surface, String path) {
    int w = 0, h = 0, depth = 0;
    unsigned char* pixels = GraphicsHostInUse().LoadImageData(path, &w, &h, &depth);
    if (!pixels) return false;
    surface->SetData(pixels, w, h, depth);
    return true;
}

// Rectangles outside the window, or rows outside the array, read nothing.
int gxtkGraphics::ReadPixels(Array<int> pixels, int x, int y, int w, int h, int offset,
                             int pitch) {
    // Pending batched drawing is flushed first, so the read sees everything drawn so far.
    Flush();
    if (!RectangleInside(x, y, w, h, Width(), Height()) ||
        !RowsInside(pixels.Length(), offset, w, h, pitch)) {
        return 0;
    }
    // Four bytes a pixel. For example, w = 3 and h = 2 gives 24 bytes.
    std::vector<unsigned char> bgra(static_cast<size_t>(w) * h * 4);
    // GL counts rows up from the window's bottom, so a rectangle at top y with height h starts at
    // GL row Height() - y - h. For example, Height 600, y 0 and h 10 give row 590.
    GraphicsGLInUse().ReadPixels(x, Height() - y - h, w, h, bgra.data());
    for (int i = 0; i < h; ++i) {
        // The rows are reversed: output row 0 takes the last row read, which is the rectangle's
        // top.
        const unsigned char* source = bgra.data() + static_cast<size_t>(h - 1 - i) * w * 4;
        int* target = &pixels[offset + i * pitch];
        for (int column = 0; column < w; ++column, source += 4) {
            // The B, G, R, A bytes become one ARGB int. For example, B 0x10, G 0x20, R 0x30 and A
            // 0xFF give 0xFF302010.
            uint32_t argb = static_cast<uint32_t>(source[3]) << 24 |
                            static_cast<uint32_t>(source[2]) << 16 |
                            static_cast<uint32_t>(source[1]) << 8 | source[0];
            target[column] = static_cast<int>(argb);
        }
    }
    return 0;
}

int gxtkGraphics::WritePixels2(gxtkSurface* surface, Array<int> pixels, int x, int y, int w,
                               int h, int offset, int pitch) {
    // Row i of the array starts at offset + i * pitch ints. Surfaces in any format other than RGBA
    // are left unchanged.
    if (surface->format != GL_RGBA || !RowsInside(pixels.Length(), offset, w, h, pitch)) return 0;
    surface->SetSubData(x, y, w, h, &pixels[offset], pitch);
    return 0;
}
