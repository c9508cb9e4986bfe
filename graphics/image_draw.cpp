// Drawing images and choosing the font.
#include "graphics/context.h"
#include "graphics/image.h"

namespace {

// The whole surface, or the frame's rectangle of it, with its top-left corner at (x, y).
void DrawFrame(gxtkGraphics* device, c_Image* image, c_Frame* frame, float x, float y) {
    if (image->m_flags & c_Image::m_WholeSurface) {
        device->DrawSurface(image->m_surface, x, y);
    } else {
        device->DrawSurface2(image->m_surface, x, y, frame->m_x, frame->m_y, image->m_width,
                             image->m_height);
    }
}

// The frame to draw: null for a null image or an index outside its frames.
c_Frame* FrameToDraw(c_Image* image, int frame) {
    return image ? image->p_FrameAt(frame) : nullptr;
}

}  // namespace

int bb_graphics_DrawImage(c_Image* image, float x, float y, int frame) {
    c_Frame* f = FrameToDraw(image, frame);
    if (!f) return 0;
    if (gxtkGraphics* device = ValidatedRenderDevice()) {
        DrawFrame(device, image, f, x - image->m_handleX, y - image->m_handleY);
    }
    return 0;
}

// The frame turns and scales about its handle, which lands on (x, y).
int bb_graphics_DrawImage2(c_Image* image, float x, float y, float rotation, float scaleX,
                           float scaleY, int frame) {
    c_Frame* f = FrameToDraw(image, frame);
    if (!f) return 0;
    if (gxtkGraphics* device = RenderDeviceWithImageMatrix(x, y, rotation, scaleX, scaleY,
                                                           image->m_handleX, image->m_handleY)) {
        DrawFrame(device, image, f, 0, 0);
    }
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
