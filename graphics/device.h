// gxtkGraphics: the graphics device. Every primitive becomes vertices of one shared batch,
// coloured and transformed on the CPU, so only a change of primitive kind, texture surface,
// blend mode or scissor box, a full batch, or the end of the frame draws it.
#pragma once

#include <bit>
#include <cstdint>
#include <vector>

#include "runtime/float_int.h"
#include "graphics/gl_seam.h"
#include "graphics/surface.h"
#include "runtime/runtime.h"

constexpr int kBatchVertices = 1024;
constexpr int kBatchQuads = kBatchVertices / 4;

class SurfaceDecode;

// A 2D affine matrix: a point (x, y) becomes (x * xx + y * yx + dx, x * xy + y * yy + dy).
struct AffineMatrix {
    float xx, xy, yx, yy, dx, dy;
};

// The corners (0, 0), (w, 0), (w, h), (0, h) of a quad through a matrix's xx, xy, yx and yy,
// before its dx and dy are added: each x * xx + y * yx and x * xy + y * yy, worked out as the
// device places a vertex. Quads of one size under one turn and scale share them.
struct QuadCorners {
    float x[4], y[4];

    QuadCorners() = default;
    QuadCorners(const AffineMatrix& m, int w, int h);
};

class gxtkGraphics : public Object {
public:
    int width = 0;
    int height = 0;
    uint32_t color = 0;
    float r = 0, g = 0, b = 0, alpha = 0;
    float xx = 0, xy = 0, yx = 0, yy = 0, dx = 0, dy = 0;
    bool transformed = false;
    BatchVertex vertices[kBatchVertices] = {};
    uint16_t quadIndices[kBatchQuads * 6] = {};
    int batchKind = 0;   // vertices a primitive: 1 points, 2 lines, 3 triangles, 4 quads, 5+ fans
    int batchCount = 0;  // vertices pending
    gxtkSurface* batchSurface = nullptr;  // not traced: a batch never outlives its frame

    // Pictures decoded ahead of their LoadSurface, in the order asked for.
    std::vector<SurfaceDecode*> decodesAhead;

    gxtkGraphics();
    void mark() override;

    virtual int Width();
    virtual int Height();
    virtual int BeginRender();
    virtual int EndRender();
    virtual int DiscardGraphics();
    virtual gxtkSurface* LoadSurface(String path);
    virtual gxtkSurface* CreateSurface(int width, int height);
    virtual bool LoadSurface__UNSAFE__(gxtkSurface* surface, String path);
    virtual int Cls(float r, float g, float b);
    // Colour changes come with nearly every record a frame replays: the two are final, so the
    // graphics module calls them directly, and a value equal to the one held (a zero of either
    // sign included), which packs to the same word, does not repack.
    virtual int SetAlpha(float a) final {
        bool changed = a != alpha;
        alpha = a;
        if (changed) PackColor();
        return 0;
    }
    virtual int SetColor(float red, float green, float blue) final {
        bool changed = red != r || green != g || blue != b;
        r = red;
        g = green;
        b = blue;
        if (changed) PackColor();
        return 0;
    }
    virtual int SetBlend(int mode);
    virtual int SetScissor(int x, int y, int w, int h);
    virtual int SetMatrix(float xx, float xy, float yx, float yy, float dx, float dy);
    virtual int DrawPoint(float x, float y);
    virtual int DrawRect(float x, float y, float w, float h);
    virtual int DrawLine(float x1, float y1, float x2, float y2);
    virtual int DrawOval(float x, float y, float w, float h);
    virtual int DrawPoly(Array<float> points);
    virtual int DrawPoly2(Array<float> points, gxtkSurface* surface, int srcX, int srcY);
    virtual int DrawSurface(gxtkSurface* surface, float x, float y);
    virtual int DrawSurface2(gxtkSurface* surface, float x, float y, int srcX, int srcY, int srcW,
                             int srcH);
    virtual int ReadPixels(Array<int> pixels, int x, int y, int w, int h, int offset, int pitch);
    virtual int WritePixels2(gxtkSurface* surface, Array<int> pixels, int x, int y, int w, int h,
                             int offset, int pitch);

