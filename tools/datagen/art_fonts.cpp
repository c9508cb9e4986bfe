// The default font (a strip of small cells) and the text font: 128 cells of 64 x 64 holding
// the characters 32..127 followed by the pictures of pad buttons and keyboard keys that text
// escapes show.
#include <algorithm>
#include <array>
#include <cmath>

#include "tools/datagen/art.h"
#include "tools/datagen/paint.h"
#include "tools/datagen/text.h"

namespace datagen {
namespace {

// Pen advance of each character in the text font, in cell pixels; the glyphs are drawn to fit.
int text_advance(int c) {
    switch (c) {
        case ' ':
            return 24;
        case '!':
        case '\'':
        case ',':
        case '.':
        case ':':
        case ';':
        case 'l':
        case '|':
        case '`':
            return 9;
        case '"':
            return 17;
        case '(':
        case ')':
        case '[':
        case ']':
            return 15;
        case '*':
            return 23;
        case 'i':
            return 11;
        case 'j':
        case '{':
        case '}':
            return 18;
        default:
            return 22;
    }
}

// Text is drawn centred on the cell but laid out from the left: a glyph's ink starts this far
// right of the cell's left edge, so that consecutive cells line up with even gaps.
constexpr float kInkLeft = 12.0f;
constexpr float kBaseline = 50.0f;
constexpr float kPixelHeight = 34.0f;
constexpr float kOutline = 2.2f;

// White letter with a dark outline and a soft shadow: readable on any background, and tinted
// by the game's drawing colour.
template <class Sdf>
void letter(Image& image, Box box, Sdf shape) {
    soft_fill(
        image, box, [&](float x, float y) { return shape(x - 1.5f, y - 2.0f) - 2.5f; }, kBlack, 0.45f, 4.0f);
    fill(
        image, box, [&](float x, float y) { return shape(x, y) - kOutline; }, kBlack, 0.9f);
    fill(image, box, shape, kWhite);
}

void draw_character(Image& image, const Font& font, int c, int cx, int cy) {
    const float scale = font.scale_for_pixels(kPixelHeight);
    Field field = font.glyph(c, scale, 0.0f, 0.0f, 8);
    float x0, y0, x1, y1;
    field.ink_bounds(x0, y0, x1, y1);
    if (x1 < x0) return;
    // The ink, with its outline, leaves a small gap before the next letter.
    const float room = text_advance(c) - 3.0f - kOutline;
    const float squeeze = std::min(1.0f, room / (x1 - x0));
    // Narrow letters sit in the middle of their advance, so gaps look even.
    const float left = cx + kInkLeft + (room - (x1 - x0) * squeeze) * 0.5f;
    const float base = cy + kBaseline;
    letter(image, Box{cx, cy, cx + 64, cy + 64}, [&](float x, float y) {
        // Squeezing shrinks distances across the letter; scaling them back keeps strokes solid.
        return field(x0 + (x - left) / squeeze, y - base) * std::max(squeeze, 0.6f);
    });
}

// Pictures of controls sit in the 48 x 48 square to the right of the ink start.
constexpr float kPicLeft = 10.0f;
constexpr float kPicCentreX = kPicLeft + 24.0f;
constexpr float kPicCentreY = 32.0f;

const std::array<Rgb, 4> kFaceColours = {kLime, kRed, kCyan, kAmber};

// Four face buttons in a diamond (bottom, right, left, top); `lit` is the pressed one or -1.
void face_buttons(Image& image, int cx, int cy, int lit) {
    const float ox = cx + kPicCentreX, oy = cy + kPicCentreY;
    const std::array<Pt, 4> at = {Pt{0, 13}, Pt{13, 0}, Pt{-13, 0}, Pt{0, -13}};
    fill(image, around(ox, oy, 26), circle(ox, oy, 23), kCaveDark, 0.85f);
    glow(image, around(ox, oy, 30), stroke(circle(ox, oy, 22.5f), 0.8f), kViolet,
         {.halo = 0.25f, .reach = 3, .hot = 0.2f, .core = 0.7f});
    for (int i = 0; i < 4; ++i) {
        const float x = ox + at[i].x, y = oy + at[i].y;
        if (i == lit) {
            glow(image, around(x, y, 18), circle(x, y, 7.0f), kFaceColours[i],
                 {.halo = 0.8f, .reach = 4, .hot = 0.5f});
        } else {
            glow(image, around(x, y, 12), stroke(circle(x, y, 6.0f), 1.0f), scaled(kWhite, 0.6f),
                 {.halo = 0.1f, .reach = 2, .hot = 0.0f, .core = 0.8f});
        }
    }
}

// A pad seen from the front with its two shoulder buttons; `lit` 0 left, 1 right, -1 none.
void shoulders(Image& image, int cx, int cy, int lit) {
    const float ox = cx + kPicCentreX, oy = cy + kPicCentreY + 5.0f;
    auto body = unite(rounded_box(ox, oy, 17, 8, 6),
                      unite(circle(ox - 14, oy + 5, 8.5f), circle(ox + 14, oy + 5, 8.5f)));
    fill(
        image, around(ox, oy, 26), [&](float x, float y) { return body(x, y) - 1.5f; }, kCaveDark, 0.85f);
    glow(image, around(ox, oy, 26), stroke(body, 0.9f), kViolet,
         {.halo = 0.25f, .reach = 3, .hot = 0.2f, .core = 0.8f});
    for (int side = 0; side < 2; ++side) {
        const float bx = ox + (side == 0 ? -13.0f : 13.0f), by = oy - 14.0f;
        auto shape = rounded_box(bx, by, 8, 3.5f, 3);
        if (side == lit) {
            glow(image, around(bx, by, 14), shape, kAmber, {.halo = 0.9f, .reach = 4.0f, .hot = 0.5f});
        } else {
            glow(image, around(bx, by, 12), stroke(shape, 0.9f), scaled(kWhite, 0.6f),
                 {.halo = 0.1f, .reach = 2, .hot = 0.0f, .core = 0.8f});
        }
    }
}

// A small pill-shaped pad button with a mark drawn by `mark`.
template <class Mark>
void pill(Image& image, int cx, int cy, Rgb colour, Mark mark) {
    const float ox = cx + kPicCentreX, oy = cy + kPicCentreY;
    fill(image, around(ox, oy, 26), rounded_box(ox, oy, 21, 12, 12), kCaveDark, 0.85f);
    glow(image, around(ox, oy, 28), stroke(rounded_box(ox, oy, 20, 11, 11), 1.2f), colour,
         {.halo = 0.5f, .reach = 3, .hot = 0.3f});
    mark(ox, oy);
}

// A direction pad; `lit` 0 up, 1 down, 2 left, 3 right, 4 the centre.
void direction_pad(Image& image, int cx, int cy, int lit) {
    const float ox = cx + kPicCentreX, oy = cy + kPicCentreY;
    auto cross = unite(rounded_box(ox, oy, 21, 7.5f, 3), rounded_box(ox, oy, 7.5f, 21, 3));
    fill(
        image, around(ox, oy, 26), [&](float x, float y) { return cross(x, y) - 2.0f; }, kCaveDark, 0.85f);
    glow(image, around(ox, oy, 28), stroke(cross, 0.9f), scaled(kWhite, 0.7f),
         {.halo = 0.15f, .reach = 2, .hot = 0.0f, .core = 0.85f});
    const std::array<Pt, 4> dir = {Pt{0, -1}, Pt{0, 1}, Pt{-1, 0}, Pt{1, 0}};
    if (lit == 4) {
        glow(image, around(ox, oy, 14), circle(ox, oy, 4.5f), kCyan, {.halo = 0.8f, .reach = 4});
        return;
    }
    const Pt d = dir[lit];
    const float tx = ox + d.x * 16, ty = oy + d.y * 16;
    // An arrow head pointing outward along the lit arm.
    const Pt tip{tx + d.x * 3, ty + d.y * 3};
    const Pt l{tx - d.x * 6 - d.y * 6, ty - d.y * 6 + d.x * 6};
    const Pt r{tx - d.x * 6 + d.y * 6, ty - d.y * 6 - d.x * 6};
    glow(image, around(tx, ty, 16), polygon({tip, l, r}), kCyan, {.halo = 0.9f, .reach = 4, .hot = 0.4f});
}

// A keyboard key with a dark label drawn by `label`.
template <class Label>
void keycap(Image& image, int cx, int cy, Label label) {
    const float ox = cx + kPicLeft + 21.0f, oy = cy + kPicCentreY;
    soft_fill(image, around(ox, oy, 30), rounded_box(ox + 1, oy + 3, 21, 21, 6), kBlack, 0.5f, 4.0f);
    fill(image, around(ox, oy, 26), rounded_box(ox, oy + 1, 20, 20, 6), scaled(kWhite, 0.55f));
    fill(image, around(ox, oy, 26), rounded_box(ox, oy - 1.5f, 17.5f, 17, 5), scaled(kWhite, 0.93f));
    label(ox, oy - 1.5f);
}

void key_letter(Image& image, const Font& font, int c, float x, float y) {
    Field field = font.glyph(c, font.scale_for_pixels(30.0f), 0.0f, 0.0f, 6);
    field.centre_on(x, y);
    fill(image, around(x, y, 20), field, {0.08f, 0.07f, 0.14f});
}

void key_arrow(Image& image, float x, float y, int dir) {
    const std::array<Pt, 4> d = {Pt{0, -1}, Pt{0, 1}, Pt{-1, 0}, Pt{1, 0}};
    const Pt v = d[dir];
    const Pt tip{x + v.x * 11, y + v.y * 11};
    const Pt l{x + v.x * 1 - v.y * 8, y + v.y * 1 + v.x * 8};
    const Pt r{x + v.x * 1 + v.y * 8, y + v.y * 1 - v.x * 8};
    const Rgb ink{0.08f, 0.07f, 0.14f};
    fill(image, around(x, y, 16), polygon({tip, l, r}), ink);
    fill(image, around(x, y, 16), stroke(segment({x, y}, {x - v.x * 10, y - v.y * 10}), 2.5f), ink);
}

Image default_font() {
    // 96 cells of 10 x 16; the game trims one pixel left and right.
    Image image(960, 16);
    const Font mono("DejaVuSansMono.ttf");
    for (int i = 0; i < 96; ++i) {
        const int c = 32 + i;
        const int left = 10 * i + 1;
        if (c == 127) {
            fill(image, Box{left, 0, left + 8, 16}, stroke(rounded_box(left + 4, 8, 3, 5, 0), 0.5f), kWhite);
            continue;
        }
        mono.coverage(image, c, 14.0f, left, 12, kWhite);
    }
    return image;
}

Image text_font() {
    Sheet sheet(64, 64, 16, 8);
    Image& image = sheet.image();
    // Monospaced letters suit the near-even advances; the narrow ones come from the
    // proportional face, whose thin shapes need no squeezing.
    const Font mono("DejaVuSansMono-Bold.ttf");
    const Font sans("DejaVuSans-Bold.ttf");
    for (int c = 33; c < 127; ++c) {
        draw_character(image, text_advance(c) < 16 ? sans : mono, c, sheet.cell_x(c - 32),
                       sheet.cell_y(c - 32));
    }

    auto cell = [&](int frame, auto&& draw) { draw(sheet.cell_x(frame), sheet.cell_y(frame)); };
    // Pad pictures, frames 96..110.
    for (int b = 0; b < 4; ++b) cell(96 + b, [&](int x, int y) { face_buttons(image, x, y, b); });
    cell(100, [&](int x, int y) { shoulders(image, x, y, 0); });
    cell(101, [&](int x, int y) { shoulders(image, x, y, 1); });
    cell(102, [&](int x, int y) {
        pill(image, x, y, kViolet, [&](float ox, float oy) {
            for (int k = 0; k < 2; ++k) {
                const float bx = ox - 4 + 8 * k, by = oy - 2 + 4 * k;
                fill(image, around(bx, by, 6), stroke(rounded_box(bx, by, 4, 3, 1), 0.8f), kWhite);
            }
        });
    });
    cell(103, [&](int x, int y) {
        pill(image, x, y, kViolet, [&](float ox, float oy) {
            for (int k = -1; k <= 1; ++k) {
                fill(image, around(ox, oy, 10),
                     stroke(segment({ox - 6, oy + 4.0f * k}, {ox + 6, oy + 4.0f * k}), 1.1f), kWhite);
            }
        });
    });
    cell(104, [&](int x, int y) { direction_pad(image, x, y, 4); });
    for (int d = 0; d < 4; ++d) cell(105 + d, [&](int x, int y) { direction_pad(image, x, y, d); });
    cell(109, [&](int x, int y) { face_buttons(image, x, y, -1); });
    cell(110, [&](int x, int y) { shoulders(image, x, y, -1); });

    // Keyboard pictures, frames 112..124: the keys bound to the same controls.
    const Font keys("DejaVuSans-Bold.ttf");
    const char letters[] = "ZXCVBNQEF";
    for (int k = 0; k < 9; ++k) {
        cell(112 + k, [&](int x, int y) {
            keycap(image, x, y, [&](float ox, float oy) { key_letter(image, keys, letters[k], ox, oy); });
        });
    }
    for (int d = 0; d < 4; ++d) {
        cell(121 + d, [&](int x, int y) {
            keycap(image, x, y, [&](float ox, float oy) { key_arrow(image, ox, oy, d); });
        });
    }
    return image;
}

}  // namespace

Pictures font_pictures() {
    Pictures out;
    out.push_back({"ruxa_font.png", default_font()});
    out.push_back({"common/bandwidth.png", text_font()});
    return out;
}

}  // namespace datagen
