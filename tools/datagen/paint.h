// Shapes as signed distance functions (negative inside, in pixels) and the two ways of
// painting them: solid paint and neon light with a halo.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "tools/datagen/image.h"

namespace datagen {

struct Pt {
    float x, y;
};

// The pixels a shape may touch.
struct Box {
    int x0, y0, x1, y1;
};

inline Box around(float cx, float cy, float reach) {
    return {static_cast<int>(std::floor(cx - reach)), static_cast<int>(std::floor(cy - reach)),
            static_cast<int>(std::ceil(cx + reach)) + 1, static_cast<int>(std::ceil(cy + reach)) + 1};
}

inline Box whole(const Image& image) {
    return {0, 0, image.width(), image.height()};
}

inline float radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

inline auto circle(float cx, float cy, float r) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

inline auto ellipse(float cx, float cy, float rx, float ry) {
    // Scaled circle: exact on the axes, close enough elsewhere for soft edges.
    const float k = std::min(rx, ry);
    return [=](float x, float y) { return (std::hypot((x - cx) / rx, (y - cy) / ry) - 1.0f) * k; };
}

inline auto segment(Pt a, Pt b) {
    return [=](float x, float y) {
        const float px = x - a.x, py = y - a.y, bx = b.x - a.x, by = b.y - a.y;
        const float len2 = bx * bx + by * by;
        const float t = len2 > 0.0f ? std::clamp((px * bx + py * by) / len2, 0.0f, 1.0f) : 0.0f;
        return std::hypot(px - bx * t, py - by * t);
    };
}

inline auto rounded_box(float cx, float cy, float half_w, float half_h, float radius) {
    return [=](float x, float y) {
        const float qx = std::fabs(x - cx) - half_w + radius;
        const float qy = std::fabs(y - cy) - half_h + radius;
        return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

// Unsigned distance to the arc of the circle (cx, cy, r) from angle a0 to a1 (degrees,
// clockwise from straight up, a0 < a1).
inline auto arc(float cx, float cy, float r, float a0, float a1) {
    const float from = radians(a0), to = radians(a1);
    return [=](float x, float y) {
        float angle = std::atan2(x - cx, cy - y);
        const float mid = (from + to) * 0.5f;
        const float two_pi = 2.0f * std::numbers::pi_v<float>;
        while (angle < mid - std::numbers::pi_v<float>) angle += two_pi;
        while (angle > mid + std::numbers::pi_v<float>) angle -= two_pi;
        const float t = std::clamp(angle, from, to);
        return std::hypot(x - (cx + std::sin(t) * r), y - (cy - std::cos(t) * r));
    };
}

inline auto polygon(std::vector<Pt> points) {
    return [points = std::move(points)](float x, float y) {
        float best = 1e9f;
        bool inside = false;
        const size_t n = points.size();
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const Pt a = points[j], b = points[i];
            const float ex = b.x - a.x, ey = b.y - a.y, wx = x - a.x, wy = y - a.y;
            const float len2 = ex * ex + ey * ey;
            const float t = len2 > 0.0f ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
            best = std::min(best, std::hypot(wx - ex * t, wy - ey * t));
            if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * ex / ey) inside = !inside;
        }
        return inside ? -best : best;
    };
}

// Corners of a regular figure: n points at radius r, turned by `turn` degrees.
inline std::vector<Pt> regular(float cx, float cy, float r, int n, float turn = 0.0f) {
    std::vector<Pt> out;
    for (int i = 0; i < n; ++i) {
        const float a = radians(turn + 360.0f * i / n);
        out.push_back({cx + std::sin(a) * r, cy - std::cos(a) * r});
    }
    return out;
}

// Points of a star: n tips at radius outer, valleys at radius inner.
inline std::vector<Pt> star_points(float cx, float cy, float outer, float inner, int n, float turn = 0.0f) {
    std::vector<Pt> out;
    for (int i = 0; i < 2 * n; ++i) {
        const float a = radians(turn + 180.0f * i / n);
        const float r = i % 2 == 0 ? outer : inner;
        out.push_back({cx + std::sin(a) * r, cy - std::cos(a) * r});
    }
    return out;
}

// A line of the given half width along a shape's outline (or along a curve's distance).
template <class Sdf>
auto stroke(Sdf sdf, float half_width) {
    return [=](float x, float y) { return std::fabs(sdf(x, y)) - half_width; };
}

template <class A, class B>
auto unite(A a, B b) {
    return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

template <class A, class B>
auto cut(A a, B b) {
    return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

// Solid paint with a one-pixel soft edge.
template <class Sdf>
void fill(Image& image, Box box, Sdf sdf, Rgb colour, float alpha = 1.0f) {
    for (int y = std::max(box.y0, 0); y < std::min(box.y1, image.height()); ++y) {
        for (int x = std::max(box.x0, 0); x < std::min(box.x1, image.width()); ++x) {
            const float cover = std::clamp(0.5f - sdf(x + 0.5f, y + 0.5f), 0.0f, 1.0f);
            if (cover > 0.0f) image.over(x, y, colour, cover * alpha);
        }
    }
}

// Paint whose opacity falls off smoothly from the inside over `soft` pixels.
template <class Sdf>
void soft_fill(Image& image, Box box, Sdf sdf, Rgb colour, float alpha, float soft) {
    for (int y = std::max(box.y0, 0); y < std::min(box.y1, image.height()); ++y) {
        for (int x = std::max(box.x0, 0); x < std::min(box.x1, image.width()); ++x) {
            const float t = std::clamp(0.5f - sdf(x + 0.5f, y + 0.5f) / soft, 0.0f, 1.0f);
            if (t > 0.0f) image.over(x, y, colour, t * t * (3.0f - 2.0f * t) * alpha);
        }
    }
}

struct Neon {
    float halo = 0.6f;   // brightness of the halo at the shape's edge
    float reach = 6.0f;  // pixels over which the halo fades to a third
    float hot = 0.55f;   // how far the core turns white
    float core = 1.0f;   // brightness of the core
};

// Neon light: a bright core whitening toward its middle and a halo around it, added on top.
// The box bounds the shape; the halo reaches beyond it and fades to nothing within six times
// its reach, so no edge shows where the painting stops.
template <class Sdf>
void glow(Image& image, Box box, Sdf sdf, Rgb colour, Neon neon = {}) {
    const int margin = static_cast<int>(std::ceil(6.0f * neon.reach));
    const float floor = std::exp(-6.0f);
    for (int y = std::max(box.y0 - margin, 0); y < std::min(box.y1 + margin, image.height()); ++y) {
        for (int x = std::max(box.x0 - margin, 0); x < std::min(box.x1 + margin, image.width()); ++x) {
            const float d = sdf(x + 0.5f, y + 0.5f);
            const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
            const float fade =
                d > 0.0f ? std::max(0.0f, (std::exp(-d / neon.reach) - floor) / (1.0f - floor)) : 1.0f;
            const float light = cover * neon.core + (1.0f - cover) * neon.halo * fade;
            if (light <= 0.0f) continue;
            const float inner = std::clamp(-d / 3.0f, 0.0f, 1.0f);
            image.add(x, y, mix(colour, kWhite, neon.hot * cover * (0.4f + 0.6f * inner)), light);
        }
    }
}

}  // namespace datagen
