// The game's sprites: 47 cells of 36 x 36, ten to a row. Frame 0 is the player, 2 the player
// while its blasts run, 7..9 the three looks of a crawler, 14..16 those of a target crawler.
#include <cmath>

#include "tools/datagen/art.h"
#include "tools/datagen/paint.h"
#include "tools/datagen/sprites.h"

namespace datagen {

// Everything scales with k, so the same drawing serves both the 36-pixel sprite (k = 1) and the
// title art (k = 7). The layers are a dark disc, a cyan ring, four white studs on the ring, and
// then a faint inner ring.
void draw_player(Image& image, float cx, float cy, float k) {
    fill(image, around(cx, cy, 16 * k), circle(cx, cy, 13.5f * k), kCaveDark, 0.9f);
    glow(image, around(cx, cy, 18 * k), stroke(circle(cx, cy, 12.5f * k), 1.6f * k), kCyan,
         {.halo = 0.7f, .reach = 2.5f * k});
    for (int n = 0; n < 4; ++n) {
        const float a = radians(45.0f + 90.0f * n);
        // For a = 45 degrees the stud sits at (cx + 8.84 k, cy - 8.84 k), because 12.5 times sin
        // 45 is about 8.84.
        const float x = cx + std::sin(a) * 12.5f * k, y = cy - std::cos(a) * 12.5f * k;
        glow(image, around(x, y, 6 * k), circle(x, y, 2.2f * k), kWhite,
             {.halo = 0.6f, .reach = 1.5f * k, .hot = 1.0f});
    }
    glow(image, around(cx, cy, 12 * k), stroke(circle(cx, cy, 8.0f * k), 0.5f * k), kCyan,
         {.halo = 0.15f, .reach = 1.5f * k, .hot = 0.0f, .core = 0.35f});
}

void draw_player_blasting(Image& image, float cx, float cy, float k) {
    for (int n = 0; n < 4; ++n) {
        // Arcs start at 20, 110, 200 and 290 degrees and are each 50 degrees long, leaving
        // 40-degree gaps.
        const float a = 20.0f + 90.0f * n;
        glow(image, around(cx, cy, 18 * k), stroke(arc(cx, cy, 12.5f * k, a, a + 50.0f), 1.6f * k), kMagenta,
             {.halo = 0.7f, .reach = 2.5f * k});
    }
    glow(image, around(cx, cy, 16 * k), circle(cx, cy, 5.5f * k), kAmber,
         {.halo = 0.9f, .reach = 4.0f * k, .hot = 0.8f});
}

void draw_crawler(Image& image, float cx, float cy, float k, int look, bool target) {
    const Rgb colour = target ? kMagenta : kLime;
    const Rgb body = target ? Rgb{0.2f, 0.04f, 0.16f} : Rgb{0.05f, 0.16f, 0.06f};
    // look 1 swings the legs by 2, look 2 by -1.5, and any other look keeps them still.
    const float step = look == 1 ? 2.0f : (look == 2 ? -1.5f : 0.0f);
    const Neon limb{.halo = 0.35f, .reach = 1.5f * k, .hot = 0.2f};
    // Each leg is one bent line, lit once, so its joint does not glow brighter than the rest.
    for (int side = -1; side <= 1; side += 2) {
        for (int leg = -1; leg <= 1; ++leg) {
            // The middle leg swings against the front and back legs, and the right side mirrors
            // the left. For look 1, the left middle leg gets swing = -2 times -1 = 2.
            const float swing = (leg == 0 ? -step : step) * side;
            const Pt hip{cx + side * 8.0f * k, cy + leg * 5.5f * k};
            const Pt knee{cx + side * 13.0f * k, cy + (leg * 7.5f - 1.5f + swing) * k};
            const Pt foot{cx + side * 15.5f * k, cy + (leg * 10.0f + 2.0f + swing) * k};
            glow(image, around(cx, cy, 18 * k),
                 unite(stroke(segment(hip, knee), 0.9f * k), stroke(segment(knee, foot), 0.8f * k)), colour,
                 limb);
        }
    }
    auto shell = ellipse(cx, cy + 1.0f * k, 10.0f * k, 11.0f * k);
    // The shell is filled after the legs so that it covers the hips, which sit 8 k out, inside the
    // shell's 10 k half-width.
    fill(image, around(cx, cy, 14 * k), shell, body);
    glow(image, around(cx, cy, 16 * k), stroke(shell, 1.1f * k), colour,
         {.halo = 0.6f, .reach = 2.0f * k, .hot = 0.3f});
    if (target) {
        // A crown of three spikes marks the crawlers that must be caught.
        for (int n = -1; n <= 1; ++n) {
            const float x = cx + n * 5.0f * k;
            glow(image, around(x, cy - 12 * k, 7 * k),
                 polygon({{x - 2.5f * k, cy - 9.0f * k},
                          {x, cy - (16.0f - std::abs(n) * 2.0f) * k},
                          {x + 2.5f * k, cy - 9.0f * k}}),
                 kAmber, {.halo = 0.6f, .reach = 1.5f * k, .hot = 0.5f});
        }
    }
    // look 1 shifts the pupils right by 1.6 k. look 2 draws shut eyes as flat lines, and continue
    // skips the open-eye drawing.
    const float glance = look == 1 ? 1.6f * k : 0.0f;
    for (int side = -1; side <= 1; side += 2) {
        const float ex = cx + side * 4.3f * k, ey = cy - 1.5f * k;
        if (look == 2) {
            fill(image, around(ex, ey, 5 * k),
                 stroke(segment({ex - 2.8f * k, ey + 0.5f * k}, {ex + 2.8f * k, ey + 0.5f * k}), 0.9f * k),
                 kWhite);
            continue;
        }
        fill(image, around(ex, ey, 5 * k), circle(ex, ey, 3.3f * k), kWhite);
        fill(image, around(ex, ey, 5 * k), circle(ex + glance, ey + 0.4f * k, 1.6f * k), kBlack);
    }
    fill(image, around(cx, cy + 5 * k, 4 * k),
         stroke(arc(cx, cy + 3.0f * k, 3.0f * k, 120.0f, 240.0f), 0.7f * k), scaled(kWhite, 0.8f));
}

Pictures sprite_pictures() {
    constexpr int kCell = 36;
    Sheet sheet(kCell, kCell, 10, 5);
    Image& image = sheet.image();
    // Passes the pixel centre of the frame's cell to draw, so every drawer works in sheet
    // coordinates.
    auto centre = [&](int frame, auto&& draw) {
        draw(sheet.cell_x(frame) + kCell * 0.5f, sheet.cell_y(frame) + kCell * 0.5f);
    };
    centre(0, [&](float x, float y) { draw_player(image, x, y, 1.0f); });
    // Frame 1 repeats the resting player.
    centre(1, [&](float x, float y) { draw_player(image, x, y, 1.0f); });
    centre(2, [&](float x, float y) { draw_player_blasting(image, x, y, 1.0f); });
    for (int look = 0; look < 3; ++look) {
        // Frames 7 to 9 hold the plain crawler's looks and 14 to 16 the target's. The lambdas
        // capture look by reference but run immediately, inside the iteration.
        centre(7 + look, [&](float x, float y) { draw_crawler(image, x, y, 1.0f, look, false); });
        centre(14 + look, [&](float x, float y) { draw_crawler(image, x, y, 1.0f, look, true); });
    }
    Pictures out;
    out.push_back({"533/gfx.png", image});
    return out;
}

}  // namespace datagen
