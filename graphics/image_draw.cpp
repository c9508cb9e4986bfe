// Drawing images and choosing the font.
#include <cstring>

#include "graphics/affine.h"
#include "graphics/context.h"
#include "graphics/image.h"

namespace {

// The frame to draw: null for a null image or an index outside its frames.
c_Frame* FrameToDraw(c_Image* image, int frame) {
    return image ? image->p_FrameAt(frame) : nullptr;
}

// An image's matrix is the current one followed by Translate(x, y), Rotate, Scale and
// Translate(-handle). Its xx, xy, yx, yy, what the last three steps add to dx and dy, and a
// frame's corners through it depend only on the current xx, xy, yx, yy, the turn, the scale,
// the handle and the frame's size, which images drawn one after another often share: they are
// worked out once for those and kept.
struct ImageQuadKey {
    float xx, xy, yx, yy, degrees, scaleX, scaleY, handleX, handleY;
    int width, height;
};

struct ImageQuadParts {
    ImageQuadKey key;
    Shift turned, scaled, unhandled;  // added to dx, dy by the turn, the scale and the handle
    QuadCorners corners;              // the frame through the image matrix's xx, xy, yx, yy
};

// The parts for a key, worked out again only when the key differs, bit for bit, from the last.
const ImageQuadParts& PartsFor(const ImageQuadKey& key) {
    static ImageQuadParts parts;
    static bool made = false;
    if (made && std::memcmp(&parts.key, &key, sizeof key) == 0) return parts;
    AffineMatrix current = {key.xx, key.xy, key.yx, key.yy, 0.0f, 0.0f};
    AffineMatrix moved = Linear(current, 1, 0, 0, 1);
    Turn turn = TurnOf(key.degrees);
    AffineMatrix turned = Linear(moved, turn.c, -turn.s, turn.s, turn.c);
    AffineMatrix scaled = Linear(turned, key.scaleX, 0, 0, key.scaleY);
    parts = {key, ShiftOf(moved, 0, 0), ShiftOf(turned, 0, 0),
             ShiftOf(scaled, -key.handleX, -key.handleY),
             QuadCorners(Linear(scaled, 1, 0, 0, 1), key.width, key.height)};
    made = true;
    return parts;
}

}  // namespace

int bb_graphics_DrawImage(c_Image* image, float x, float y, int frame) {
    c_Frame* f = FrameToDraw(image, frame);
    if (!f) return 0;
    if (gxtkGraphics* device = ValidatedRenderDevice()) {
        float left = x - image->m_handleX;
        float top = y - image->m_handleY;
        if (image->m_flags & c_Image::m_WholeSurface) {
            device->DrawSurface(image->m_surface, left, top);
        } else {
            device->DrawSurface2(image->m_surface, left, top, f->m_x, f->m_y, image->m_width,
                                 image->m_height);
        }
    }
    return 0;
}

ImageRun::ImageRun(c_Image* image, float rotation, float scaleX, float scaleY) : image(image) {
    if (!image) return;
    surface = image->m_surface;
    whole = image->m_flags & c_Image::m_WholeSurface;
    width = whole ? surface->Width() : image->m_width;
    height = whole ? surface->Height() : image->m_height;
    matrix = CurrentMatrix();
    const ImageQuadParts& parts =
        PartsFor({matrix.xx, matrix.xy, matrix.yx, matrix.yy, rotation, scaleX, scaleY,
                  image->m_handleX, image->m_handleY, width, height});
    turned = parts.turned;
    scaled = parts.scaled;
    unhandled = parts.unhandled;
    corners = parts.corners;
}

int bb_graphics_DrawImage2(c_Image* image, float x, float y, float rotation, float scaleX,
                           float scaleY, int frame) {
    if (!FrameToDraw(image, frame)) return 0;
    ImageRun(image, rotation, scaleX, scaleY).Draw(x, y, frame);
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
