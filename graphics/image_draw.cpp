// Drawing images and choosing the font.
#include <bit>
#include <cstdint>

#include "graphics/affine.h"
#include "graphics/context.h"
#include "graphics/image.h"

namespace {

// The rectangle of the surface that a frame covers: the whole surface, or the frame's own.
struct FrameRect {
    int x, y, w, h;
};

FrameRect RectOf(const c_Image* image, const c_Frame* frame) {
    if (image->m_flags & c_Image::m_WholeSurface) {
        return {0, 0, image->m_surface->Width(), image->m_surface->Height()};
    }
    return {frame->m_x, frame->m_y, image->m_width, image->m_height};
}

// The frame to draw: null for a null image or an index outside its frames.
c_Frame* FrameToDraw(c_Image* image, int frame) {
    return image ? image->p_FrameAt(frame) : nullptr;
}

// An image's matrix is the current one followed by Translate(x, y), Rotate, Scale and
// Translate(-handle). Its xx, xy, yx, yy, what the last three steps add to dx and dy, and a
// frame's corners through it depend only on the current xx, xy, yx, yy, the turn, the scale,
// the handle and the frame's size, which runs of records share: they are worked out once for
// those and kept.
struct ImageQuadKey {
    float xx, xy, yx, yy, degrees, scaleX, scaleY, handleX, handleY;
    int width, height;
};

struct ImageQuadParts {
    ImageQuadKey key;
    Shift turned, scaled, unhandled;  // added to dx, dy by the turn, the scale and the handle
    QuadCorners corners;              // the frame through the image matrix's xx, xy, yx, yy
};

ImageQuadParts kept_parts;
bool parts_kept = false;

// Works the parts out for the context's current matrix, the turn, the scale, the image's handle
// and the frame's size, and keeps them. Apart from the drawing, which it would only crowd.
[[gnu::noinline]] const ImageQuadParts& MakeParts(const c_GraphicsContext* context, float degrees,
                                                  float scaleX, float scaleY,
                                                  const c_Image* image, int width, int height) {
    ImageQuadKey key = {context->m_xx,    context->m_xy,    context->m_yx, context->m_yy,
                        degrees,          scaleX,           scaleY,        image->m_handleX,
                        image->m_handleY, width,            height};
    AffineMatrix current = {key.xx, key.xy, key.yx, key.yy, 0.0f, 0.0f};
    AffineMatrix moved = Linear(current, 1, 0, 0, 1);
    Turn turn = TurnOf(key.degrees);
    AffineMatrix turned = Linear(moved, turn.c, -turn.s, turn.s, turn.c);
    AffineMatrix scaled = Linear(turned, key.scaleX, 0, 0, key.scaleY);
    kept_parts = {key, ShiftOf(moved, 0, 0), ShiftOf(turned, 0, 0),
                  ShiftOf(scaled, -key.handleX, -key.handleY),
                  QuadCorners(Linear(scaled, 1, 0, 0, 1), key.width, key.height)};
    parts_kept = true;
    return kept_parts;
}

// The same bits: a repeated value is the same value, zero signs and NaNs included.
bool Same(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

// The parts for these values: the kept ones when all of them repeat.
const ImageQuadParts& PartsFor(const c_GraphicsContext* context, float degrees, float scaleX,
                               float scaleY, const c_Image* image, int width, int height) {
    const ImageQuadKey& kept = kept_parts.key;
    if (parts_kept && Same(context->m_xx, kept.xx) && Same(context->m_xy, kept.xy) &&
        Same(context->m_yx, kept.yx) && Same(context->m_yy, kept.yy) &&
        Same(degrees, kept.degrees) && Same(scaleX, kept.scaleX) && Same(scaleY, kept.scaleY) &&
        Same(image->m_handleX, kept.handleX) && Same(image->m_handleY, kept.handleY) &&
        width == kept.width && height == kept.height) {
        return kept_parts;
    }
    return MakeParts(context, degrees, scaleX, scaleY, image, width, height);
}

}  // namespace

int bb_graphics_DrawImage(c_Image* image, float x, float y, int frame) {
    c_Frame* f = FrameToDraw(image, frame);
    if (!f) return 0;
    if (gxtkGraphics* device = ValidatedRenderDevice()) {
        FrameRect rect = RectOf(image, f);
        device->DrawSurface2(image->m_surface, x - image->m_handleX, y - image->m_handleY, rect.x,
                             rect.y, rect.w, rect.h);
    }
    return 0;
}

// The frame turns and scales about its handle, which lands on (x, y). The image's matrix serves
// its one quad and never becomes the device's; the context is marked changed as the pop after
// the four operations would leave it, so the next drawing call sends the context's matrix.
int bb_graphics_DrawImage2(c_Image* image, float x, float y, float rotation, float scaleX,
                           float scaleY, int frame) {
    c_Frame* f = FrameToDraw(image, frame);
    if (!f) return 0;
    bb_graphics_context->m_matrixChanged = true;
    gxtkGraphics* device = bb_graphics_renderDevice;
    if (!device) return 0;
    FrameRect rect = RectOf(image, f);
    const c_GraphicsContext* context = bb_graphics_context;
    const ImageQuadParts& parts =
        PartsFor(context, rotation, scaleX, scaleY, image, rect.w, rect.h);
    AffineMatrix current = CurrentMatrix();
    // dx and dy step by step, in the order the four operations add to them.
    Shift moved = ShiftOf(current, x, y);
    float dx = moved.x + current.dx;
    float dy = moved.y + current.dy;
    dx = parts.turned.x + dx;
    dy = parts.turned.y + dy;
    dx = parts.scaled.x + dx;
    dy = parts.scaled.y + dy;
    dx = parts.unhandled.x + dx;
    dy = parts.unhandled.y + dy;
    device->DrawSurfaceQuad(parts.corners, dx, dy, image->m_surface, rect.x, rect.y, rect.w,
                            rect.h);
    return 0;
}

// The points' u, v are pixel offsets within the frame.
int bb_graphics_DrawPoly2(Array<float> points, c_Image* image, int frame) {
    c_Frame* f = FrameToDraw(image, frame);
    if (!f) return 0;
    if (gxtkGraphics* device = ValidatedRenderDevice()) {
        device->DrawPoly2(points, image->m_surface, f->m_x, f->m_y);
    }
    return 0;
}

int bb_graphics_SetFont(c_Image* font, int firstChar) {
    c_GraphicsContext* context = bb_graphics_context;
    if (font) {
        gc_assign(context->m_font, font);
        context->m_firstChar = firstChar;
        return 0;
    }
    if (!context->m_defaultFont) {
        gc_assign(context->m_defaultFont, bb_graphics_LoadImage(String(u"ruxa_font.png"), 96, 2));
    }
    gc_assign(context->m_font, context->m_defaultFont);
    context->m_firstChar = 32;
    return 0;
}
