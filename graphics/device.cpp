// The graphics device: batching, primitives, frame set-up and state.
#include "graphics/device.h"

#include <GL/gl.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "runtime/float_int.h"
#include "graphics/host_seam.h"

namespace {

// Oval segments: 12 up to size 11, 1024 above 1024, else the size rounded down to a multiple of 4.
int OvalSegments(int size) {
    if (size <= 11) return 12;
    if (size > kBatchVertices) return kBatchVertices;
    return size & ~3;
}

// A point of the unit circle: the cosine and sine of one oval vertex's angle.
struct CirclePoint {
    float cos, sin;
};

// Every segment count that an oval can have (12 to 1024 in steps of 4), one table after another.
constexpr int kFewestSegments = 12;
constexpr int kCircleTableSize =
    2 * (kBatchVertices / 4 + 1) * (kBatchVertices / 4) - kFewestSegments;

// The unit-circle points of an oval of that many segments: point i at angle i x 6.2831855 / n,
// worked out in single precision exactly as the points are placed. Each count's table is made on
// first use and kept, so later ovals take no sine or cosine.
const CirclePoint* CirclePoints(int segments) {
    static CirclePoint table[kCircleTableSize];
    static bool made[kBatchVertices / 4 + 1];
    int k = segments / 4;
    CirclePoint* points = table + 2 * k * (k - 1) - kFewestSegments;
    if (!made[k]) {
        for (int i = 0; i < segments; ++i) {
            float t = static_cast<float>(i) * 6.2831855f / static_cast<float>(segments);
            points[i] = {std::cos(t), std::sin(t)};
        }
        made[k] = true;
    }
    return points;
}

int ClampToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

}  // namespace

gxtkGraphics::gxtkGraphics() {
    GraphicsHostInUse().WindowSize(&width, &height);
    for (int q = 0; q < kBatchQuads; ++q) {
        uint16_t first = static_cast<uint16_t>(q * 4);
        uint16_t* index = quadIndices + q * 6;
        index[0] = first;
        index[1] = first + 1;
        index[2] = first + 2;
        index[3] = first;
        index[4] = first + 2;
        index[5] = first + 3;
    }
}

int gxtkGraphics::Width() { return width; }

int gxtkGraphics::Height() { return height; }

int gxtkGraphics::BeginRender() {
    GraphicsHostInUse().WindowSize(&width, &height);
    GraphicsGL& gl = GraphicsGLInUse();
    gl.BeginFrame(width, height, vertices);
    gl.Enable(GL_BLEND);
    gl.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl.Disable(GL_TEXTURE_2D);
    batchCount = 0;
    return 1;
}

int gxtkGraphics::EndRender() {
    Flush();
    return 0;
}

int gxtkGraphics::DiscardGraphics() { return 0; }

int gxtkGraphics::Cls(float red, float green, float blue) {
    batchCount = 0;
    GraphicsGL& gl = GraphicsGLInUse();
    gl.ClearColor(red / 255.0f, green / 255.0f, blue / 255.0f, 1.0f);
    gl.Clear(GL_COLOR_BUFFER_BIT);
    return 0;
}

