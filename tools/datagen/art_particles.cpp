// Particle sheets (16 cells of 32 x 32 each). The game tints particles with its colour table,
// so they are drawn in white light.
#include <cmath>
#include <functional>

#include "tools/datagen/art.h"
#include "tools/datagen/paint.h"
#include "tools/datagen/rng.h"

namespace datagen {
namespace {

using Shape = std::function<float(float, float)>;

// The outline of shape i of the common set of sixteen, centred on (cx, cy) with radius r.
Shape figure(int i, float cx, float cy, float r) {
    // Indices 0 to 14 have their own shapes; 15 and any other value fall to the default six-point
    // star. Sizes scale with r, so at r = 11 the circle's radius is 9.9.
    switch (i) {
        case 0:
            return circle(cx, cy, r * 0.9f);
        case 1:
            return rounded_box(cx, cy, r * 0.75f, r * 0.75f, r * 0.15f);
        case 2:
            // The triangle's centre sits 0.15 r below cy, which is 1.65 px at r = 11.
            return polygon(regular(cx, cy + r * 0.15f, r, 3));
        case 3:
            return polygon(regular(cx, cy, r, 4));
        case 4:
            return polygon(regular(cx, cy, r * 0.95f, 5));
        case 5:
            return polygon(regular(cx, cy, r * 0.95f, 6, 30.0f));
        case 6:
            return polygon(star_points(cx, cy, r, r * 0.45f, 5));
        case 7:
            return polygon(star_points(cx, cy, r, r * 0.3f, 4));
        case 8:
            // The cross is the union of a wide bar and a tall bar. Their corner rounding is a
            // fixed 2 px that does not scale with r.
            return unite(rounded_box(cx, cy, r * 0.85f, r * 0.28f, 2),
                         rounded_box(cx, cy, r * 0.28f, r * 0.85f, 2));
        case 9:
            return polygon(star_points(cx, cy, r, r * 0.7f, 8, 11.25f));
        case 10:
            // The crescent is a circle with a smaller circle cut out of it, offset up and to the
            // right.
            return cut(circle(cx, cy, r * 0.9f), circle(cx + r * 0.45f, cy - r * 0.3f, r * 0.75f));
        case 11:
            return ellipse(cx, cy, r * 0.95f, r * 0.5f);
        case 12:
            return polygon({{cx, cy - r},
                            {cx + r * 0.55f, cy + r * 0.2f},
                            {cx, cy + r},
                            {cx - r * 0.55f, cy + r * 0.2f}});
        case 13:
            return polygon(regular(cx, cy, r * 0.95f, 8, 22.5f));
        case 14:
            // Arrow-like outline whose fourth point, at 0.4 r left of centre, notches the tail.
            return polygon({{cx - r * 0.9f, cy - r * 0.6f},
                            {cx + r * 0.9f, cy},
                            {cx - r * 0.9f, cy + r * 0.6f},
                            {cx - r * 0.4f, cy}});
        default:
            return polygon(star_points(cx, cy, r, r * 0.55f, 6));
    }
}

// The sixteen figures as solid shapes with a soft glow (falling and bouncing debris) or as
// neon outlines (sparks).
Image figures(bool outlined) {
    Sheet sheet(32, 32, 16, 1);
    for (int i = 0; i < 16; ++i) {
        const float cx = sheet.cell_x(i) + 16.0f, cy = 16.0f;
        const Box box = around(cx, cy, 16);
        // Outlines use a slightly smaller radius (10.5 against 11) so the 1.6-pixel stroke and its
        // glow stay inside the cell.
        if (outlined) {
            glow(sheet.image(), box, stroke(figure(i, cx, cy, 10.5f), 1.6f), kWhite,
                 {.halo = 0.55f, .reach = 2.5f, .hot = 1.0f});
        } else {
            glow(sheet.image(), box, figure(i, cx, cy, 11.0f), kWhite,
                 {.halo = 0.5f, .reach = 2.0f, .hot = 1.0f});
        }
    }
    return sheet.image();
}

// Soft puffs made of overlapping blobs, fading out well inside the cell.
Image smoke() {
    Sheet sheet(32, 32, 16, 1);
    Rng rng(72);
    for (int i = 0; i < 16; ++i) {
        const float cx = sheet.cell_x(i) + 16.0f, cy = 16.0f;
        Image puff(32, 32);
        // Blob count is 4 plus the truncated value of unit() * 4. For unit() = 0.6 that is 4 + 2 =
        // 6 blobs.
        const int blobs = 4 + static_cast<int>(rng.unit() * 4);
        for (int b = 0; b < blobs; ++b) {
            const float a = rng.range(0.0f, 360.0f), d = rng.range(0.0f, 5.0f);
            // Angle a is measured clockwise from straight up. With a = 90 and d = 4 the blob
            // centre is (20, 16).
            const float bx = 16.0f + std::sin(radians(a)) * d, by = 16.0f - std::cos(radians(a)) * d;
            const float r = rng.range(4.0f, 8.0f);
            // Each puff is built in its own 32 x 32 image, using cell-local coordinates around
            // (16, 16), before it is placed on the sheet.
            soft_fill(puff, whole(puff), circle(bx, by, r), scaled(kWhite, rng.range(0.8f, 1.0f)), 0.35f,
                      2.0f * r);
        }
        // cx - 16 is the cell's left edge and cy - 16 is 0, so the puff lands exactly in cell i.
        sheet.image().draw(puff, static_cast<int>(cx) - 16, static_cast<int>(cy) - 16);
    }
    return sheet.image();
}

// Little groups of glowing dots.
Image clusters() {
    Sheet sheet(32, 32, 16, 1);
    Rng rng(73);
    for (int i = 0; i < 16; ++i) {
        const float cx = sheet.cell_x(i) + 16.0f, cy = 16.0f;
        // The dot count cycles 3, 4, 5, 6, 7 across the cells; cell 7 gets 3 + 2 = 5 dots.
        const int dots = 3 + i % 5;
        for (int d = 0; d < dots; ++d) {
            // The dots are evenly spaced around the centre, each pushed up to 40 degrees further
            // along. Four dots start from 0, 90, 180 and 270 degrees.
            const float a = 360.0f * d / dots + rng.range(0.0f, 40.0f), dist = rng.range(3.0f, 9.0f);
            const float x = cx + std::sin(radians(a)) * dist, y = cy - std::cos(radians(a)) * dist;
            glow(sheet.image(), around(x, y, 8), circle(x, y, rng.range(1.5f, 3.2f)), kWhite,
                 {.halo = 0.5f, .reach = 1.5f, .hot = 1.0f});
        }
    }
    return sheet.image();
}

// Stars and sparkles for the drifting star field; frame 0 is a bold five-point star.
Image stars() {
    Sheet sheet(32, 32, 16, 1);
    for (int i = 0; i < 16; ++i) {
        const float cx = sheet.cell_x(i) + 16.0f, cy = 16.0f;
        Image& image = sheet.image();
        const Neon soft{.halo = 0.7f, .reach = 2.5f, .hot = 1.0f};
        // i % 4 picks the kind, so the kinds repeat every four cells. Five-point stars shrink by
        // 0.3 per index: cell 0 has radius 12.5, cell 4 has 11.3, and cell 12 has 8.9.
        switch (i % 4) {
            case 0:
                glow(image, around(cx, cy, 16), polygon(star_points(cx, cy + 1, 12.5f - i * 0.3f, 5.5f, 5)),
                     kWhite, soft);
                break;
            case 1:
                glow(image, around(cx, cy, 16),
                     polygon(star_points(cx, cy, 13.0f - i * 0.3f, 2.5f, 4, i * 6.0f)), kWhite, soft);
                break;
            case 2:
                // i % 3 gives radii 5.5, 3.5, 4.5 and 5.5 for cells 2, 6, 10 and 14.
                glow(image, around(cx, cy, 16), circle(cx, cy, 3.5f + (i % 3)), kWhite,
                     {.halo = 0.8f, .reach = 4.0f, .hot = 1.0f});
                break;
            default:
                glow(image, around(cx, cy, 16),
                     polygon(star_points(cx, cy, 13.0f, 2.0f, 8 - (i / 4) % 2 * 2)), kWhite, soft);
                break;
        }
    }
    return sheet.image();
}

}  // namespace

// Solid and outlined figures come from the same shape set and differ only in the flag.
Pictures particle_pictures() {
    Pictures out;
    out.push_back({"common/part-shapefull.png", figures(false)});
    out.push_back({"common/parts_shape.png", figures(true)});
    out.push_back({"common/parts_smoke.png", smoke()});
    out.push_back({"common/parts_cluster.png", clusters()});
    out.push_back({"common/parts_stars.png", stars()});
    return out;
}

}  // namespace datagen
