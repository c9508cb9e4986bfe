// Letter shapes from the system's DejaVu fonts, as distance fields that the painting helpers
// draw like any other shape.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <stb_truetype.h>

#include "tools/datagen/image.h"

namespace datagen {

// A grid of signed distances (pixels, negative inside) placed at (left, top).
class Field {
public:
    Field(int width, int height, float left, float top, float far);
    float& at(int x, int y) { return d_[static_cast<size_t>(y) * width_ + x]; }
    // Bilinear distance at a picture position; at least `far` outside the grid.
    float operator()(float x, float y) const;
    // Folds another field in (the union of the shapes).
    void merge(const Field& other);
    // Moves the field so that its ink is centred on (cx, cy).
    void centre_on(float cx, float cy);
    // The bounds of the ink (distance below zero), as left, top, right, bottom.
    void ink_bounds(float& x0, float& y0, float& x1, float& y1) const;

private:
    int width_, height_;
    float left_, top_;
    float far_;
    std::vector<float> d_;
};

class Font {
public:
    // Loads a font file from the DejaVu folder; a missing file ends the generator.
    explicit Font(const std::string& file_name);

    float scale_for_pixels(float pixel_height) const;
    // Advance of a character in pixels at this scale.
    float advance(int codepoint, float scale) const;
    // Distance from the top of the em box to the baseline, in pixels at this scale.
    float ascent(float scale) const;

    // The shape of one character with its origin (pen point on the baseline) at (x, y).
    Field glyph(int codepoint, float scale, float x, float y, int padding = 12) const;
    // A line of text with its pen starting at (x, y); `tracking` adds pixels between letters.
    Field line(std::string_view text, float scale, float x, float y, float tracking = 0.0f,
               int padding = 12) const;
    // The width a line of text takes (advances and tracking).
    float line_width(std::string_view text, float scale, float tracking = 0.0f) const;

    // Plain coverage (0..1) of a character for very small sizes, at its pen point (x, y).
    void coverage(Image& image, int codepoint, float pixel_height, int x, int y, Rgb colour) const;

private:
    std::vector<unsigned char> bytes_;
    stbtt_fontinfo info_{};
};

}  // namespace datagen