int gxtkGraphics::SetBlend(int mode) {
    Flush();
    GraphicsGLInUse().BlendFunc(GL_ONE, mode == 1 ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    return 0;
}

int gxtkGraphics::SetScissor(int x, int y, int w, int h) {
    Flush();
    GraphicsGL& gl = GraphicsGLInUse();
    if (x == 0 && y == 0 && w == Width() && h == Height()) {
        gl.Disable(GL_SCISSOR_TEST);
        return 0;
    }
    gl.Enable(GL_SCISSOR_TEST);
    gl.Scissor(x, ClampToInt(static_cast<long long>(Height()) - y - h), w, h);
    return 0;
}

int gxtkGraphics::SetMatrix(float mxx, float mxy, float myx, float myy, float mdx, float mdy) {
    xx = mxx;
    xy = mxy;
    yx = myx;
    yy = myy;
    dx = mdx;
    dy = mdy;
    transformed = !(xx == 1 && xy == 0 && yx == 0 && yy == 1 && dx == 0 && dy == 0);
    return 0;
}

BatchVertex* gxtkGraphics::BeginBatch(int kind, int count, gxtkSurface* surface) {
    if (batchCount > 0) Flush();
    batchKind = kind;
    batchSurface = surface;
    batchCount = count;
    return vertices;
}

void gxtkGraphics::Flush() {
    if (batchCount == 0) return;
    GraphicsGL& gl = GraphicsGLInUse();
    if (batchSurface) {
        gl.Enable(GL_TEXTURE_2D);
        batchSurface->Bind();
    }
    switch (batchKind) {
        case 1: gl.DrawArrays(GL_POINTS, 0, batchCount); break;
        case 2: gl.DrawArrays(GL_LINES, 0, batchCount); break;
        case 3: gl.DrawArrays(GL_TRIANGLES, 0, batchCount); break;
        case 4: gl.DrawElements(GL_TRIANGLES, batchCount / 4 * 6, quadIndices); break;
        default:
            for (int first = 0; first < batchCount; first += batchKind) {
                gl.DrawArrays(GL_TRIANGLE_FAN, first, batchKind);
            }
    }
    if (batchSurface) gl.Disable(GL_TEXTURE_2D);
    batchCount = 0;
}

void gxtkGraphics::Place(BatchVertex* vertex, float x, float y) {
    if (transformed) {
        vertex->x = x * xx + y * yx + dx;
        vertex->y = x * xy + y * yy + dy;
    } else {
        vertex->x = x;
        vertex->y = y;
    }
    vertex->color = color;
}

void gxtkGraphics::PlaceQuad(BatchVertex* quad, float x, float y, float w, float h) {
    Place(quad + 0, x, y);
    Place(quad + 1, x + w, y);
    Place(quad + 2, x + w, y + h);
    Place(quad + 3, x, y + h);
}

// Points and lines are moved onto pixel centres; no other primitive is.
int gxtkGraphics::DrawPoint(float x, float y) {
    BatchVertex* vertex = Begin(1, 1, nullptr);
    Place(vertex, x, y);
    vertex->x += 0.5f;
    vertex->y += 0.5f;
    return 0;
}

int gxtkGraphics::DrawLine(float x1, float y1, float x2, float y2) {
    BatchVertex* ends = Begin(2, 2, nullptr);
    Place(ends + 0, x1, y1);
    Place(ends + 1, x2, y2);
    for (BatchVertex* end = ends; end != ends + 2; ++end) {
        end->x += 0.5f;
        end->y += 0.5f;
    }
    return 0;
}

int gxtkGraphics::DrawRect(float x, float y, float w, float h) {
    PlaceQuad(Begin(4, 4, nullptr), x, y, w, h);
    return 0;
}

int gxtkGraphics::DrawOval(float x, float y, float w, float h) {
    float rx = w * 0.5f;
    float ry = h * 0.5f;
    float cx = x + rx;
    float cy = y + ry;
    float size = transformed ? std::sqrt((rx * xx) * (rx * xx) + (rx * xy) * (rx * xy)) +
                                   std::sqrt((ry * yx) * (ry * yx) + (ry * yy) * (ry * yy))
                             : std::fabs(rx) + std::fabs(ry);
    int segments = OvalSegments(TruncToInt(size));
    const CirclePoint* point = CirclePoints(segments);
    BatchVertex* vertex = Begin(segments, segments, nullptr);
    for (int i = 0; i < segments; ++i) {
        Place(vertex + i, cx + point[i].cos * rx, cy - point[i].sin * ry);
    }
    return 0;
}

// One point batches as a point, two as a line, three as triangles, four as a quad, more as fans.
int gxtkGraphics::DrawPoly(Array<float> points) {
    int n = points.Length() / 2;
    if (n < 1 || n > kBatchVertices) return 0;
    BatchVertex* vertex = Begin(n, n, nullptr);
    for (int i = 0; i < n; ++i) Place(vertex + i, points[i * 2], points[i * 2 + 1]);
    return 0;
}

int gxtkGraphics::DrawPoly2(Array<float> points, gxtkSurface* surface, int srcX, int srcY) {
    int n = points.Length() / 4;
    if (n < 1 || n > kBatchVertices) return 0;
    BatchVertex* vertex = Begin(n, n, surface);
    for (int i = 0; i < n; ++i, ++vertex) {
        const float* point = &points[i * 4];
        Place(vertex, point[0], point[1]);
        vertex->u = (point[2] + static_cast<float>(srcX)) * surface->uscale;
        vertex->v = (point[3] + static_cast<float>(srcY)) * surface->vscale;
    }
    return 0;
}

int gxtkGraphics::DrawSurface(gxtkSurface* surface, float x, float y) {
    return DrawSurface2(surface, x, y, 0, 0, surface->Width(), surface->Height());
}

int gxtkGraphics::DrawSurface2(gxtkSurface* surface, float x, float y, int srcX, int srcY,
                               int srcW, int srcH) {
    BatchVertex* quad = Begin(4, 4, surface);
    PlaceQuad(quad, x, y, static_cast<float>(srcW), static_cast<float>(srcH));
    TextureBox box(surface, srcX, srcY, srcW, srcH);
    quad[0].u = box.u0, quad[0].v = box.v0;
    quad[1].u = box.u1, quad[1].v = box.v0;
    quad[2].u = box.u1, quad[2].v = box.v1;
    quad[3].u = box.u0, quad[3].v = box.v1;
    return 0;
}

// The corners are whole numbers, which an identity matrix (zeros of either sign included) maps
// onto themselves bit for bit: they are always transformed, and still give the bytes of an
// untransformed quad.
QuadCorners::QuadCorners(const AffineMatrix& m, int w, int h) {
    const float across[4] = {0.0f, static_cast<float>(w), static_cast<float>(w), 0.0f};
    const float down[4] = {0.0f, 0.0f, static_cast<float>(h), static_cast<float>(h)};
    for (int i = 0; i < 4; ++i) {
        x[i] = across[i] * m.xx + down[i] * m.yx;
        y[i] = across[i] * m.xy + down[i] * m.yy;
    }
}
