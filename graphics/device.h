// gxtkGraphics: the graphics device. Every primitive becomes vertices of one shared batch,
// coloured and transformed on the CPU, so only a change of primitive kind, texture surface,
// blend mode or scissor box, a full batch, or the end of the frame draws it.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/gl_seam.h"
#include "graphics/surface.h"
#include "runtime/runtime.h"

constexpr int kBatchVertices = 1024;
constexpr int kBatchQuads = kBatchVertices / 4;

class SurfaceDecode;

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
    virtual int SetAlpha(float alpha);
    virtual int SetColor(float r, float g, float b);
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

    // Reserves count vertex slots for one primitive, drawing the pending batch first when the
    // primitive does not fit it; returns the first slot.
    BatchVertex* Begin(int kind, int count, gxtkSurface* surface);
    // Draws the pending batch, if any.
    void Flush();

private:
    void StartWaitingDecodes();
    void PackColor();
    // The vertex at (x, y) through the matrix, in the current colour.
    void Place(BatchVertex* vertex, float x, float y);
    void PlaceQuad(BatchVertex* quad, float x, float y, float w, float h);
};