    // Starts decoding the picture at a data-folder name ahead of its LoadSurface, which then
    // only takes the pixels. Two decodes run at once; the others wait in the order asked for.
    // True once nothing is left for that LoadSurface to wait for.
    bool DecodeSurfaceAhead(String path);
    // For the end of the program, before the statics and standard streams a decode uses are
    // destroyed: a decode that has not begun never will, one under way is waited for. A load of
    // a stopped picture that never began loads it the usual way.
    void StopDecodes();

    // The textured quad that SetMatrix(m) and then DrawSurface2(surface, 0, 0, srcX, srcY, srcW,
    // srcH) would add, given corners = QuadCorners(m, srcW, srcH) and m's dx and dy, while the
    // device's own matrix stays as it is: for images, whose matrix serves one quad and whose
    // corners serve a run of them.
    void DrawSurfaceQuad(const QuadCorners& corners, float dx, float dy, gxtkSurface* surface,
                         int srcX, int srcY, int srcW, int srcH) {
        BatchVertex* quad = Begin(4, 4, surface);
        TextureBox box(surface, srcX, srcY, srcW, srcH);
        uint32_t colour = color;
        quad[0] = {corners.x[0] + dx, corners.y[0] + dy, box.u0, box.v0, colour};
        quad[1] = {corners.x[1] + dx, corners.y[1] + dy, box.u1, box.v0, colour};
        quad[2] = {corners.x[2] + dx, corners.y[2] + dy, box.u1, box.v1, colour};
        quad[3] = {corners.x[3] + dx, corners.y[3] + dy, box.u0, box.v1, colour};
    }

    // Reserves count vertex slots for one primitive, drawing the pending batch first when the
    // primitive does not fit it; returns the first slot.
    BatchVertex* Begin(int kind, int count, gxtkSurface* surface) {
        if (kind == batchKind && surface == batchSurface && batchCount + count <= kBatchVertices) {
            BatchVertex* first = vertices + batchCount;
            batchCount += count;
            return first;
        }
        return BeginBatch(kind, count, surface);
    }
    // Draws the pending batch, if any.
    void Flush();

private:
    void StartWaitingDecodes();
    // The texture coordinates of the rectangle (srcX, srcY, srcW, srcH) of a surface. Taken
    // after Begin, whose flush may bind the surface and so set its scale.
    struct TextureBox {
        float u0, v0, u1, v1;

        TextureBox(const gxtkSurface* surface, int srcX, int srcY, int srcW, int srcH)
            : u0(static_cast<float>(srcX) * surface->uscale),
              v0(static_cast<float>(srcY) * surface->vscale),
              u1(static_cast<float>(static_cast<long long>(srcX) + srcW) * surface->uscale),
              v1(static_cast<float>(static_cast<long long>(srcY) + srcH) * surface->vscale) {}
    };

    // Begin for a primitive that does not follow the pending batch.
    BatchVertex* BeginBatch(int kind, int count, gxtkSurface* surface);
    // The parts are truncated and ORed in unmasked: callers keep colours in 0..255, alpha in
    // 0..1. Parts whose magnitudes lie below 2^31 truncate by a plain cast; the four are checked
    // at once, on their bits ORed, which are at least those of the largest magnitude.
    void PackColor() {
        float red = r * alpha, green = g * alpha, blue = b * alpha, opacity = 255.0f * alpha;
        uint32_t magnitude = (std::bit_cast<uint32_t>(red) | std::bit_cast<uint32_t>(green) |
                              std::bit_cast<uint32_t>(blue) | std::bit_cast<uint32_t>(opacity)) &
                             0x7fffffff;
        auto part = [magnitude](float value) {
            constexpr uint32_t kTwoTo31 = 0x4f000000;
            return static_cast<uint32_t>(magnitude < kTwoTo31 ? static_cast<int>(value)
                                                              : TruncToInt(value));
        };
        color = part(red) | part(green) << 8 | part(blue) << 16 | part(opacity) << 24;
    }
    // The vertex at (x, y) through the matrix, in the current colour.
    void Place(BatchVertex* vertex, float x, float y);
    void PlaceQuad(BatchVertex* quad, float x, float y, float w, float h);
};
