/*
 * Lays every generated picture out on one 2200-pixel-wide board, with its path written above it,
 * so the whole output can be checked at a glance. A first pass works out each picture's
 * enlargement, reduction and position, wrapping to a new row when one would overrun the right
 * margin. A second pass sizes the board to the rows used, fills the background, and draws each
 * picture on a dark panel under its label.
 */
#include <algorithm>

#include "tools/datagen/art.h"
#include "tools/datagen/paint.h"
#include "tools/datagen/text.h"

namespace datagen {
namespace {

// A copy grown by a whole factor, each pixel a block, so small sprites can be judged.
Image grown(const Image& image, int factor) {
    Image out(image.width() * factor, image.height() * factor);
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x)
            std::copy_n(image.pixel(x / factor, y / factor), 4, out.pixel(x, y));
    }
    return out;
}

}  // namespace

Image contact_sheet(const Pictures& pictures) {
    constexpr int kBoardWidth = 2200, kGap = 24, kLabel = 22, kLargest = 1024;
    struct Place {
        const Picture* picture;
        Image image;  // grown when small
        int shrink, x, y;
    };
    // Lay the pictures out in rows, each shrunk to fit a square of kLargest pixels.
    std::vector<Place> places;
    int x = kGap, y = kGap, row_height = 0;
    for (const Picture& picture : pictures) {
        const int largest = std::max(picture.image.width(), picture.image.height());
        // Small pictures are enlarged by a whole factor. A 360 x 180 sheet has factor 1024 / 360 =
        // 2, giving 720 x 360.
        const Image image =
            largest * 2 <= kLargest ? grown(picture.image, kLargest / largest) : picture.image;
        // Rounded-up division: a 2048-pixel side gives shrink 2, and anything up to 1024 gives 1.
        const int shrink = (std::max(image.width(), image.height()) + kLargest - 1) / kLargest;
        const int w = image.width() / shrink, h = image.height() / shrink;
        if (x + w + kGap > kBoardWidth) {
            x = kGap;
            y += row_height + kGap;
            row_height = 0;
        }
        places.push_back({&picture, image, shrink, x, y});
        // A slot is never narrower than 200 px, so short pictures still leave room for their
        // label.
        x += std::max(w, 200) + kGap;
        row_height = std::max(row_height, h + kLabel);
    }
    Image board(kBoardWidth, y + row_height + kGap);
    fill(board, whole(board), [](float, float) { return -1.0f; }, {0.16f, 0.15f, 0.2f});
    const Font label("DejaVuSans.ttf");
    for (const Place& place : places) {
        const Image& image = place.image;
        const int w = image.width() / place.shrink, h = image.height() / place.shrink;
        fill(
            board, Box{place.x, place.y + kLabel, place.x + w, place.y + kLabel + h},
            [](float, float) { return -1.0f; }, kCaveDark);
        board.draw(image, place.x, place.y + kLabel, place.shrink);
        int pen = place.x;
        for (char c : place.picture->path) {
            label.coverage(board, static_cast<unsigned char>(c), 16.0f, pen, place.y + 15,
                           scaled(kWhite, 0.8f));
            pen += static_cast<int>(
                label.advance(static_cast<unsigned char>(c), label.scale_for_pixels(16.0f)) + 0.5f);
        }
    }
    return board;
}

}  // namespace datagen
