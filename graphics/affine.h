// The steps every matrix operation of the graphics module is made of. A matrix built from them
// in one go matches, bit for bit, the same operations made one by one.
#pragma once

#include <cmath>

#include "graphics/device.h"

// The two halves of post-multiplying m by (a, b, c, d, e, f): the new xx, xy, yx, yy, and what
// the new dx, dy add to the old.
inline AffineMatrix Linear(const AffineMatrix& m, float a, float b, float c, float d) {
    return {m.xx * a + m.yx * b,
            m.xy * a + m.yy * b,
            m.xx * c + m.yx * d,
            m.xy * c + m.yy * d,
            0.0f,
            0.0f};
}

struct Shift {
    float x, y;
};

inline Shift ShiftOf(const AffineMatrix& m, float e, float f) {
    return {m.xx * e + m.yx * f, m.xy * e + m.yy * f};
}

// m post-multiplied by (a, b, c, d, e, f): the transform given last applies to a point first.
inline AffineMatrix Compose(const AffineMatrix& m, float a, float b, float c, float d, float e,
                            float f) {
    AffineMatrix linear = Linear(m, a, b, c, d);
    Shift shift = ShiftOf(m, e, f);
    linear.dx = shift.x + m.dx;
    linear.dy = shift.y + m.dy;
    return linear;
}

// The cosine and sine of a turn: worked out in double precision and rounded to float.
struct Turn {
    float c, s;
};

// A positive angle turns the x axis towards negative y: counter-clockwise on the y-down screen.
// A turn of zero (of either sign), the common case, needs no trigonometry: its cosine is 1 and
// its sine the zero itself.
inline Turn TurnOf(float degrees) {
    float radians = degrees * 0.017453292f;
    if (radians == 0.0f) return {1.0f, radians};
    return {static_cast<float>(std::cos(static_cast<double>(radians))),
            static_cast<float>(std::sin(static_cast<double>(radians)))};
}
