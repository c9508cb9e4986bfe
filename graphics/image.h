// Images: a surface cut into equally sized frames (a strip, or a grid read row by row), with a
// handle point and flags; drawing frames plainly or turned and scaled about the handle; the
// module's current font.
#pragma once

#include "graphics/affine.h"
#include "graphics/context.h"
#include "graphics/surface.h"
#include "runtime/runtime.h"

class c_Frame : public Object {
public:
    int m_x = 0;  // top-left corner on the surface
    int m_y = 0;

    c_Frame* m_new(int x, int y);
    c_Frame* m_new2();
};

class c_Image : public Object {
public:
    static int m_DefaultFlags;
    static constexpr int m_CentreHandle = 1;      // handle at the frame's centre
    static constexpr int m_PadX = 2;              // trim a one-pixel border left and right
    static constexpr int m_PadY = 4;              // trim a one-pixel border top and bottom
    static constexpr int m_WholeSurface = 0x10000;  // one frame covering the whole surface

    gxtkSurface* m_surface = nullptr;
    int m_width = 0;  // frame size after trimming
    int m_height = 0;
    Array<c_Frame*> m_frames;
    int m_flags = 0;
    float m_handleX = 0;
    float m_handleY = 0;
    c_Image* m_source = nullptr;

    c_Image* m_new();
    // A strip of frameCount frames side by side.
    c_Image* p_Init(gxtkSurface* surface, int frameCount, int flags);
    // A grid of width x height frames read row by row from (x, y) within the source rectangle.
    c_Image* p_Init2(gxtkSurface* surface, int x, int y, int width, int height, int frameCount,
                     int flags, c_Image* source, int srcX, int srcY, int srcWidth, int srcHeight);
    int p_ApplyFlags(int flags);
    int p_SetHandle(float x, float y);
    // The frame at that index, or null when there is none.
    c_Frame* p_FrameAt(int frame) {
        return frame >= 0 && frame < m_frames.Length() ? m_frames[frame] : nullptr;
    }
    void mark() override;
};

// Both give null, without a message, when the file does not load.
c_Image* bb_graphics_LoadImage(String path, int frameCount, int flags);
c_Image* bb_graphics_LoadImage2(String path, int frameWidth, int frameHeight, int frameCount,
                                int flags);
// Starts decoding the picture of a later load of the same path on a worker thread; true once
// that load has nothing left to wait for.
bool DecodeImageAhead(String path);

// A null image or a frame index outside the image's frames draws nothing.
int bb_graphics_DrawImage(c_Image* image, float x, float y, int frame);
int bb_graphics_DrawImage2(c_Image* image, float x, float y, float rotation, float scaleX,
                           float scaleY, int frame);
int bb_graphics_DrawPoly2(Array<float> points, c_Image* image, int frame);

// An image drawn again and again turned and scaled alike, while the current matrix stays as it
// was when the run was made: what its quads share is worked out once, and each Draw is
// bb_graphics_DrawImage2(image, x, y, rotation, scaleX, scaleY, frame). The image's matrix
// serves its one quad and never becomes the device's; the context is marked changed as the pop
// after the four matrix operations would leave it, so the next drawing call sends its matrix.
class ImageRun {
public:
    ImageRun() = default;  // draws nothing
    ImageRun(c_Image* image, float rotation, float scaleX, float scaleY);

    void Draw(float x, float y, int frame) {
        c_Frame* f = image ? image->p_FrameAt(frame) : nullptr;
        if (!f) return;
        bb_graphics_context->m_matrixChanged = true;
        gxtkGraphics* device = bb_graphics_renderDevice;
        if (!device) return;
        // dx and dy step by step, in the order the four operations add to them.
        Shift moved = ShiftOf(matrix, x, y);
        float dx = moved.x + matrix.dx;
        float dy = moved.y + matrix.dy;
        dx = turned.x + dx;
        dy = turned.y + dy;
        dx = scaled.x + dx;
        dy = scaled.y + dy;
        dx = unhandled.x + dx;
        dy = unhandled.y + dy;
        device->DrawSurfaceQuad(corners, dx, dy, surface, whole ? 0 : f->m_x, whole ? 0 : f->m_y,
                                width, height);
    }

private:
    c_Image* image = nullptr;
    gxtkSurface* surface = nullptr;
    bool whole = false;  // the one frame covers the whole surface
    int width = 0, height = 0;  // the frame's size on the surface
    AffineMatrix matrix = {};   // the current matrix when the run was made
    Shift turned = {}, scaled = {}, unhandled = {};  // added to dx, dy by the last three steps
    QuadCorners corners = {};  // the frame through the image matrix's xx, xy, yx and yy
};

// A null font selects the default font "ruxa_font.png" (loaded once) from character 32.
int bb_graphics_SetFont(c_Image* font, int firstChar);
