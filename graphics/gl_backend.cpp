// The real OpenGL backend: each operation is the GL 1.1 call it names.
#include <GL/gl.h>

#include "graphics/gl_seam.h"

namespace {

// Each override forwards to its GL call, adding the GL_TEXTURE_2D target and the GL_UNSIGNED_BYTE
// type that the seam leaves out.
class RealGL final : public GraphicsGL {
public:
    void BeginFrame(int width, int height, const BatchVertex* vertices) override {
        glViewport(0, 0, width, height);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // Passing height as bottom and 0 as top flips y, so y = 0 is the window's top row and y =
        // height is its bottom.
        glOrtho(0, width, height, 0, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        // All three arrays use the 20-byte BatchVertex stride from different fields of the first
        // vertex. Vertex i's position, texture coordinates and colour therefore come from the same
        // record.
        glVertexPointer(2, GL_FLOAT, sizeof(BatchVertex), &vertices->x);
        glTexCoordPointer(2, GL_FLOAT, sizeof(BatchVertex), &vertices->u);
        glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(BatchVertex), &vertices->color);
    }
    void Enable(unsigned cap) override { glEnable(cap); }
    void Disable(unsigned cap) override { glDisable(cap); }
    void BlendFunc(unsigned source, unsigned destination) override {
        glBlendFunc(source, destination);
    }
    void Scissor(int x, int y, int width, int height) override { glScissor(x, y, width, height); }
    void ClearColor(float r, float g, float b, float a) override { glClearColor(r, g, b, a); }
    void Clear(unsigned mask) override { glClear(mask); }

    void DrawArrays(unsigned mode, int first, int count) override {
        glDrawArrays(mode, first, count);
    }
    void DrawElements(unsigned mode, int count, const uint16_t* indices) override {
        glDrawElements(mode, count, GL_UNSIGNED_SHORT, indices);
    }

    unsigned GenTexture() override {
        GLuint texture = 0;
        glGenTextures(1, &texture);
        return texture;
    }
    void BindTexture(unsigned texture) override { glBindTexture(GL_TEXTURE_2D, texture); }
    void DeleteTexture(unsigned texture) override {
        GLuint name = texture;
        glDeleteTextures(1, &name);
    }
    void TexParameter(unsigned name, int value) override {
        glTexParameteri(GL_TEXTURE_2D, name, value);
    }
    void TexImage(unsigned format, int width, int height) override {
        // The format serves as both internal and external format. The null data pointer only
        // allocates the level, leaving its contents for TexSubImage to fill.
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format,
                     GL_UNSIGNED_BYTE, nullptr);
    }
    void TexSubImage(int x, int y, int width, int height, unsigned format,
                     const void* pixels) override {
        // Rows are read as tightly or loosely packed according to the alignment last set through
        // UnpackAlignment.
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, format, GL_UNSIGNED_BYTE, pixels);
    }
    void UnpackAlignment(int alignment) override { glPixelStorei(GL_UNPACK_ALIGNMENT, alignment); }
    unsigned GetError() override { return glGetError(); }

    void ReadPixels(int x, int y, int width, int height, void* bgra) override {
        glReadPixels(x, y, width, height, GL_BGRA, GL_UNSIGNED_BYTE, bgra);
    }
};

RealGL real_gl;
// Every call through GraphicsGLInUse reaches this pointer, which starts at the real backend.
GraphicsGL* in_use = &real_gl;

}  // namespace

GraphicsGL& GraphicsGLInUse() { return *in_use; }

// Passing null puts the real backend back, so in_use is never null.
void UseGraphicsGL(GraphicsGL* backend) { in_use = backend ? backend : &real_gl; }
