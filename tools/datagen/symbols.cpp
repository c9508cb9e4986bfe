/*
 * Draws the pictograms and the round button face as neon light. Each symbol is built from shape
 * primitives (strokes of segments and arcs, polygons, ellipses, rounded boxes), joined with unite
 * and lit by glow in the caller's colour. Every size is a fraction of the radius r, so a symbol
 * scales with its button. line_light gives the symbol strokes one shared glow setting whose reach
 * grows with r. arrow draws the four direction symbols from a single direction vector.
 */
#include "tools/datagen/symbols.h"

#include <cmath>

#include "tools/datagen/paint.h"

namespace datagen {
namespace {

// The reach is 0.08 r, so for r = 50 it is 4.
Neon line_light(float r) {
    return {.halo = 0.6f, .reach = r * 0.08f, .hot = 0.5f};
}

// The shaft runs 0.55 r to either side of the centre along dir, so dir is meant to have length 1.
void arrow(Image& image, float cx, float cy, float r, Rgb colour, Pt dir) {
    const float w = r * 0.09f;
    const Pt tail{cx - dir.x * r * 0.55f, cy - dir.y * r * 0.55f};
    const Pt tip{cx + dir.x * r * 0.55f, cy + dir.y * r * 0.55f};
    // side is dir turned by 90 degrees. Each head point steps 0.4 r back from the tip and 0.4 r to
    // one side: for dir {1, 0}, side is {0, 1} and a is (cx + 0.15 r, cy + 0.4 r).
    const Pt side{-dir.y, dir.x};
    const Pt a{tip.x - dir.x * r * 0.4f + side.x * r * 0.4f, tip.y - dir.y * r * 0.4f + side.y * r * 0.4f};
    const Pt b{tip.x - dir.x * r * 0.4f - side.x * r * 0.4f, tip.y - dir.y * r * 0.4f - side.y * r * 0.4f};
    // The three strokes are united into one shape, so a single glow call lights the whole arrow.
    auto shape =
        unite(unite(stroke(segment(tail, tip), w), stroke(segment(a, tip), w)), stroke(segment(b, tip), w));
    glow(image, around(cx, cy, r * 1.2f), shape, colour, line_light(r));
}

}  // namespace

void button_face(Image& image, float cx, float cy, float r, Rgb colour) {
    // The dark disc is filled inside a box 2 pixels wider than r. The ring sits just inside its
    // edge, at 0.94 r, with width 0.045 r.
    fill(image, around(cx, cy, r + 2), circle(cx, cy, r), kCaveDark, 0.9f);
    glow(image, around(cx, cy, r * 1.3f), stroke(circle(cx, cy, r - r * 0.06f), r * 0.045f), colour,
         {.halo = 0.55f, .reach = r * 0.07f, .hot = 0.4f});
}

void draw_symbol(Image& image, Symbol symbol, float cx, float cy, float r, Rgb colour) {
    // Every case draws into this one box, 1.2 r around the centre, which leaves room for the glow;
    // w is the base stroke width the cases scale from.
    const Box box = around(cx, cy, r * 1.2f);
    const float w = r * 0.09f;
    switch (symbol) {
        case Symbol::Pause:
            glow(image, box,
                 unite(rounded_box(cx - r * 0.25f, cy, r * 0.11f, r * 0.45f, r * 0.05f),
                       rounded_box(cx + r * 0.25f, cy, r * 0.11f, r * 0.45f, r * 0.05f)),
                 colour, line_light(r));
            break;
        case Symbol::Cross:
            glow(image, box,
                 unite(stroke(segment({cx - r * 0.4f, cy - r * 0.4f}, {cx + r * 0.4f, cy + r * 0.4f}),
                              w * 1.3f),
                       stroke(segment({cx + r * 0.4f, cy - r * 0.4f}, {cx - r * 0.4f, cy + r * 0.4f}),
                              w * 1.3f)),
                 colour, line_light(r));
            break;
        case Symbol::Restart: {
            // The arc leaves a gap between 320 and 40 degrees. end is the point at 40 degrees on
            // the same circle, found with sin for x and minus cos for y, and the triangular
            // arrowhead is drawn there.
            glow(image, box, stroke(arc(cx, cy, r * 0.45f, 40.0f, 320.0f), w), colour, line_light(r));
            const Pt end{cx + std::sin(radians(40.0f)) * r * 0.45f,
                         cy - std::cos(radians(40.0f)) * r * 0.45f};
            glow(image, box,
                 polygon({{end.x - r * 0.28f, end.y - r * 0.2f},
                          {end.x + r * 0.12f, end.y - r * 0.3f},
                          {end.x, end.y + r * 0.12f}}),
                 colour, line_light(r));
            break;
        }
        case Symbol::Play:
            glow(image, box,
                 polygon(
                     {{cx - r * 0.3f, cy - r * 0.45f}, {cx + r * 0.5f, cy}, {cx - r * 0.3f, cy + r * 0.45f}}),
                 colour, line_light(r));
            break;
        case Symbol::Speaker:
            // The speaker is one six-point polygon: a box on the left that widens into a cone
            // reaching cx.
            glow(image, box,
                 polygon({{cx - r * 0.55f, cy - r * 0.18f},
                          {cx - r * 0.3f, cy - r * 0.18f},
                          {cx, cy - r * 0.45f},
                          {cx, cy + r * 0.45f},
                          {cx - r * 0.3f, cy + r * 0.18f},
                          {cx - r * 0.55f, cy + r * 0.18f}}),
                 colour, line_light(r));
            // Two sound-wave arcs, of radius 0.44 r and 0.66 r, each spanning 50 to 130 degrees.
            for (int k = 1; k <= 2; ++k) {
                glow(image, box, stroke(arc(cx, cy, r * (0.22f + 0.22f * k), 50.0f, 130.0f), w * 0.8f),
                     colour, line_light(r));
            }
            break;
        case Symbol::Note:
            // Two note heads. The stems rise at x offsets of -0.1 r and 0.52 r, by the heads'
            // right edges. The beam polygon joins the stem tops and is widened by the stem width
            // so it covers the stroke ends.
            glow(image, box,
                 unite(ellipse(cx - r * 0.28f, cy + r * 0.38f, r * 0.2f, r * 0.15f),
                       ellipse(cx + r * 0.34f, cy + r * 0.28f, r * 0.2f, r * 0.15f)),
                 colour, line_light(r));
            glow(image, box,
                 unite(stroke(segment({cx - r * 0.1f, cy + r * 0.38f}, {cx - r * 0.1f, cy - r * 0.45f}),
                              w * 0.7f),
                       stroke(segment({cx + r * 0.52f, cy + r * 0.28f}, {cx + r * 0.52f, cy - r * 0.55f}),
                              w * 0.7f)),
                 colour, line_light(r));
            glow(image, box,
                 polygon({{cx - r * 0.1f - w * 0.7f, cy - r * 0.45f},
                          {cx + r * 0.52f + w * 0.7f, cy - r * 0.55f},
                          {cx + r * 0.52f + w * 0.7f, cy - r * 0.35f},
                          {cx - r * 0.1f - w * 0.7f, cy - r * 0.25f}}),
                 colour, line_light(r));
            break;
        case Symbol::Back:
            arrow(image, cx, cy, r, colour, {-1, 0});
            break;
        case Symbol::Forward:
            arrow(image, cx, cy, r, colour, {1, 0});
            break;
        case Symbol::Up:
            arrow(image, cx, cy, r, colour, {0, -1});
            break;
        case Symbol::Down:
            arrow(image, cx, cy, r, colour, {0, 1});
            break;
        case Symbol::Plus:
            glow(image, box,
                 unite(stroke(segment({cx - r * 0.45f, cy}, {cx + r * 0.45f, cy}), w * 1.2f),
                       stroke(segment({cx, cy - r * 0.45f}, {cx, cy + r * 0.45f}), w * 1.2f)),
                 colour, line_light(r));
            break;
        case Symbol::Minus:
            glow(image, box, stroke(segment({cx - r * 0.45f, cy}, {cx + r * 0.45f, cy}), w * 1.2f), colour,
                 line_light(r));
            break;
        case Symbol::Check:
            glow(image, box,
                 unite(stroke(segment({cx - r * 0.45f, cy}, {cx - r * 0.12f, cy + r * 0.35f}), w * 1.2f),
                       stroke(segment({cx - r * 0.12f, cy + r * 0.35f}, {cx + r * 0.5f, cy - r * 0.4f}),
                              w * 1.2f)),
                 colour, line_light(r));
            break;
        case Symbol::Star:
            glow(image, box, polygon(star_points(cx, cy + r * 0.05f, r * 0.6f, r * 0.26f, 5)), colour,
                 line_light(r));
            break;
        case Symbol::Expand:
            // Visits the four corners, with sx and sy each -1 or 1. Each corner gets two 0.3 r
            // strokes pointing back toward the centre, forming an L.
            for (int sx = -1; sx <= 1; sx += 2) {
                for (int sy = -1; sy <= 1; sy += 2) {
                    const Pt corner{cx + sx * r * 0.5f, cy + sy * r * 0.5f};
                    glow(image, box,
                         unite(stroke(segment(corner, {corner.x - sx * r * 0.3f, corner.y}), w),
                               stroke(segment(corner, {corner.x, corner.y - sy * r * 0.3f}), w)),
                         colour, line_light(r));
                }
            }
            glow(image, box, stroke(rounded_box(cx, cy, r * 0.2f, r * 0.14f, r * 0.03f), w * 0.6f), colour,
                 line_light(r));
            break;
        case Symbol::Gauge: {
            // The dial arc spans -120 to 120 degrees around a centre 0.15 r below cy.
            glow(image, box, stroke(arc(cx, cy + r * 0.15f, r * 0.55f, -120.0f, 120.0f), w), colour,
                 line_light(r));
            // Five ticks, at -120, -60, 0, 60 and 120 degrees, run between radius 0.38 r and 0.48
            // r, inside the 0.55 r arc.
            for (int k = 0; k <= 4; ++k) {
                const float a = radians(-120.0f + 60.0f * k);
                const Pt in{cx + std::sin(a) * r * 0.38f, cy + r * 0.15f - std::cos(a) * r * 0.38f};
                const Pt out{cx + std::sin(a) * r * 0.48f, cy + r * 0.15f - std::cos(a) * r * 0.48f};
                glow(image, box, stroke(segment(in, out), w * 0.5f), colour, line_light(r));
            }
            // The needle points to 40 degrees. It and the hub are drawn in kWhite whatever colour
            // is passed.
            const float a = radians(40.0f);
            glow(image, box,
                 stroke(segment({cx, cy + r * 0.15f},
                                {cx + std::sin(a) * r * 0.42f, cy + r * 0.15f - std::cos(a) * r * 0.42f}),
                        w * 0.8f),
                 kWhite, line_light(r));
            glow(image, box, circle(cx, cy + r * 0.15f, w * 1.3f), kWhite, line_light(r));
            break;
        }
    }
}

}  // namespace datagen
