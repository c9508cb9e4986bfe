// The graphics module's defaults and collector roots, which start-up sets and queues.
#include "graphics/graphics.h"

void bb_graphics_Defaults() {
    bb_graphics_context = (new c_GraphicsContext())->m_new();
    bb_graphics_device = nullptr;
    bb_graphics_renderDevice = nullptr;
    c_Image::m_DefaultFlags = 0;
}

void bb_graphics_Roots() {
    gc_mark_q(bb_graphics_device);
    gc_mark_q(bb_graphics_context);
    gc_mark_q(bb_graphics_renderDevice);
}
