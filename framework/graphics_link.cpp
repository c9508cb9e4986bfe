// The framework's way to the graphics module: image loading, the context's state and matrix,
// and drawing through the context to the render device.
#include "framework/backend.h"
#include "graphics/graphics.h"

namespace {

class GraphicsLink : public tova_GraphicsSeam {
public:
    c_Image* LoadImage(String path, int frameWidth, int frameHeight, int frames,
                       int flags) override {
        return bb_graphics_LoadImage2(path, frameWidth, frameHeight, frames, flags);
    }
    bool DecodeImageAhead(String path) override { return ::DecodeImageAhead(path); }
    int ImageFrames(c_Image* image) override { return image->m_frames.Length(); }
    void SetAlpha(float alpha) override { bb_graphics_SetAlpha(alpha); }
    void SetColor(float r, float g, float b) override { bb_graphics_SetColor(r, g, b); }
    void SetBlend(int mode) override { bb_graphics_SetBlend(mode); }
    void SetMatrix(float xx, float xy, float yx, float yy, float dx, float dy) override {
        bb_graphics_SetMatrix(xx, xy, yx, yy, dx, dy);
    }
    void Transform(float xx, float xy, float yx, float yy, float dx, float dy) override {
        bb_graphics_Transform(xx, xy, yx, yy, dx, dy);
    }
    void DrawImage(c_Image* image, float x, float y, float rotation, float scaleX, float scaleY,
                   int frame) override {
        bb_graphics_DrawImage2(image, x, y, rotation, scaleX, scaleY, frame);
    }
    void DrawRect(float x, float y, float w, float h) override { bb_graphics_DrawRect(x, y, w, h); }
    void DrawOval(float x, float y, float w, float h) override { bb_graphics_DrawOval(x, y, w, h); }
    void DrawPoly(Array<float> points) override { bb_graphics_DrawPoly(points); }
    void DrawLine(float x1, float y1, float x2, float y2) override {
        bb_graphics_DrawLine(x1, y1, x2, y2);
    }
};

GraphicsLink graphics_link;

}  // namespace

tova_GraphicsSeam* tova_graphics = &graphics_link;
