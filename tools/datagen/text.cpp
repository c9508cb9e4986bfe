/*
 * Builds signed distance fields for text with stb_truetype, and also blends plain glyph bitmaps. A
 * Field is a grid of distances sampled at pixel centres, negative inside ink, placed at left/top
 * in picture coordinates. Reading it interpolates bilinearly and keeps the distance growing past
 * its edges. Font::line sizes one Field for the whole line, then merges each glyph's own field
 * into it while a pen advances by the same advance, kerning and tracking that line_width sums.
 * centre_on can then move the finished field over a chosen point, using ink_bounds.
 */
#include "tools/datagen/text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace datagen {

// Every cell starts at far, the distance that counts as no ink.
Field::Field(int width, int height, float left, float top, float far)
    : width_(width),
      height_(height),
      left_(left),
      top_(top),
      far_(far),
      d_(static_cast<size_t>(width) * height, far) {}

float Field::operator()(float x, float y) const {
    // Subtracting 0.5 maps pixel centres onto whole grid indices.
    const float fx = x - left_ - 0.5f, fy = y - top_ - 0.5f;
    if (fx < 0.0f || fy < 0.0f || fx > width_ - 1.0f || fy > height_ - 1.0f) {
        // Beyond the grid the distance keeps growing, so halos fade out instead of stopping.
        const float dx = std::max({-fx, fx - (width_ - 1.0f), 0.0f});
        const float dy = std::max({-fy, fy - (height_ - 1.0f), 0.0f});
        return far_ + std::hypot(dx, dy);
    }
    // Clamping to size - 2 keeps the right and lower neighbours inside the grid at the far edges.
    const int ix = std::min(static_cast<int>(fx), width_ - 2);
    const int iy = std::min(static_cast<int>(fy), height_ - 2);
    const float tx = fx - ix, ty = fy - iy;
    const float* row0 = &d_[static_cast<size_t>(iy) * width_ + ix];
    const float* row1 = row0 + width_;
    const float top = row0[0] + (row0[1] - row0[0]) * tx;
    const float bottom = row1[0] + (row1[1] - row1[0]) * tx;
    return top + (bottom - top) * ty;
}

void Field::merge(const Field& other) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // Taking the smaller distance unites the two shapes. other is sampled at this field's
            // pixel centres, so its grid may lie anywhere.
            at(x, y) = std::min(at(x, y), other(left_ + x + 0.5f, top_ + y + 0.5f));
        }
    }
}

void Field::ink_bounds(float& x0, float& y0, float& x1, float& y1) const {
    // If no cell is inked, the bounds stay inverted (x1 < x0); centre_on checks for this.
    x0 = y0 = 1e9f;
    x1 = y1 = -1e9f;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (d_[static_cast<size_t>(y) * width_ + x] >= 0.0f) continue;
            x0 = std::min(x0, left_ + x);
            y0 = std::min(y0, top_ + y);
            x1 = std::max(x1, left_ + x + 1.0f);
            y1 = std::max(y1, top_ + y + 1.0f);
        }
    }
}

void Field::centre_on(float cx, float cy) {
    float x0, y0, x1, y1;
    ink_bounds(x0, y0, x1, y1);
    // A field with no ink stays where it is.
    if (x1 < x0) return;
    left_ += cx - (x0 + x1) * 0.5f;
    top_ += cy - (y0 + y1) * 0.5f;
}

Font::Font(const std::string& file_name) {
    const std::string path = std::string(DATAGEN_FONT_DIR) + "/" + file_name;
    std::ifstream in(path, std::ios::binary);
    bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A missing or unreadable font ends the program with status 1.
    if (bytes_.empty() || !stbtt_InitFont(&info_, bytes_.data(), 0)) {
        std::fprintf(stderr, "datagen: cannot read the font %s\n", path.c_str());
        std::exit(1);
    }
}

float Font::scale_for_pixels(float pixel_height) const {
    return stbtt_ScaleForPixelHeight(&info_, pixel_height);
}

float Font::advance(int codepoint, float scale) const {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info_, codepoint, &advance, &bearing);
    return advance * scale;
}

float Font::ascent(float scale) const {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info_, &ascent, &descent, &gap);
    return ascent * scale;
}

Field Font::glyph(int codepoint, float scale, float x, float y, int padding) const {
    // stb_truetype writes 128 on the outline and changes by step per pixel, so dividing by step
    // gives pixels. With padding 8, step is 16 and a byte of 255 becomes -7.9, which is inside the
    // ink.
    const float step = 128.0f / padding;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf =
        stbtt_GetCodepointSDF(&info_, scale, codepoint, padding, 128, step, &w, &h, &xoff, &yoff);
    // Whole-pixel placement keeps each glyph's field aligned with the picture's pixels.
    const float left = std::round(x) + xoff, top = std::round(y) + yoff;
    // A glyph with no outline, such as a space, yields a 1 x 1 field holding only padding.
    Field field(std::max(w, 1), std::max(h, 1), left, top, static_cast<float>(padding));
    if (sdf == nullptr) return field;
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) field.at(i, j) = (128.0f - sdf[j * w + i]) / step;
    }
    stbtt_FreeSDF(sdf, nullptr);
    return field;
}

float Font::line_width(std::string_view text, float scale, float tracking) const {
    float width = 0.0f;
    for (size_t i = 0; i < text.size(); ++i) {
        width += advance(static_cast<unsigned char>(text[i]), scale);
        if (i + 1 < text.size()) {
            width += stbtt_GetCodepointKernAdvance(&info_, static_cast<unsigned char>(text[i]),
                                                   static_cast<unsigned char>(text[i + 1])) *
                         scale +
                     tracking;
        }
    }
    return width;
}

Field Font::line(std::string_view text, float scale, float x, float y, float tracking, int padding) const {
    const float width = line_width(text, scale, tracking);
    const float height = ascent(scale) * 1.6f;
    // The field has room for the line, plus padding and 2 more pixels on each side. Its height is
    // 1.6 times the ascent, and its top is placed an ascent above the baseline y.
    Field field(static_cast<int>(width) + 2 * padding + 4, static_cast<int>(height) + 2 * padding,
                std::floor(x) - padding - 2, std::floor(y - ascent(scale)) - padding,
                static_cast<float>(padding));
    float pen = x;
    for (size_t i = 0; i < text.size(); ++i) {
        const int c = static_cast<unsigned char>(text[i]);
        field.merge(glyph(c, scale, pen, y, padding));
        pen += advance(c, scale);
        if (i + 1 < text.size()) {
            pen += stbtt_GetCodepointKernAdvance(&info_, c, static_cast<unsigned char>(text[i + 1])) * scale +
                   tracking;
        }
    }
    return field;
}

// Blends the antialiased bitmap straight into the image, treating each byte as coverage from 0 to
// 1; no distance field is built.
void Font::coverage(Image& image, int codepoint, float pixel_height, int x, int y, Rgb colour) const {
    const float scale = scale_for_pixels(pixel_height);
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* bitmap = stbtt_GetCodepointBitmap(&info_, scale, scale, codepoint, &w, &h, &xoff, &yoff);
    if (bitmap == nullptr) return;
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i)
            image.over(x + xoff + i, y + yoff + j, colour, bitmap[j * w + i] / 255.0f);
    }
    stbtt_FreeBitmap(bitmap, nullptr);
}

}  // namespace datagen
