// The one seam between the graphics module and OpenGL: the real backend calls GL directly,
// tests install a recorder to watch draw calls, texture creation and uploads without a window.
#pragma once

#include <cstdint>

// One vertex of the device's batch, laid out as GL reads the interleaved client arrays.
struct BatchVertex {
    float x, y;
    float u, v;
    uint32_t color;  // A << 24 | B << 16 | G << 8 | R, premultiplied
};
static_assert(sizeof(BatchVertex) == 20);

// Enumerations are OpenGL's own values; every texture call works on GL_TEXTURE_2D.
class GraphicsGL {
public:
    virtual ~GraphicsGL() = default;

    // Frame set-up: the viewport, a y-down orthographic projection over width x height, an
    // identity model-view, and the position, texture-coordinate and colour arrays enabled over
    // the batch.
    virtual void BeginFrame(int width, int height, const BatchVertex* vertices) = 0;
    virtual void Enable(unsigned cap) = 0;
    virtual void Disable(unsigned cap) = 0;
    virtual void BlendFunc(unsigned source, unsigned destination) = 0;
    virtual void Scissor(int x, int y, int width, int height) = 0;
    virtual void ClearColor(float r, float g, float b, float a) = 0;
    virtual void Clear(unsigned mask) = 0;

    virtual void DrawArrays(unsigned mode, int first, int count) = 0;
    // Triangles from 16-bit indices into the batch.
    virtual void DrawElements(unsigned mode, int count, const uint16_t* indices) = 0;

    virtual unsigned GenTexture() = 0;
    virtual void BindTexture(unsigned texture) = 0;
    virtual void DeleteTexture(unsigned texture) = 0;
    virtual void TexParameter(unsigned name, int value) = 0;
    // Specifies the bound texture's image with no data, internal format = format, 8-bit parts.
    virtual void TexImage(unsigned format, int width, int height) = 0;
    virtual void TexSubImage(int x, int y, int width, int height, unsigned format,
                             const void* pixels) = 0;
    virtual void UnpackAlignment(int alignment) = 0;
    virtual unsigned GetError() = 0;

    // Window pixels in GL's bottom-up rows, 8-bit BGRA.
    virtual void ReadPixels(int x, int y, int width, int height, void* bgra) = 0;
};

// The backend in use: the real one unless a test installed another.
GraphicsGL& GraphicsGLInUse();
// Installs a backend; null restores the real one.
void UseGraphicsGL(GraphicsGL* backend);
