/*
 * Holds each picture as four premultiplied floats per pixel, starting as transparent black. While
 * drawing, callers either pile light on with add or paint over with over, and draw composites one
 * picture into another, shrinking it by averaging blocks. Channels can rise above 1 while drawing.
 * draw caps source values at 1, and rgba8 clamps and un-premultiplies them into the straight bytes
 * that save_png passes to stb_image_write. Sheet owns one Image sized to its grid and turns a
 * frame number into the corner of its cell.
 */
#include "tools/datagen/image.h"

#include <algorithm>
#include <cmath>

#include <stb_image_write.h>

namespace datagen {

// Linear blend with t unclamped: t = 0 gives a, t = 1 gives b, t = 0.25 lies a quarter of the way
// toward b.
Rgb mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb scaled(Rgb c, float k) {
    return {c.r * k, c.g * k, c.b * k};
}

Image::Image(int width, int height)
    : width_(width), height_(height), data_(static_cast<size_t>(width) * height * 4, 0.0f) {}

// Nothing is capped here, so two adds of amount 0.7 on one pixel leave its alpha at 1.4.
void Image::add(int x, int y, Rgb colour, float amount) {
    if (!contains(x, y) || amount <= 0.0f) return;
    float* p = pixel(x, y);
    p[0] += colour.r * amount;
    p[1] += colour.g * amount;
    p[2] += colour.b * amount;
    p[3] += amount;
}

// Alpha is capped at 1 so keep never goes negative; a red channel of 1 under alpha 0.25 of a
// colour with r = 0 becomes 0.75.
void Image::over(int x, int y, Rgb colour, float alpha) {
    if (!contains(x, y) || alpha <= 0.0f) return;
    alpha = std::min(alpha, 1.0f);
    float* p = pixel(x, y);
    const float keep = 1.0f - alpha;
    p[0] = colour.r * alpha + p[0] * keep;
    p[1] = colour.g * alpha + p[1] * keep;
    p[2] = colour.b * alpha + p[2] * keep;
    p[3] = alpha + p[3] * keep;
}

void Image::draw(const Image& source, int x, int y, int shrink) {
    // Each shrink by shrink block of source becomes one destination pixel; shrink must be at least
    // 1.
    const float area = static_cast<float>(shrink * shrink);
    // Only whole blocks are read, so a source 10 wide with shrink 4 yields two columns and drops
    // the last two.
    for (int sy = 0; sy + shrink <= source.height(); sy += shrink) {
        for (int sx = 0; sx + shrink <= source.width(); sx += shrink) {
            const int dx = x + sx / shrink;
            const int dy = y + sy / shrink;
            if (!contains(dx, dy)) continue;
            float sum[4] = {0, 0, 0, 0};
            for (int j = 0; j < shrink; ++j) {
                for (int i = 0; i < shrink; ++i) {
                    const float* s = source.pixel(sx + i, sy + j);
                    // Capping at 1 keeps over-bright added light from outweighing the rest of the
                    // block.
                    for (int k = 0; k < 4; ++k) sum[k] += std::min(s[k], 1.0f);
                }
            }
            float* d = pixel(dx, dy);
            // The block's mean alpha decides how much of the destination shows through, as in
            // over.
            const float keep = 1.0f - sum[3] / area;
            for (int k = 0; k < 4; ++k) d[k] = sum[k] / area + d[k] * keep;
        }
    }
}

std::vector<unsigned char> Image::rgba8() const {
    std::vector<unsigned char> out(data_.size());
    auto byte = [](float v) {
        return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    for (size_t i = 0; i < data_.size(); i += 4) {
        // Alpha above 1 from stacked adds counts as fully opaque.
        const float alpha = std::clamp(data_[i + 3], 0.0f, 1.0f);
        const unsigned char a = byte(alpha);
        out[i + 3] = a;
        for (int k = 0; k < 3; ++k) {
            // Light brighter than the coverage it sits on turns white rather than wrapping.
            out[i + k] = a == 0 ? 0 : byte(std::min(data_[i + k], 1.0f) / alpha);
        }
    }
    return out;
}

// Rows are width times 4 bytes apart, matching rgba8's tightly packed layout.
bool save_png(const Image& image, const std::string& path) {
    const std::vector<unsigned char> bytes = image.rgba8();
    return stbi_write_png(path.c_str(), image.width(), image.height(), 4, bytes.data(), image.width() * 4) !=
           0;
}

// The row count only sizes the image; cell_y never checks a frame against it.
Sheet::Sheet(int cell_width, int cell_height, int columns, int rows)
    : cell_width_(cell_width),
      cell_height_(cell_height),
      columns_(columns),
      image_(cell_width * columns, cell_height * rows) {}

}  // namespace datagen
