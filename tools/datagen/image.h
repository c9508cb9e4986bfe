// RGBA pictures held as premultiplied floats while they are drawn, and written as straight
// 8-bit PNG.
#pragma once

#include <string>
#include <vector>

namespace datagen {

struct Rgb {
    float r, g, b;
};

inline constexpr Rgb kWhite{1.0f, 1.0f, 1.0f};
inline constexpr Rgb kBlack{0.0f, 0.0f, 0.0f};

// The palette every picture draws from: neon light on a dark cave.
inline constexpr Rgb kCyan{0.25f, 0.9f, 1.0f};
inline constexpr Rgb kMagenta{1.0f, 0.3f, 0.85f};
inline constexpr Rgb kLime{0.55f, 1.0f, 0.3f};
inline constexpr Rgb kAmber{1.0f, 0.72f, 0.2f};
inline constexpr Rgb kViolet{0.62f, 0.45f, 1.0f};
inline constexpr Rgb kRed{1.0f, 0.3f, 0.3f};
inline constexpr Rgb kCaveDark{0.035f, 0.03f, 0.07f};
inline constexpr Rgb kCaveRock{0.1f, 0.08f, 0.16f};

Rgb mix(Rgb a, Rgb b, float t);
Rgb scaled(Rgb c, float k);

class Image {
public:
    Image() = default;
    Image(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // Premultiplied red, green, blue and alpha of one pixel.
    float* pixel(int x, int y) { return &data_[(static_cast<size_t>(y) * width_ + x) * 4]; }
    const float* pixel(int x, int y) const { return &data_[(static_cast<size_t>(y) * width_ + x) * 4]; }

    // Light added on top: overlapping glows brighten each other.
    void add(int x, int y, Rgb colour, float amount);
    // Paint laid over what is there (source over).
    void over(int x, int y, Rgb colour, float alpha);

    // Copies another picture in at (x, y), laid over; the scale shrinks it by box filtering.
    void draw(const Image& source, int x, int y, int shrink = 1);

    // Straight (not premultiplied) RGBA bytes, row by row.
    std::vector<unsigned char> rgba8() const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<float> data_;
};

// Writes the picture as an RGBA PNG; false when the file cannot be written.
bool save_png(const Image& image, const std::string& path);

// A sheet of equal cells read row by row, the way the game cuts its images.
class Sheet {
public:
    Sheet(int cell_width, int cell_height, int columns, int rows);
    int cell_x(int frame) const { return (frame % columns_) * cell_width_; }
    int cell_y(int frame) const { return (frame / columns_) * cell_height_; }
    Image& image() { return image_; }

private:
    int cell_width_, cell_height_, columns_;
    Image image_;
};

}  // namespace datagen
