// A GL backend that does nothing but count draw calls, so a benchmark times the graphics module
// and the device alone, with no recording and no allocation of its own.
#pragma once

#include "graphics/gl_seam.h"

class NullGL : public GraphicsGL {
public:
    long long draws = 0;

    NullGL() { UseGraphicsGL(this); }
    ~NullGL() override { UseGraphicsGL(nullptr); }

    void BeginFrame(int, int, const BatchVertex*) override {}
    void Enable(unsigned) override {}
    void Disable(unsigned) override {}
    void BlendFunc(unsigned, unsigned) override {}
    void Scissor(int, int, int, int) override {}
    void ClearColor(float, float, float, float) override {}
    void Clear(unsigned) override {}
    void DrawArrays(unsigned, int, int) override { ++draws; }
    void DrawElements(unsigned, int, const uint16_t*) override { ++draws; }
    unsigned GenTexture() override { return ++textures; }
    void BindTexture(unsigned) override {}
    void DeleteTexture(unsigned) override {}
    void TexParameter(unsigned, int) override {}
    void TexImage(unsigned, int, int) override {}
    void TexSubImage(int, int, int, int, unsigned, const void*) override {}
    void UnpackAlignment(int) override {}
    unsigned GetError() override { return 0; }
    void ReadPixels(int, int, int, int, void*) override {}

private:
    unsigned textures = 0;
};
