// gxtkSurface: a picture kept in memory (premultiplied by alpha) with an OpenGL texture made on
// demand, and made again when the window's context has been re-created.
#pragma once

#include <cstdint>

#include "runtime/runtime.h"

// Premultiplies the colour bytes of 2- and 4-byte pixels by their alpha, in place; other depths
// stay as they are. Touches no collected object.
void Premultiply(unsigned char* pixels, int width, int height, int depth);

class gxtkSurface : public Object {
public:
    unsigned char* data = nullptr;  // the kept copy, width x height x depth bytes, malloc'ed
    int width = 0;
    int height = 0;
    int depth = 0;        // bytes a pixel: 1 L, 2 LA, 3 RGB, 4 RGBA
    uint32_t format = 0;  // the GL format of that depth, 0 for any other
    int seq = -1;         // graphics sequence the texture was made for, -1 for none
    uint32_t texture = 0;
    float uscale = 0;  // texture coordinate of one pixel
    float vscale = 0;

    ~gxtkSurface() override;

    virtual int Discard();
    virtual int Width();
    virtual int Height();
    virtual bool Loaded();
    virtual void OnUnsafeLoadComplete();

    // Adopts a malloc'ed block as the kept copy and premultiplies it in place.
    void SetData(unsigned char* pixels, int width, int height, int depth);
    // Adopts a malloc'ed block that Premultiply has been through already.
    void Adopt(unsigned char* pixels, int width, int height, int depth);
    // Stores a rectangle of 0xAARRGGBB ints (rows pitch ints apart) into an RGBA surface and
    // uploads it when the texture belongs to the current context.
    void SetSubData(int x, int y, int w, int h, const int* pixels, int pitch);
    // Binds the texture, making it first when the context has no texture for this surface.
    void Bind();

private:
    void MakeTexture(int seqNow);
};
