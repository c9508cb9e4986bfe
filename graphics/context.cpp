// The graphics context: frame, state and drawing calls of the graphics module.
#include "graphics/context.h"

#include "runtime/float_int.h"
#include "graphics/host_seam.h"
#include "graphics/image.h"

// The device given by bb_graphics_SetGraphicsDevice; bb_graphics_renderDevice points at it only
// between BeginRender and EndRender and is null otherwise.
gxtkGraphics* bb_graphics_device = nullptr;
c_GraphicsContext* bb_graphics_context = nullptr;
gxtkGraphics* bb_graphics_renderDevice = nullptr;

c_GraphicsContext* c_GraphicsContext::m_new() { return this; }

// Outside a frame the changed flag stays set, so the first drawing call of the next frame still
// sends the matrix.
int c_GraphicsContext::p_Validate() {
    if (m_matrixChanged && bb_graphics_renderDevice) {
        bb_graphics_renderDevice->SetMatrix(m_xx, m_xy, m_yx, m_yy, m_dx, m_dy);
        m_matrixChanged = false;
    }
    return 0;
}

void c_GraphicsContext::mark() {
    gc_mark_q(m_defaultFont);
    gc_mark_q(m_font);
    gc_mark_q(m_matrixStack);
}

int bb_graphics_SetGraphicsDevice(gxtkGraphics* device) {
    gc_assign(bb_graphics_device, device);
    return 0;
}

int bb_graphics_BeginRender() {
    // The render device is set before the state below is reset, so each setter reaches the device
    // as well as the context.
    gc_assign(bb_graphics_renderDevice, bb_graphics_device);
    c_GraphicsContext* context = bb_graphics_context;
    // Emptying the stack drops any matrices a previous frame pushed and did not pop.
    context->m_matrixTop = 0;
    bb_graphics_SetMatrix(1, 0, 0, 1, 0, 0);
    bb_graphics_SetColor(255, 255, 255);
    bb_graphics_SetAlpha(1);
    bb_graphics_SetBlend(0);
    GraphicsHost& host = GraphicsHostInUse();
    // A scissor of the whole device, which the device's SetScissor turns into disabling the
    // scissor test.
    bb_graphics_SetScissor(0, 0, static_cast<float>(host.DeviceWidth()),
                           static_cast<float>(host.DeviceHeight()));
    return 0;
}

int bb_graphics_EndRender() {
    // Only clears the pointer; pending batches are drawn by the device's own EndRender or state
    // changes.
    bb_graphics_renderDevice = nullptr;
    return 0;
}

// Outside a frame there is no render device: the setters only store, drawing does nothing.

int bb_graphics_SetColor(float r, float g, float b) {
    c_GraphicsContext* context = bb_graphics_context;
    context->m_red = r;
    context->m_green = g;
    context->m_blue = b;
    if (bb_graphics_renderDevice) bb_graphics_renderDevice->SetColor(r, g, b);
    return 0;
}

int bb_graphics_SetAlpha(float alpha) {
    bb_graphics_context->m_alpha = alpha;
    if (bb_graphics_renderDevice) bb_graphics_renderDevice->SetAlpha(alpha);
    return 0;
}

int bb_graphics_SetBlend(int mode) {
    bb_graphics_context->m_blend = mode;
    if (bb_graphics_renderDevice) bb_graphics_renderDevice->SetBlend(mode);
    return 0;
}

int bb_graphics_SetScissor(float x, float y, float w, float h) {
    c_GraphicsContext* context = bb_graphics_context;
    // The context keeps the float values as given; only the device receives them converted to int.
    context->m_scissorX = x;
    context->m_scissorY = y;
    context->m_scissorWidth = w;
    context->m_scissorHeight = h;
    if (bb_graphics_renderDevice) {
        bb_graphics_renderDevice->SetScissor(TruncToInt(x), TruncToInt(y), TruncToInt(w),
                                             TruncToInt(h));
    }
    return 0;
}

// Validating before handing out the device makes every drawing call use the current matrix;
// callers must test the result for null.
gxtkGraphics* ValidatedRenderDevice() {
    bb_graphics_context->p_Validate();
    return bb_graphics_renderDevice;
}

int bb_graphics_DrawRect(float x, float y, float w, float h) {
    if (gxtkGraphics* device = ValidatedRenderDevice()) device->DrawRect(x, y, w, h);
    return 0;
}

int bb_graphics_DrawLine(float x1, float y1, float x2, float y2) {
    if (gxtkGraphics* device = ValidatedRenderDevice()) device->DrawLine(x1, y1, x2, y2);
    return 0;
}

int bb_graphics_DrawOval(float x, float y, float w, float h) {
    if (gxtkGraphics* device = ValidatedRenderDevice()) device->DrawOval(x, y, w, h);
    return 0;
}

int bb_graphics_DrawPoly(Array<float> points) {
    if (gxtkGraphics* device = ValidatedRenderDevice()) device->DrawPoly(points);
    return 0;
}
