// Interface sheets: generic buttons, the icon sheet (pause, end game, resume, cursor ring, pip,
// credits logos, back, the three gear layers, badge), the ring sheet, the option icons with
// their backdrop tile, and the score board panel.
#include <array>
#include <cmath>

#include "tools/datagen/art.h"
#include "tools/datagen/paint.h"
#include "tools/datagen/symbols.h"
#include "tools/datagen/text.h"

namespace datagen {
namespace {

// Sixteen generic buttons on a 4 x 4 sheet of 64-pixel cells. Each face has radius 28 and its
// symbol size 26, centred 32 pixels into its cell.
Image buttons() {
    Sheet sheet(64, 64, 4, 4);
    const std::array<Symbol, 16> symbols = {Symbol::Play,    Symbol::Pause,   Symbol::Cross,   Symbol::Check,
                                            Symbol::Back,    Symbol::Forward, Symbol::Up,      Symbol::Down,
                                            Symbol::Plus,    Symbol::Minus,   Symbol::Restart, Symbol::Star,
                                            Symbol::Speaker, Symbol::Note,    Symbol::Expand,  Symbol::Gauge};
    // Colours repeat every four frames: frame 5 gets colours[1], kLime, just as frame 1 does.
    const std::array<Rgb, 4> colours = {kCyan, kLime, kAmber, kMagenta};
    for (int i = 0; i < 16; ++i) {
        const float cx = sheet.cell_x(i) + 32.0f, cy = sheet.cell_y(i) + 32.0f;
        button_face(sheet.image(), cx, cy, 28.0f, colours[i % 4]);
        draw_symbol(sheet.image(), symbols[i], cx, cy, 26.0f, kWhite);
    }
    return sheet.image();
}

// A gear outline: `teeth` teeth between radii inner and outer, with a hole.
auto gear(float cx, float cy, float inner, float outer, int teeth, float hole) {
    // Each tooth adds four corners in steps of 360/teeth degrees. It rises from the inner to the
    // outer radius by 15% of the step, holds the outer radius to 45%, and falls back by 60%. The
    // inner radius then spans the gap to the next tooth. With 12 teeth the step is 30°, so the
    // first tooth's corners sit at 0°, 4.5°, 13.5° and 18°.
    std::vector<Pt> points;
    for (int t = 0; t < teeth; ++t) {
        const float base = 360.0f * t / teeth;
        const float step = 360.0f / teeth;
        for (auto [a, r] : std::array<std::pair<float, float>, 4>{{{base, inner},
                                                                   {base + step * 0.15f, outer},
                                                                   {base + step * 0.45f, outer},
                                                                   {base + step * 0.6f, inner}}}) {
            // sin gives x and minus cos gives y, so 0° lies at the smallest y and 90° at the
            // largest x.
            points.push_back({cx + std::sin(radians(a)) * r, cy - std::cos(radians(a)) * r});
        }
    }
    return cut(polygon(std::move(points)), circle(cx, cy, hole));
}

// The two logos are wide and low: the credits draw them between two lines of text that stand
// 48 pixels above and below their centres, so their light keeps within 34 pixels up and down.
void studio_logo(Image& image, const Font& bold, float cx, float cy) {
    // The diamond is 116 wide and 54 high. Its dark fill goes under a magenta outline and a cyan
    // Z.
    auto diamond = polygon({{cx - 58, cy}, {cx, cy - 27}, {cx + 58, cy}, {cx, cy + 27}});
    fill(image, around(cx, cy, 62), diamond, kCaveDark, 0.9f);
    glow(image, around(cx, cy, 62), stroke(diamond, 2.5f), kMagenta, {.halo = 0.6f, .reach = 4.0f});
    Field z = bold.glyph('Z', bold.scale_for_pixels(40.0f), 0, 0, 30);
    z.centre_on(cx, cy);
    glow(image, around(cx, cy, 40), z, kCyan, {.halo = 0.7f, .reach = 3.0f, .hot = 0.6f});
}

void toolchain_logo(Image& image, const Font& bold, float cx, float cy) {
    // A long hexagon with pointed ends. The slanted edges run sideways by 0.8 of the half height,
    // so for 58 x 27 the flat top spans 36.4 either side of the centre.
    auto hexagon = [&](float half_w, float half_h) {
        const float slant = half_h * 0.8f;
        return polygon({{cx - half_w, cy},
                        {cx - half_w + slant, cy - half_h},
                        {cx + half_w - slant, cy - half_h},
                        {cx + half_w, cy},
                        {cx + half_w - slant, cy + half_h},
                        {cx - half_w + slant, cy + half_h}});
    };
    fill(image, around(cx, cy, 62), hexagon(58.0f, 27.0f), kCaveDark, 0.9f);
    // The outline uses a hexagon 2 pixels smaller than the fill, keeping the 2.5-wide stroke over
    // the dark shape.
    glow(image, around(cx, cy, 62), stroke(hexagon(56.0f, 25.0f), 2.5f), kLime, {.halo = 0.6f, .reach = 4.0f});
    Field text = bold.line("C++", bold.scale_for_pixels(36.0f), 0, 0, -2.0f, 24);
    text.centre_on(cx, cy);
    glow(image, around(cx, cy, 50), text, kWhite, {.halo = 0.6f, .reach = 3.0f, .hot = 0.6f});
}

Image icons() {
    // The sheet has 4 x 4 cells of 128 pixels. `at` passes each drawing the centre of its frame's
    // cell, 64 pixels in.
    Sheet sheet(128, 128, 4, 4);
    Image& image = sheet.image();
    const Font bold("DejaVuSans-Bold.ttf");
    auto at = [&](int frame, auto&& draw) { draw(sheet.cell_x(frame) + 64.0f, sheet.cell_y(frame) + 64.0f); };
    auto button = [&](int frame, Symbol symbol, Rgb colour) {
        at(frame, [&](float x, float y) {
            button_face(image, x, y, 56.0f, colour);
            draw_symbol(image, symbol, x, y, 52.0f, kWhite);
        });
    };
    button(0, Symbol::Pause, kCyan);
    button(1, Symbol::Cross, kRed);
    button(2, Symbol::Restart, kAmber);
    button(3, Symbol::Play, kLime);
    button(4, Symbol::Speaker, kViolet);
    button(5, Symbol::Note, kViolet);
    // The cursor ring goes around a button drawn at three quarters of this size.
    at(6, [&](float x, float y) {
        glow(image, around(x, y, 64), stroke(circle(x, y, 54.0f), 2.5f), kWhite,
             {.halo = 0.7f, .reach = 4.0f});
        // Four short arcs sit outside the ring, each 24° long and centred on 45°, 135°, 225° and
        // 315°. The first runs from 33° to 57° at radius 59, five pixels beyond the ring at 54.
        for (int k = 0; k < 4; ++k) {
            const float a = 45.0f + 90.0f * k;
            glow(image, around(x, y, 64), stroke(arc(x, y, 59.0f, a - 12.0f, a + 12.0f), 2.0f), kWhite,
                 {.halo = 0.5f, .reach = 3.0f});
        }
    });
    button(7, Symbol::Star, kAmber);
    // The pip: drawn very small, so a bold golden star filling the cell.
    at(8, [&](float x, float y) {
        glow(image, around(x, y, 64), polygon(star_points(x, y + 4, 58.0f, 26.0f, 5)), kAmber,
             {.halo = 0.6f, .reach = 4.0f, .hot = 0.5f});
    });
    at(9, [&](float x, float y) { toolchain_logo(image, bold, x, y); });
    at(10, [&](float x, float y) { studio_logo(image, bold, x, y); });
    button(11, Symbol::Back, kCyan);
    // The options gear in three layers that turn at different speeds: 13 the outer wheel,
    // 12 the middle wheel, 14 the hub.
    at(13, [&](float x, float y) {
        // The outer wheel has 12 teeth between radii 47 and 56 around a hole of 38, leaving only a
        // narrow toothed band. The same gear is built twice, once filled dark and once stroked for
        // the glow.
        fill(image, around(x, y, 64), gear(x, y, 47.0f, 56.0f, 12, 38.0f), kCaveDark, 0.85f);
        glow(image, around(x, y, 64), stroke(gear(x, y, 47.0f, 56.0f, 12, 38.0f), 1.8f), kViolet,
             {.halo = 0.5f, .reach = 3.0f});
    });
    at(12, [&](float x, float y) {
        // The middle wheel has 8 teeth between 28 and 36 and a hole of 16. Its outer radius of 36
        // is less than the outer wheel's hole of 38.
        fill(image, around(x, y, 40), gear(x, y, 28.0f, 36.0f, 8, 16.0f), kCaveDark, 0.85f);
        glow(image, around(x, y, 40), stroke(gear(x, y, 28.0f, 36.0f, 8, 16.0f), 1.8f), kAmber,
             {.halo = 0.5f, .reach = 3.0f});
    });
    at(14, [&](float x, float y) {
        // The hub is a ring of radius 9 with three dots 120° apart, each 4 pixels from the centre,
        // so its turning can be seen.
        glow(image, around(x, y, 20), stroke(circle(x, y, 9.0f), 2.0f), kCyan, {.halo = 0.6f, .reach = 3.0f});
        for (int k = 0; k < 3; ++k) {
            const float a = radians(120.0f * k);
            const float px = x + std::sin(a) * 4.0f, py = y - std::cos(a) * 4.0f;
            glow(image, around(px, py, 6), circle(px, py, 1.6f), kWhite, {.halo = 0.5f, .reach = 1.5f});
        }
    });
    // The badge: a medal on a ribbon.
    at(15, [&](float x, float y) {
        // side takes the values -1 and then 1, giving two ribbon strips 20 wide, centred 14 either
        // side of the middle. They run from 58 to 10 above the centre, each leaning 6 pixels
        // outward at its lower end; the left is magenta and the right violet.
        for (int side = -1; side <= 1; side += 2) {
            const float bx = x + side * 14.0f;
            fill(image, around(x, y, 64),
                 polygon({{bx - 10, y - 58},
                          {bx + 10, y - 58},
                          {bx + 10 + side * 6, y - 10},
                          {bx - 10 + side * 6, y - 10}}),
                 side < 0 ? kMagenta : kViolet);
        }
        // The medal's top edge lies at 18 above the centre, below the ribbons' lower ends at 10
        // above. Since it is drawn after them, it covers their last 8 pixels.
        fill(image, around(x, y + 18, 40), circle(x, y + 18, 36.0f), kCaveDark, 0.9f);
        glow(image, around(x, y + 18, 44), stroke(circle(x, y + 18, 34.0f), 3.0f), kAmber,
             {.halo = 0.6f, .reach = 4.0f});
        glow(image, around(x, y + 18, 30), polygon(star_points(x, y + 20, 22.0f, 10.0f, 5)), kAmber,
             {.halo = 0.5f, .reach = 3.0f, .hot = 0.5f});
    });
    return image;
}

// White rings that the game tints and turns: 0 a broken ring, 1 a dashed ring with ticks,
// 2 a double ring with beads, 3 a soft disc.
Image rings() {
    // The sheet has 2 x 2 cells of 256 pixels. x and y are moved to each cell's centre in turn:
    // (128,128), (384,128), (128,384) and (384,384).
    Sheet sheet(256, 256, 2, 2);
    Image& image = sheet.image();
    const Neon light{.halo = 0.55f, .reach = 4.0f, .hot = 0.6f};
    float x = 128.0f, y = 128.0f;
    // Three arcs, each 90° long, start 10° into each third: 10 to 100°, 130 to 220° and 250 to
    // 340°, leaving 30° gaps.
    for (int k = 0; k < 3; ++k) {
        const float a = 120.0f * k;
        glow(image, around(x, y, 128), stroke(arc(x, y, 108.0f, a + 10.0f, a + 100.0f), 5.0f), kWhite, light);
    }
    glow(image, around(x, y, 128), stroke(circle(x, y, 94.0f), 1.2f), kWhite,
         {.halo = 0.3f, .reach = 3.0f, .core = 0.6f});

    x = 384.0f;
    // Twelve dashes of 18° each, from a+4 to a+22, sit at radius 106. Each tick at a+28 falls in
    // the 12° gap before the next dash and runs from radius 84 to 96, inside the dashes.
    for (int k = 0; k < 12; ++k) {
        const float a = 30.0f * k;
        glow(image, around(x, y, 128), stroke(arc(x, y, 106.0f, a + 4.0f, a + 22.0f), 8.0f), kWhite, light);
        const Pt in{x + std::sin(radians(a + 28.0f)) * 84.0f, y - std::cos(radians(a + 28.0f)) * 84.0f};
        const Pt out{x + std::sin(radians(a + 28.0f)) * 96.0f, y - std::cos(radians(a + 28.0f)) * 96.0f};
        glow(image, around(x, y, 128), stroke(segment(in, out), 2.0f), kWhite, light);
    }

    x = 128.0f;
    y = 384.0f;
    glow(image, around(x, y, 128), stroke(circle(x, y, 114.0f), 2.0f), kWhite, light);
    glow(image, around(x, y, 128), stroke(circle(x, y, 96.0f), 3.5f), kWhite, light);
    // Eight beads sit at radius 105, midway between the rings at 96 and 114. They are offset by
    // 22.5° so that none lies on an axis.
    for (int k = 0; k < 8; ++k) {
        const float a = radians(45.0f * k + 22.5f);
        const float bx = x + std::sin(a) * 105.0f, by = y - std::cos(a) * 105.0f;
        glow(image, around(bx, by, 14), circle(bx, by, 6.0f), kWhite, light);
    }

    x = 384.0f;
    soft_fill(image, around(x, y, 128), circle(x, y, 112.0f), kWhite, 1.0f, 60.0f);
    return image;
}

// Option icons over the dark square the game draws behind them.
Image options() {
    // The sheet has 7 x 7 cells of 68 pixels, centred 34 in. Only frames 0 to 5, 47 and 48 are
    // drawn.
    Sheet sheet(68, 68, 7, 7);
    Image& image = sheet.image();
    auto at = [&](int frame, Symbol symbol, Rgb colour) {
        draw_symbol(image, symbol, sheet.cell_x(frame) + 34.0f, sheet.cell_y(frame) + 34.0f, 36.0f, colour);
    };
    at(0, Symbol::Back, kCyan);
    at(1, Symbol::Speaker, kAmber);
    at(2, Symbol::Note, kMagenta);
    at(3, Symbol::Expand, kLime);
    // Stick inversion: a thumb stick with an up-and-down arrow, on the left or right.
    for (int side = 0; side < 2; ++side) {
        // Frame 4 puts the stick 9 pixels left of centre and the arrows 16 to the right; frame 5
        // mirrors both. The stick is a base ellipse 17 below, a shaft up to 4 above, and a knob of
        // radius 7 at 8 above.
        const float cx = sheet.cell_x(4 + side) + 34.0f, cy = sheet.cell_y(4 + side) + 34.0f;
        const float sx = cx + (side == 0 ? -9.0f : 9.0f);
        const Neon light{.halo = 0.6f, .reach = 2.5f, .hot = 0.5f};
        glow(image, around(sx, cy + 17, 20), stroke(ellipse(sx, cy + 17, 15.0f, 6.0f), 1.5f), kViolet, light);
        glow(image, around(sx, cy, 24), stroke(segment({sx, cy + 15}, {sx, cy - 4}), 2.5f), kViolet, light);
        glow(image, around(sx, cy - 8, 12), circle(sx, cy - 8, 7.0f), kViolet, light);
        const float ax = cx + (side == 0 ? 16.0f : -16.0f);
        draw_symbol(image, Symbol::Up, ax, cy - 11, 13.0f, kWhite);
        draw_symbol(image, Symbol::Down, ax, cy + 11, 13.0f, kWhite);
    }
    at(47, Symbol::Gauge, kCyan);
    // The backdrop tile, drawn every 64 pixels: a faint diamond lattice that joins up.
    const float tx = sheet.cell_x(48) + 34.0f, ty = sheet.cell_y(48) + 34.0f;
    const Neon faint{.halo = 0.3f, .reach = 2.0f, .hot = 0.3f, .core = 0.8f};
    auto diamond = polygon({{tx, ty - 32}, {tx + 32, ty}, {tx, ty + 32}, {tx - 32, ty}});
    // The box is exactly the tile's 64 x 64, so the glow is painted no further out than the
    // diamond's corners.
    glow(image,
         Box{static_cast<int>(tx) - 32, static_cast<int>(ty) - 32, static_cast<int>(tx) + 32,
             static_cast<int>(ty) + 32},
         stroke(diamond, 1.0f), kWhite, faint);
    glow(image, around(tx, ty, 8), circle(tx, ty, 3.0f), kWhite, faint);
    return image;
}

// The score board panel; the game draws it mirrored for the online board.
Image scoreboard() {
    // The panel is 240 pixels square with a corner radius of 18, leaving 8 pixels on each edge of
    // the 256 image.
    Image image(256, 256);
    auto panel = rounded_box(128, 128, 120, 120, 18);
    fill(image, whole(image), panel, kCaveDark, 0.8f);
    glow(image, whole(image), stroke(panel, 2.0f), kCyan, {.halo = 0.5f, .reach = 4.0f});
    // The title tab, behind the heading at the upper left.
    auto tab = rounded_box(64, 32, 52, 17, 10);
    fill(image, whole(image), tab, {0.1f, 0.08f, 0.22f}, 0.9f);
    glow(image, whole(image), stroke(tab, 1.2f), kMagenta, {.halo = 0.4f, .reach = 3.0f});
    // Four faint rule lines run at y 86, 114, 142 and 170, from x 24 to 148, leaving the right
    // side for the trophy.
    for (int row = 0; row < 4; ++row) {
        const float y = 86.0f + 28.0f * row;
        glow(image, whole(image), stroke(segment({24, y}, {148, y}), 0.5f), kViolet,
             {.halo = 0.15f, .reach = 2.0f, .hot = 0.0f, .core = 0.4f});
    }
    // A trophy on the open side.
    const float cx = 196.0f, cy = 120.0f;
    const Neon light{.halo = 0.55f, .reach = 3.0f, .hot = 0.4f};
    // The cup is a five-sided outline 44 wide at the rim, narrowing to a point 10 below the
    // centre, where the stem starts.
    glow(image, whole(image),
         stroke(polygon({{cx - 22, cy - 30},
                         {cx + 22, cy - 30},
                         {cx + 16, cy + 2},
                         {cx, cy + 10},
                         {cx - 16, cy + 2}}),
                2.0f),
         kAmber, light);
    // The handles are half circles of radius 10 at the rim's corners. Angles 180 to 360 give the
    // left half and 0 to 180 the right, since 0 lies at the smallest y and 90 at the largest x.
    glow(image, whole(image), stroke(arc(cx - 22, cy - 18, 10.0f, 180.0f, 360.0f), 2.0f), kAmber, light);
    glow(image, whole(image), stroke(arc(cx + 22, cy - 18, 10.0f, 0.0f, 180.0f), 2.0f), kAmber, light);
    // The stem runs from the cup's point at cy+10 down to cy+26, meeting the base box, which is 5
    // high either side of cy+30.
    glow(image, whole(image), stroke(segment({cx, cy + 10}, {cx, cy + 26}), 2.0f), kAmber, light);
    glow(image, whole(image), stroke(rounded_box(cx, cy + 30, 16, 5, 2), 2.0f), kAmber, light);
    glow(image, whole(image), polygon(star_points(cx, cy - 13, 9.0f, 4.0f, 5)), kAmber, light);
    return image;
}

}  // namespace

// Builds every sheet afresh on each call and pairs it with its path under the data folder, in this
// order.
Pictures interface_pictures() {
    Pictures out;
    out.push_back({"common/Buttons.png", buttons()});
    out.push_back({"common/icons.png", icons()});
    out.push_back({"common/circle.png", rings()});
    out.push_back({"common/options.png", options()});
    out.push_back({"common/scoreboard.png", scoreboard()});
    return out;
}

}  // namespace datagen
