// Surfaces: adoption and premultiplication of pixels, texture creation and uploads.
#include "graphics/surface.h"

#include <GL/gl.h>

#include <cstdlib>

#include "graphics/bounds.h"
#include "graphics/gl_seam.h"
#include "graphics/host_seam.h"

namespace {

// Maps bytes per pixel to a GL format: 1 gives luminance, 2 luminance-alpha, 3 RGB and 4 RGBA. Any
// other depth gives 0, which SetSubData's RGBA check then refuses.
uint32_t FormatOfDepth(int depth) {
    switch (depth) {
        case 1: return GL_LUMINANCE;
        case 2: return GL_LUMINANCE_ALPHA;
        case 3: return GL_RGB;
        case 4: return GL_RGBA;
        default: return 0;
    }
}

// 1 below 2, else the smallest power of two from 2 up not below n.
int TextureSide(int n) {
    if (n < 2) return 1;
    int side = 2;
    while (side < n && side < (1 << 30)) side <<= 1;
    return side;
}

// GL keeps at most one flag per error code, so a few reads empty the queue.
void ClearStaleErrors(GraphicsGL& gl) {
    // At most eight reads, so a context that keeps reporting errors cannot hold the loop forever.
    for (int i = 0; i < 8 && gl.GetError() != GL_NO_ERROR; ++i) {
    }
}

}  // namespace

gxtkSurface::~gxtkSurface() {
    // The texture is deleted only when it was made in the current graphics sequence, because an
    // older one went with its context. The pixel copy is freed either way.
    if (seq == GraphicsHostInUse().GraphicsSeq()) GraphicsGLInUse().DeleteTexture(texture);
    std::free(data);
}

int gxtkSurface::Discard() {
    if (seq == GraphicsHostInUse().GraphicsSeq()) {
        GraphicsGLInUse().DeleteTexture(texture);
        // -1 marks that there is no texture, so a later Bind makes one again and the destructor
        // does not delete this one a second time.
        seq = -1;
    }
    std::free(data);
    data = nullptr;
    return 0;
}

int gxtkSurface::Width() { return width; }

int gxtkSurface::Height() { return height; }

bool gxtkSurface::Loaded() { return true; }

void gxtkSurface::OnUnsafeLoadComplete() { Bind(); }

void Premultiply(unsigned char* pixels, int w, int h, int d) {
    // Only depths with an alpha byte are touched, and alpha is the last byte of each pixel. For
    // example, an LA pixel (200, 128) becomes (200 * 128 / 255 = 100, 128).
    if ((d != 2 && d != 4) || w <= 0 || h <= 0) return;
    size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
    for (size_t i = 0; i < count; ++i) {
        unsigned char* pixel = pixels + i * d;
        unsigned alpha = pixel[d - 1];
        for (int c = 0; c < d - 1; ++c) {
            pixel[c] = static_cast<unsigned char>(pixel[c] * alpha / 255);
        }
    }
}

void gxtkSurface::SetData(unsigned char* pixels, int w, int h, int d) {
    Adopt(pixels, w, h, d);
    Premultiply(pixels, w, h, d);
}

void gxtkSurface::Adopt(unsigned char* pixels, int w, int h, int d) {
    // Adopting the block already held must not free it.
    if (pixels != data) std::free(data);
    data = pixels;
    width = w;
    height = h;
    depth = d;
    format = FormatOfDepth(d);
}

void gxtkSurface::SetSubData(int x, int y, int w, int h, const int* pixels, int pitch) {
    // Only RGBA surfaces take rectangles, and a rectangle that RectangleInside rejects is ignored
    // with nothing written.
    if (format != GL_RGBA || !RectangleInside(x, y, w, h, width, height)) return;
    size_t rowBytes = static_cast<size_t>(width) * 4;
    // Pixels no rectangle has written yet start transparent black.
    if (!data) {
        size_t bytes = rowBytes * static_cast<size_t>(height);
        data = static_cast<unsigned char*>(std::calloc(bytes, 1));
        if (!data) bbFatalOutOfMemory(static_cast<long long>(bytes));
    }
    for (int row = 0; row < h; ++row) {
        const int* source = pixels + static_cast<ptrdiff_t>(row) * pitch;
        unsigned char* target = data + (y + row) * rowBytes + static_cast<size_t>(x) * 4;
        for (int column = 0; column < w; ++column) {
            // Each 0xAARRGGBB int is split into R, G and B, each premultiplied by A, followed by
            // A. For example, 0x80FF0000 gives the bytes 128, 0, 0, 128.
            uint32_t argb = static_cast<uint32_t>(source[column]);
            uint32_t alpha = argb >> 24;
            target[0] = static_cast<unsigned char>(((argb >> 16) & 0xff) * alpha / 255);
            target[1] = static_cast<unsigned char>(((argb >> 8) & 0xff) * alpha / 255);
            target[2] = static_cast<unsigned char>((argb & 0xff) * alpha / 255);
            target[3] = static_cast<unsigned char>(alpha);
            target += 4;
        }
    }
    // Without a texture of the current context, the kept copy is enough, since MakeTexture uploads
    // it whole when Bind next runs.
    if (seq != GraphicsHostInUse().GraphicsSeq()) return;
    GraphicsGL& gl = GraphicsGLInUse();
    gl.BindTexture(texture);
    gl.UnpackAlignment(1);
    // A full-width rectangle is contiguous in the kept copy and goes up in one upload. A narrower
    // one goes row by row, because rows of data are width pixels apart.
    if (w == width) {
        gl.TexSubImage(x, y, w, h, format, data + y * rowBytes);
        return;
    }
    for (int row = 0; row < h; ++row) {
        gl.TexSubImage(x, y + row, w, 1, format, data + (y + row) * rowBytes + x * 4u);
    }
}

void gxtkSurface::Bind() {
    int seqNow = GraphicsHostInUse().GraphicsSeq();
    // When the host reports sequence 0, nothing is bound or made.
    if (seqNow == 0) return;
    if (seq == seqNow) {
        GraphicsGLInUse().BindTexture(texture);
        return;
    }
    MakeTexture(seqNow);
}

// A texture of an earlier context died with it, so it is not deleted here.
void gxtkSurface::MakeTexture(int seqNow) {
    GraphicsGL& gl = GraphicsGLInUse();
    seq = seqNow;
    texture = gl.GenTexture();
    gl.BindTexture(texture);
    gl.TexParameter(GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.TexParameter(GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.TexParameter(GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameter(GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    // A leftover error from earlier calls must not be taken for a refused size.
    ClearStaleErrors(gl);
    int textureWidth = width;
    int textureHeight = height;
    // The exact size is tried first. If GL reports an error, power-of-two sides are used instead,
    // so 100x60 becomes 128x64. uscale and vscale follow the size actually allocated.
    gl.TexImage(format, textureWidth, textureHeight);
    if (gl.GetError() != GL_NO_ERROR) {
        textureWidth = TextureSide(width);
        textureHeight = TextureSide(height);
        gl.TexImage(format, textureWidth, textureHeight);
    }
    uscale = textureWidth > 0 ? 1.0f / textureWidth : 0.0f;
    vscale = textureHeight > 0 ? 1.0f / textureHeight : 0.0f;

    if (data) {
        gl.UnpackAlignment(1);
        // Only the width x height corner is uploaded from the kept copy.
        gl.TexSubImage(0, 0, width, height, format, data);
    }
}
