// The loading-screen logo (drawn whole and as 32 x 32 tiles that fall into place), the game's
// title logo, and the title art: four 1024 x 1024 pieces that slide in over one another.
#include <cmath>
#include <vector>

#include "tools/datagen/art.h"
#include "tools/datagen/paint.h"
#include "tools/datagen/rng.h"
#include "tools/datagen/sprites.h"
#include "tools/datagen/text.h"

namespace datagen {
namespace {

// Neon lettering: a dark filling inside a glowing tube along the letters' outline.
void neon_text(Image& image, const Field& text, Rgb tube, Rgb inner, float width) {
    // The dark fill goes down first so that the glowing tube is drawn over its edge.
    const Box box = whole(image);
    fill(image, box, text, inner, 0.85f);
    glow(image, box, stroke(text, width), tube, {.halo = 0.7f, .reach = width * 2.5f, .hot = 0.5f});
}

Image loading_logo() {
    Image image(1024, 1024);
    const float c = 512.0f;
    auto badge = rounded_box(c, c, 470, 470, 90);
    fill(image, whole(image), badge, kCaveDark, 0.95f);
    glow(image, whole(image), stroke(rounded_box(c, c, 455, 455, 80), 5.0f), kViolet,
         {.halo = 0.5f, .reach = 10.0f});
    // Rings around a diamond, the studio's mark.
    const float ey = 400.0f;
    // Three 95-degree arcs start at 15, 135 and 255 degrees, leaving 25-degree gaps between them.
    for (int k = 0; k < 3; ++k) {
        const float a = 120.0f * k + 15.0f;
        glow(image, around(c, ey, 330), stroke(arc(c, ey, 300.0f, a, a + 95.0f), 9.0f), kCyan,
             {.halo = 0.6f, .reach = 14.0f});
    }
    glow(image, around(c, ey, 330), stroke(circle(c, ey, 262.0f), 3.0f), kMagenta,
         {.halo = 0.35f, .reach = 8.0f, .core = 0.7f});
    // Each vertex lies 200 px from the ring centre, inside the magenta circle of radius 262.
    auto diamond = polygon({{c, ey - 200}, {c + 200, ey}, {c, ey + 200}, {c - 200, ey}});
    fill(image, around(c, ey, 210), diamond, {0.08f, 0.05f, 0.16f});
    glow(image, around(c, ey, 240), stroke(diamond, 8.0f), kMagenta, {.halo = 0.6f, .reach = 14.0f});
    const Font bold("DejaVuSans-Bold.ttf");
    Field z = bold.glyph('Z', bold.scale_for_pixels(300.0f), 0, 0, 60);
    z.centre_on(c, ey);
    glow(image, around(c, ey, 240), z, kCyan, {.halo = 0.7f, .reach = 12.0f, .hot = 0.6f});
    Field word = bold.line("ZARNOFLICKER", bold.scale_for_pixels(96.0f), 0, 0, 6.0f, 40);
    // The word is centred well below the mark, at y 790.
    word.centre_on(c, 790.0f);
    neon_text(image, word, kAmber, {0.12f, 0.08f, 0.04f}, 3.0f);
    return image;
}

Image title_logo() {
    Image image(1024, 512);
    const Font bold("DejaVuSans-Bold.ttf");
    // As large as fits the width with room for the glow.
    const float fit = 880.0f / bold.line_width("Zarnoflicker", bold.scale_for_pixels(100.0f), 2.0f);
    Field word = bold.line("Zarnoflicker", bold.scale_for_pixels(100.0f * fit), 0, 0, 2.0f, 64);
    word.centre_on(512.0f, 230.0f);
    // A broad soft shadow keeps the title readable over the busy art behind it.
    soft_fill(
        image, whole(image), [&](float x, float y) { return word(x, y) - 14.0f; }, kBlack, 0.7f, 30.0f);
    neon_text(image, word, kMagenta, {0.16f, 0.04f, 0.2f}, 6.0f);
    // Adding 3 shrinks the letters by 3 px, so this highlight stays inside the tube.
    glow(image, whole(image), [&](float x, float y) { return word(x, y) + 3.0f; }, kWhite,
         {.halo = 0.0f, .reach = 1.0f, .hot = 0.2f, .core = 0.12f});
    // An underline that flares out at both ends.
    glow(image, whole(image), stroke(segment({150, 400}, {874, 400}), 4.0f), kCyan,
         {.halo = 0.7f, .reach = 12.0f});
    // Star flares sit at the underline's two ends, x 150 and 874.
    for (float x : {150.0f, 874.0f}) {
        glow(image, around(x, 400, 60), polygon(star_points(x, 400, 36.0f, 8.0f, 4)), kWhite,
             {.halo = 0.7f, .reach = 8.0f, .hot = 1.0f});
    }
    return image;
}

// A jagged spike of rock hanging from y0 (down = 1) or standing on it (down = -1).
std::vector<Pt> spike(float x, float y0, float width, float length, int down, Rng& rng) {
    // The base starts 40 px behind y0 so that the spike's root overlaps the edge it grows from.
    // The outline runs down the left side, reaches the tip and climbs the right side, for 13
    // points in all.
    std::vector<Pt> points = {{x - width * 0.5f, y0 - down * 40.0f}};
    const int steps = 6;
    for (int i = 1; i < steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        // t = i / 6. At i = 3 the left edge is halfway along and width / 4 left of x, before the
        // jitter of up to 6 px.
        points.push_back({x - width * 0.5f * (1 - t) + rng.range(-6, 6), y0 + down * length * t});
    }
    points.push_back({x + rng.range(-4, 4), y0 + down * length});
    for (int i = steps - 1; i >= 1; --i) {
        const float t = static_cast<float>(i) / steps;
        points.push_back({x + width * 0.5f * (1 - t) + rng.range(-6, 6), y0 + down * length * t});
    }
    points.push_back({x + width * 0.5f, y0 - down * 40.0f});
    return points;
}

void crystal(Image& image, float x, float y, float size, Rgb colour) {
    // Kite shape: the top point is 1.6 size above y, which is longer than the 0.9 size point
    // below.
    glow(image, around(x, y, size * 3),
         polygon({{x, y - size * 1.6f}, {x + size * 0.6f, y}, {x, y + size * 0.9f}, {x - size * 0.6f, y}}),
         colour, {.halo = 0.7f, .reach = size * 0.8f, .hot = 0.4f});
}

// The cave behind everything: dark rock, hanging spikes tipped with crystals, drifting motes.
void cave_backdrop(Image& image, int ox, int oy) {
    for (int y = 0; y < 1024; ++y) {
        // t runs from 0 on the top row to 1 on row 1023, blending dark to violet down the frame.
        const float t = y / 1023.0f;
        const Rgb c = mix(kCaveDark, {0.09f, 0.05f, 0.14f}, t);
        for (int x = 0; x < 1024; ++x) image.over(ox + x, oy + y, c, 1.0f);
    }
    // A faint glow deep in the cave.
    soft_fill(image, Box{ox, oy, ox + 1024, oy + 1024}, ellipse(ox + 512.0f, oy + 560.0f, 420.0f, 300.0f),
              {0.25f, 0.12f, 0.4f}, 0.35f, 400.0f);
    Rng rng(68);
    // Rock walls closing in from both sides, with crystals growing out of them.
    for (int side = 0; side < 2; ++side) {
        std::vector<Pt> wall;
        // The wall's outer edge starts 10 px outside the frame, and dir points inward.
        const float edge = side == 0 ? static_cast<float>(ox) - 10.0f : ox + 1034.0f;
        const float dir = side == 0 ? 1.0f : -1.0f;
        wall.push_back({edge, static_cast<float>(oy)});
        // 17 points spaced 64 px from top to bottom. The inward depth is 60 to 150 plus a sine of
        // ±60, so at most 210 px from the edge.
        for (int i = 0; i <= 16; ++i) {
            const float y = oy + i * 64.0f;
            wall.push_back({edge + dir * (rng.range(60, 150) + 60.0f * std::sin(i * 0.7f + side)), y});
        }
        wall.push_back({edge, oy + 1024.0f});
        auto shape = polygon(wall);
        // Both boxes are 300 px wide, which covers the deepest reach of 200 px inside the frame.
        const Box box =
            side == 0 ? Box{ox, oy, ox + 300, oy + 1024} : Box{ox + 724, oy, ox + 1024, oy + 1024};
        fill(image, box, shape, kCaveRock);
        glow(image, box, stroke(shape, 1.2f), kViolet,
             {.halo = 0.25f, .reach = 5.0f, .hot = 0.0f, .core = 0.45f});
        for (int c = 0; c < 5; ++c) {
            // Index 2 plus floor(unit * 14) gives 2 to 15 for unit in [0, 1). That picks a jagged
            // wall point, never the two corner points at 0 and 18.
            const size_t at = 2 + static_cast<size_t>(rng.unit() * 14);
            const Pt p = wall[at];
            // The crystal is moved 4 px back toward the wall so it appears rooted in the rock.
            crystal(image, p.x - dir * 4.0f, p.y, rng.range(10, 18), c % 2 ? kMagenta : kCyan);
        }
    }
    // The back layer (layer 0) is darker, violet-rimmed and 1.2 times longer. The front layer is
    // kCaveRock with a cyan rim, 0.9 times the length, shifted 55 px right, and tipped with
    // crystals.
    for (int layer = 0; layer < 2; ++layer) {
        const Rgb rock = layer == 0 ? Rgb{0.07f, 0.06f, 0.12f} : kCaveRock;
        const Rgb rim = layer == 0 ? kViolet : kCyan;
        for (int i = 0; i < 9; ++i) {
            const float x = ox + 60.0f + i * 115.0f + rng.range(-30, 30) + layer * 55.0f;
            const float length = rng.range(150, 330) * (layer == 0 ? 1.2f : 0.9f);
            const float width = rng.range(70, 130);
            auto shape = polygon(spike(x, static_cast<float>(oy), width, length, 1, rng));
            const Box box{static_cast<int>(x - width), oy, static_cast<int>(x + width),
                          static_cast<int>(oy + length + 20)};
            fill(image, box, shape, rock);
            glow(image, box, stroke(shape, 1.0f), rim,
                 {.halo = 0.2f, .reach = 4.0f, .hot = 0.0f, .core = 0.35f});
            // The crystal sits 6 px above the spike's tip.
            if (layer == 1) crystal(image, x, oy + length - 6.0f, rng.range(8, 14), i % 2 ? kCyan : kMagenta);
        }
    }
    for (int i = 0; i < 70; ++i) {
        const float x = ox + rng.range(20, 1004), y = oy + rng.range(200, 1000);
        // i % 3 is nonzero for two motes in three, so cyan outnumbers violet.
        glow(image, around(x, y, 12), circle(x, y, rng.range(0.8f, 2.2f)), i % 3 ? kCyan : kViolet,
             {.halo = 0.5f, .reach = 3.0f, .hot = 0.7f});
    }
}

// The cave floor with the player charging a bomb in the middle.
void player_piece(Image& image, int ox, int oy) {
    Rng rng(69);
    const float floor_y = oy + 905.0f;
    for (int i = 0; i < 10; ++i) {
        const float x = ox + 30.0f + i * 110.0f + rng.range(-25, 25);
        const float length = rng.range(90, 220);
        const float width = rng.range(80, 140);
        // down = -1 makes these spikes stand up from the floor line.
        auto shape = polygon(spike(x, floor_y, width, length, -1, rng));
        const Box box{static_cast<int>(x - width), static_cast<int>(floor_y - length - 10),
                      static_cast<int>(x + width), oy + 1024};
        fill(image, box, shape, kCaveRock);
        glow(image, box, stroke(shape, 1.0f), kViolet,
             {.halo = 0.25f, .reach = 4.0f, .hot = 0.0f, .core = 0.4f});
    }
    fill(
        image, Box{ox, static_cast<int>(floor_y), ox + 1024, oy + 1024},
        [&](float, float y) { return floor_y - y; }, kCaveRock);
    glow(image, Box{ox, static_cast<int>(floor_y) - 30, ox + 1024, static_cast<int>(floor_y) + 30},
         [&](float, float y) { return std::fabs(y - floor_y) - 1.5f; }, kMagenta,
         {.halo = 0.3f, .reach = 8.0f, .core = 0.6f});
    const float px = ox + 650.0f, py = oy + 660.0f;
    const Rgb ring_colours[3] = {{1.0f, 1.0f, 0.4f}, {1.0f, 0.7f, 0.4f}, {0.4f, 0.7f, 1.0f}};
    for (int k = 0; k < 3; ++k) {
        const float r = 130.0f + 40.0f * k;
        for (int d = 0; d < 8; ++d) {
            // Each ring is eight 25-degree dashes 45 degrees apart, rotated 15 degrees more per
            // ring. The radii are 130, 170 and 210.
            const float a = 45.0f * d + 15.0f * k;
            glow(image, around(px, py, r + 30), stroke(arc(px, py, r, a, a + 25.0f), 5.0f), ring_colours[k],
                 {.halo = 0.5f, .reach = 8.0f});
        }
    }
    // Drawn last, over the rings. At k = 7 the disc radius is 94.5, inside the smallest ring.
    draw_player(image, px, py, 7.0f);
}

// Crawlers swarming in from the left, one of them a crowned target.
void crawler_piece(Image& image, int ox, int oy) {
    struct Placed {
        float x, y, k;
        int look;
        bool target;
    };
    const Placed crowd[] = {{170, 450, 4.5f, 0, false},
                            {120, 680, 4.0f, 2, false},
                            {360, 790, 3.4f, 1, false},
                            {300, 570, 6.0f, 0, true}};
    // The target is last in the list, so it is drawn over the others.
    for (const Placed& p : crowd) draw_crawler(image, ox + p.x, oy + p.y, p.k, p.look, p.target);
}

// A chain of blasts: overlapping glowing rings and sparks.
void blast_piece(Image& image, int ox, int oy) {
    Rng rng(71);
    const Rgb colours[] = {kMagenta, kAmber, kCyan, kLime};
    for (int i = 0; i < 7; ++i) {
        const float x = ox + rng.range(250, 780), y = oy + rng.range(300, 750), r = rng.range(60, 170);
        // A faint soft disc first, then a bright ring over its edge.
        soft_fill(image, around(x, y, r), circle(x, y, r), colours[i % 4], 0.18f, r * 0.6f);
        glow(image, around(x, y, r + 40), stroke(circle(x, y, r), 3.0f), colours[i % 4],
             {.halo = 0.5f, .reach = 10.0f});
    }
    for (int i = 0; i < 40; ++i) {
        const float x = ox + rng.range(150, 880), y = oy + rng.range(200, 850);
        glow(image, around(x, y, 24), polygon(star_points(x, y, rng.range(8, 16), 2.5f, 4)), kWhite,
             {.halo = 0.6f, .reach = 4.0f, .hot = 1.0f});
    }
}

// Each piece draws into its own cell through the offsets, in cell order 0 to 3.
Image title_art() {
    // Four frames of 1024 x 1024, two to a row.
    Sheet sheet(1024, 1024, 2, 2);
    cave_backdrop(sheet.image(), sheet.cell_x(0), sheet.cell_y(0));
    player_piece(sheet.image(), sheet.cell_x(1), sheet.cell_y(1));
    crawler_piece(sheet.image(), sheet.cell_x(2), sheet.cell_y(2));
    blast_piece(sheet.image(), sheet.cell_x(3), sheet.cell_y(3));
    return sheet.image();
}

}  // namespace

Pictures title_pictures() {
    Pictures out;
    out.push_back({"common/TOVALogo.png", loading_logo()});
    out.push_back({"533/logo.png", title_logo()});
    out.push_back({"533/menu.png", title_art()});
    return out;
}

}  // namespace datagen
