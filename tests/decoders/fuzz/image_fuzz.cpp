// libFuzzer target: any bytes as a picture file, through the host's loader into a surface. The
// surface is null, or its size and depth are within the loader's limits and its kept pixels are
// premultiplied (no colour above its alpha).
#include "decoders/decode_limits.h"
#include "graphics/context.h"
#include "graphics/device.h"
#include "graphics/surface.h"
#include "tests/decoders/fuzz/fuzz_host.h"
#include "tests/support/test_application.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static gxtkGraphics* device = [] {
        gxtkGraphics* made = new gxtkGraphics();
        bb_graphics_SetGraphicsDevice(made);  // a root, so that collections keep it
        return made;
    }();
    gxtkSurface* surface = device->LoadSurface(WriteInputFile(data, size, ".png"));
    if (surface) {
        const int w = surface->width, h = surface->height, d = surface->depth;
        if (w < 1 || h < 1 || w > kMaxPictureSide || h > kMaxPictureSide || d < 1 || d > 4) __builtin_trap();
        const size_t bytes = static_cast<size_t>(w) * h * d;
        if (bytes > kMaxDecodedBytes) __builtin_trap();
        const unsigned char* p = surface->data;
        if (d == 2 || d == 4) {
            for (size_t i = 0; i < bytes; i += d)
                for (int c = 0; c + 1 < d; ++c)
                    if (p[i + c] > p[i + d - 1]) __builtin_trap();
        }
        surface->Discard();
    }
    collect_everything();
    return 0;
}
