// The graphics module: c_GraphicsContext with the current colour, alpha, blend, scissor, font
// and matrix stack, and the bb_graphics_* functions over it. State goes to the render device at
// once; the matrix only marks itself changed and is sent by the next drawing call.
#pragma once

#include "graphics/device.h"
#include "runtime/runtime.h"

class c_Image;

class c_GraphicsContext : public Object {
public:
    c_Image* m_defaultFont = nullptr;
    c_Image* m_font = nullptr;
    int m_firstChar = 0;
    int m_matrixTop = 0;  // floats in use on the stack, 6 a saved matrix
    float m_xx = 1, m_xy = 0, m_yx = 0, m_yy = 1, m_dx = 0, m_dy = 0;
    bool m_transformed = false;
    bool m_matrixChanged = false;
    float m_red = 0, m_green = 0, m_blue = 0, m_alpha = 0;
    int m_blend = 0;
    float m_scissorX = 0, m_scissorY = 0, m_scissorWidth = 0, m_scissorHeight = 0;
    Array<float> m_matrixStack{192};

    c_GraphicsContext* m_new();
    // Sends a changed matrix to the render device.
    int p_Validate();
    void mark() override;
};

extern gxtkGraphics* bb_graphics_device;
extern c_GraphicsContext* bb_graphics_context;
extern gxtkGraphics* bb_graphics_renderDevice;

int bb_graphics_SetGraphicsDevice(gxtkGraphics* device);

// Frame.
int bb_graphics_BeginRender();
int bb_graphics_EndRender();

// State.
int bb_graphics_SetColor(float r, float g, float b);
int bb_graphics_SetAlpha(float alpha);
int bb_graphics_SetBlend(int mode);
int bb_graphics_SetScissor(float x, float y, float w, float h);

// Matrix.
int bb_graphics_SetMatrix(float xx, float xy, float yx, float yy, float dx, float dy);
int bb_graphics_SetMatrix2(Array<float> m);
Array<float> bb_graphics_GetMatrix();
int bb_graphics_GetMatrix2(Array<float> m);
int bb_graphics_Transform(float a, float b, float c, float d, float e, float f);
int bb_graphics_Transform2(Array<float> m);
int bb_graphics_Translate(float x, float y);
int bb_graphics_Scale(float x, float y);
int bb_graphics_Rotate(float degrees);
int bb_graphics_PushMatrix();
int bb_graphics_PopMatrix();

// Drawing.
int bb_graphics_DrawRect(float x, float y, float w, float h);
int bb_graphics_DrawLine(float x1, float y1, float x2, float y2);
int bb_graphics_DrawOval(float x, float y, float w, float h);
int bb_graphics_DrawPoly(Array<float> points);

// For the module's drawing functions: validates the matrix and gives the render device, or null
// outside a frame.
gxtkGraphics* ValidatedRenderDevice();
// The current matrix.
inline AffineMatrix CurrentMatrix() {
    const c_GraphicsContext* m = bb_graphics_context;
    return {m->m_xx, m->m_xy, m->m_yx, m->m_yy, m->m_dx, m->m_dy};
}
