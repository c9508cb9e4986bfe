// The framework's way to the graphics module: image loading, the context's state and matrix,
// and drawing through the context to the render device.
#include "framework/backend.h"
#include "framework/replay_records.h"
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
    void ReplayRecords(const float* records, int count) override;
};

// One replay through the module: the link's calls, made directly, where images of one image,
// turn and scale drawn one after another make one run, whose matrix parts they share. Only the
// replay's own matrix calls change the matrix while it runs, and they end the run.
class ReplayLink final : public GraphicsLink {
public:
    void SetMatrix(float xx, float xy, float yx, float yy, float dx, float dy) override {
        run_image = nullptr;
        GraphicsLink::SetMatrix(xx, xy, yx, yy, dx, dy);
    }
    void Transform(float xx, float xy, float yx, float yy, float dx, float dy) override {
        run_image = nullptr;
        GraphicsLink::Transform(xx, xy, yx, yy, dx, dy);
    }
    void DrawImage(c_Image* image, float x, float y, float rotation, float scaleX, float scaleY,
                   int frame) override {
        if (image != run_image || tova_bits(rotation) != run_turn[0] ||
            tova_bits(scaleX) != run_turn[1] || tova_bits(scaleY) != run_turn[2]) {
            run = ImageRun(image, rotation, scaleX, scaleY);
            run_image = image;
            run_turn[0] = tova_bits(rotation);
            run_turn[1] = tova_bits(scaleX);
            run_turn[2] = tova_bits(scaleY);
        }
        run.Draw(x, y, frame);
    }

private:
    ImageRun run;
    c_Image* run_image = nullptr;  // none: no run
    uint32_t run_turn[3] = {};     // the run's rotation and scale
};

void GraphicsLink::ReplayRecords(const float* records, int count) {
    ReplayLink link;
    tova_replay_records(link, records, count);
}

GraphicsLink graphics_link;

}  // namespace

tova_GraphicsSeam* tova_graphics = &graphics_link;
