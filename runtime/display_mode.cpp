// A display mode's size.
#include "runtime/containers.h"

// Sets both sizes and returns this, so (new c_DisplayMode())->m_new(w, h) builds one in a single
// expression.
c_DisplayMode* c_DisplayMode::m_new(int width, int height) {
    m_width = width;
    m_height = height;
    return this;
}

c_DisplayMode* c_DisplayMode::m_new2() { return this; }

int c_DisplayMode::p_Width() { return m_width; }

int c_DisplayMode::p_Height() { return m_height; }
