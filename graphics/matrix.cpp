// The graphics module's matrix and matrix stack. Nothing here calls the device: each change
// marks the matrix changed, and the next drawing call sends it.
#include "graphics/affine.h"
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
    AffineMatrix m = Compose(CurrentMatrix(), a, b, c, d, e, f);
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
