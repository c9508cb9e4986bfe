// The graphics module's matrix and matrix stack. Nothing here calls the device: each change
// marks the matrix changed, and the next drawing call sends it.
#include <cmath>
#include <cstring>

#include "graphics/context.h"

namespace {

// The current matrix as six floats: xx, xy, yx, yy, dx, dy.
void StoreMatrix(const c_GraphicsContext* context, float* out) {
    out[0] = context->m_xx;
    out[1] = context->m_xy;
    out[2] = context->m_yx;
    out[3] = context->m_yy;
    out[4] = context->m_dx;
    out[5] = context->m_dy;
}

struct Matrix {
    float xx, xy, yx, yy, dx, dy;
};

Matrix CurrentMatrix() {
    const c_GraphicsContext* m = bb_graphics_context;
    return {m->m_xx, m->m_xy, m->m_yx, m->m_yy, m->m_dx, m->m_dy};
}

// The two halves of post-multiplying m by (a, b, c, d, e, f): the new xx, xy, yx, yy, and what
// the new dx, dy add to the old. Every matrix operation is made of these, so a matrix built in
// one step matches, bit for bit, the same operations made one by one.
Matrix Linear(const Matrix& m, float a, float b, float c, float d) {
    return {m.xx * a + m.yx * b,
            m.xy * a + m.yy * b,
            m.xx * c + m.yx * d,
            m.xy * c + m.yy * d,
            0.0f,
            0.0f};
}

struct Shift {
    float x, y;
};

Shift ShiftOf(const Matrix& m, float e, float f) {
    return {m.xx * e + m.yx * f, m.xy * e + m.yy * f};
}

// m post-multiplied by (a, b, c, d, e, f): the transform given last applies to a point first.
Matrix Compose(const Matrix& m, float a, float b, float c, float d, float e, float f) {
    Matrix linear = Linear(m, a, b, c, d);
    Shift shift = ShiftOf(m, e, f);
    linear.dx = shift.x + m.dx;
    linear.dy = shift.y + m.dy;
    return linear;
}

// The cosine and sine of a turn: worked out in double precision and rounded to float.
struct Turn {
    float c, s;
};

// A positive angle turns the x axis towards negative y: counter-clockwise on the y-down screen.
// A turn of zero (of either sign), the common case, needs no trigonometry: its cosine is 1 and
// its sine the zero itself.
Turn TurnOf(float degrees) {
    float radians = degrees * 0.017453292f;
    if (radians == 0.0f) return {1.0f, radians};
    return {static_cast<float>(std::cos(static_cast<double>(radians))),
            static_cast<float>(std::sin(static_cast<double>(radians)))};
}

// An image's matrix is the current one followed by Translate(x, y), Rotate, Scale and
// Translate(-handle). Its xx, xy, yx, yy, and what the last three steps add to dx and dy, depend
// only on the current xx, xy, yx, yy, the turn, the scale and the handle, which runs of records
// share: they are worked out once for those and kept.
struct ImageMatrixKey {
    float xx, xy, yx, yy, degrees, scaleX, scaleY, handleX, handleY;
};

struct ImageMatrixParts {
    ImageMatrixKey key;
    Matrix linear;                    // the image matrix's xx, xy, yx, yy
    Shift turned, scaled, unhandled;  // added to dx, dy by the turn, the scale and the handle
};

const ImageMatrixParts& PartsFor(const ImageMatrixKey& key) {
    static ImageMatrixParts parts;
    static bool made = false;
    if (made && std::memcmp(&parts.key, &key, sizeof key) == 0) return parts;
    Matrix current = {key.xx, key.xy, key.yx, key.yy, 0.0f, 0.0f};
    Matrix moved = Linear(current, 1, 0, 0, 1);
    Turn turn = TurnOf(key.degrees);
    Matrix turned = Linear(moved, turn.c, -turn.s, turn.s, turn.c);
    Matrix scaled = Linear(turned, key.scaleX, 0, 0, key.scaleY);
    parts = {key, Linear(scaled, 1, 0, 0, 1), ShiftOf(moved, 0, 0), ShiftOf(turned, 0, 0),
             ShiftOf(scaled, -key.handleX, -key.handleY)};
    made = true;
    return parts;
}

}  // namespace

int bb_graphics_SetMatrix(float xx, float xy, float yx, float yy, float dx, float dy) {
    c_GraphicsContext* context = bb_graphics_context;
    context->m_xx = xx;
    context->m_xy = xy;
    context->m_yx = yx;
    context->m_yy = yy;
    context->m_dx = dx;
    context->m_dy = dy;
    context->m_transformed = !(xx == 1 && xy == 0 && yx == 0 && yy == 1 && dx == 0 && dy == 0);
    context->m_matrixChanged = true;
    return 0;
}

// Arrays shorter than a matrix are ignored.
int bb_graphics_SetMatrix2(Array<float> m) {
    if (m.Length() < 6) return 0;
    return bb_graphics_SetMatrix(m[0], m[1], m[2], m[3], m[4], m[5]);
}

Array<float> bb_graphics_GetMatrix() {
    Array<float> m(6);
    bb_graphics_GetMatrix2(m);
    return m;
}

int bb_graphics_GetMatrix2(Array<float> m) {
    if (m.Length() < 6) return 0;
    StoreMatrix(bb_graphics_context, m.Data());
    return 0;
}

int bb_graphics_Transform(float a, float b, float c, float d, float e, float f) {
    Matrix m = Compose(CurrentMatrix(), a, b, c, d, e, f);
    return bb_graphics_SetMatrix(m.xx, m.xy, m.yx, m.yy, m.dx, m.dy);
}

int bb_graphics_Transform2(Array<float> m) {
    if (m.Length() < 6) return 0;
    return bb_graphics_Transform(m[0], m[1], m[2], m[3], m[4], m[5]);
}

int bb_graphics_Translate(float x, float y) { return bb_graphics_Transform(1, 0, 0, 1, x, y); }

int bb_graphics_Scale(float x, float y) { return bb_graphics_Transform(x, 0, 0, y, 0, 0); }

int bb_graphics_Rotate(float degrees) {
    Turn turn = TurnOf(degrees);
    return bb_graphics_Transform(turn.c, -turn.s, turn.s, turn.c, 0, 0);
}

int bb_graphics_PushMatrix() {
    c_GraphicsContext* context = bb_graphics_context;
    int length = context->m_matrixStack.Length();
    if (context->m_matrixTop + 6 > length) {
        Array<float> grown(length * 2);
        for (int i = 0; i < length; ++i) grown[i] = context->m_matrixStack[i];
        gc_assign(context->m_matrixStack, grown);
    }
    StoreMatrix(context, &context->m_matrixStack[context->m_matrixTop]);
    context->m_matrixTop += 6;
    return 0;
}

// Popping an empty stack leaves the matrix as it is.
int bb_graphics_PopMatrix() {
    c_GraphicsContext* context = bb_graphics_context;
    if (context->m_matrixTop < 6) return 0;
    context->m_matrixTop -= 6;
    const float* top = &context->m_matrixStack[context->m_matrixTop];
    return bb_graphics_SetMatrix(top[0], top[1], top[2], top[3], top[4], top[5]);
}

gxtkGraphics* RenderDeviceWithImageMatrix(float x, float y, float degrees, float scaleX,
                                          float scaleY, float handleX, float handleY) {
    Matrix current = CurrentMatrix();
    const ImageMatrixParts& parts = PartsFor({current.xx, current.xy, current.yx, current.yy,
                                              degrees, scaleX, scaleY, handleX, handleY});
    // dx and dy step by step, in the order the four operations add to them.
    Shift moved = ShiftOf(current, x, y);
    float dx = moved.x + current.dx;
    float dy = moved.y + current.dy;
    dx = parts.turned.x + dx;
    dy = parts.turned.y + dy;
    dx = parts.scaled.x + dx;
    dy = parts.scaled.y + dy;
    dx = parts.unhandled.x + dx;
    dy = parts.unhandled.y + dy;
    // The device now holds another matrix than the context's: the next drawing call sends it.
    bb_graphics_context->m_matrixChanged = true;
    gxtkGraphics* device = bb_graphics_renderDevice;
    const Matrix& m = parts.linear;
    if (device) device->SetMatrix(m.xx, m.xy, m.yx, m.yy, dx, dy);
    return device;
}
