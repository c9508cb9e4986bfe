// Surfaces: premultiplication, texture creation and re-creation, sub-image uploads, and the
// device's pixel transfers.
#include <array>

#include "tests/graphics/graphics_fixture.h"

namespace {

using SurfaceTest = GraphicsTest;

// Copies the surface's kept bytes, width × height × depth of them, so a 1 × 1 surface of depth 4
// gives 4.
std::vector<unsigned char> Kept(gxtkSurface* surface) {
    return {surface->data, surface->data + surface->width * surface->height * surface->depth};
}

// The bytes go into a fresh malloc block, which is handed to SetData, so each case's vector stays
// as written.
gxtkSurface* Adopt(std::vector<unsigned char> bytes, int width, int height, int depth) {
    unsigned char* block = static_cast<unsigned char*>(std::malloc(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), block);
    gxtkSurface* surface = new gxtkSurface();
    surface->SetData(block, width, height, depth);
    return surface;
}

TEST_F(SurfaceTest, AdoptedPixelsArePremultipliedByTruncation) {
    struct Case {
        int depth;
        std::vector<unsigned char> in, out;
        unsigned format;
    };
    // Colour channels are scaled by alpha / 255 and truncated: with alpha 128, 100 gives 50.2,
    // kept as 50, and 3 gives 1.5, kept as 1. Alpha 0 clears the colour. Depths 1 and 3 have no
    // alpha and stay unchanged, and depth 5 has no format (0) and is kept as it came.
    for (const Case& c : std::vector<Case>{
             {1, {200}, {200}, GL_LUMINANCE},
             {2, {200, 128}, {100, 128}, GL_LUMINANCE_ALPHA},
             {3, {10, 20, 30}, {10, 20, 30}, GL_RGB},
             {4, {255, 255, 255, 0}, {0, 0, 0, 0}, GL_RGBA},
             {4, {255, 100, 3, 128}, {128, 50, 1, 128}, GL_RGBA},
             {5, {9, 9, 9, 9, 0}, {9, 9, 9, 9, 0}, 0},
         }) {
        gxtkSurface* surface = Adopt(c.in, 1, 1, c.depth);
        EXPECT_EQ(Kept(surface), c.out) << "depth " << c.depth;
        EXPECT_EQ(surface->format, c.format) << "depth " << c.depth;
    }
}

TEST_F(SurfaceTest, LoadingMakesATextureAndUploadsTheKeptCopy) {
    gxtkSurface* surface = Surface(5, 3, 3, 7);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->seq, 1);
    EXPECT_EQ(gl.Named("TexParameter").size(), 4u);
    // TexImage sizes the texture without pixels, and TexSubImage then fills it. The 5-pixel RGB
    // rows are 15 bytes long, so unpack alignment 1 is needed: 5 × 3 × 3 = 45 bytes of 7.
    EXPECT_EQ(gl.Named("TexImage")[0].args, (std::vector<long long>{GL_RGB, 5, 3}));
    EXPECT_EQ(gl.Named("UnpackAlignment")[0].args[0], 1);
    EXPECT_EQ(gl.Named("TexSubImage")[0].args, (std::vector<long long>{0, 0, 5, 3, GL_RGB}));
    EXPECT_EQ(gl.uploads[0], std::vector<unsigned char>(45, 7));
    EXPECT_FLOAT_EQ(surface->uscale, 1.0f / 5);
    EXPECT_FLOAT_EQ(surface->vscale, 1.0f / 3);
}

TEST_F(SurfaceTest, AMissingFileGivesNull) {
    EXPECT_EQ(device->LoadSurface(String(u"absent.png")), nullptr);
    EXPECT_TRUE(gl.calls.empty());
}

TEST_F(SurfaceTest, NoTextureIsMadeBeforeTheFirstContext) {
    // Sequence 0 means no context exists yet. The surface keeps seq -1 and makes no GL call until
    // a context comes.
    host.seq = 0;
    gxtkSurface* surface = Surface(4, 4);
    EXPECT_EQ(surface->seq, -1);
    EXPECT_TRUE(gl.calls.empty());
}

TEST_F(SurfaceTest, ARefusedSizeIsRetriedAtPowersOfTwo) {
    gl.refuseNonPowerOfTwo = true;
    gxtkSurface* surface = Surface(100, 30);
    std::vector<GLCall> images = gl.Named("TexImage");
    ASSERT_EQ(images.size(), 2u);
    // Once the 100 × 30 size is refused, the texture is made again at the next powers of two, 128
    // × 32. Only 100 × 30 of it is filled, and the scales use 1/128 and 1/32 so that coordinates
    // reach only the filled part.
    EXPECT_EQ(images[1].args, (std::vector<long long>{GL_RGBA, 128, 32}));
    EXPECT_FLOAT_EQ(surface->uscale, 1.0f / 128);
    EXPECT_FLOAT_EQ(surface->vscale, 1.0f / 32);
    EXPECT_EQ(gl.Named("TexSubImage")[0].args, (std::vector<long long>{0, 0, 100, 30, GL_RGBA}));

    gl.calls.clear();
    Surface(1, 3);
    // A side that is already a power of two stays as it is: 1 × 3 becomes 1 × 4.
    EXPECT_EQ(gl.Named("TexImage")[1].args, (std::vector<long long>{GL_RGBA, 1, 4}));
}

TEST_F(SurfaceTest, AStaleErrorDoesNotForceThePowerOfTwoRetry) {
    // Errors that were pending before the upload must not count as a refusal. The texture is made
    // once, at its true size.
    gl.errors = {GL_INVALID_OPERATION, GL_INVALID_ENUM};
    gxtkSurface* surface = Surface(100, 30);
    EXPECT_EQ(gl.Named("TexImage").size(), 1u);
    EXPECT_FLOAT_EQ(surface->uscale, 1.0f / 100);
}

TEST_F(SurfaceTest, ANewContextMakesTheTextureAgainFromTheKeptCopy) {
    gxtkSurface* surface = Surface(6, 2, 3, 200);
    unsigned first = surface->texture;
    device->DrawSurface(surface, 0, 0);
    device->EndRender();
    EXPECT_EQ(gl.Named("GenTexture").size(), 1u) << "drawing in the same context only binds";

    // Raising the host's sequence stands for a new context. The next bind makes a new texture from
    // the kept 6 × 2 × 3 = 36 bytes and deletes nothing.
    host.seq = 2;
    gl.calls.clear();
    gl.uploads.clear();
    device->DrawSurface(surface, 0, 0);
    device->EndRender();
    EXPECT_EQ(surface->seq, 2);
    EXPECT_NE(surface->texture, first);
    EXPECT_TRUE(gl.Named("DeleteTexture").empty()) << "the old texture died with its context";
    EXPECT_EQ(gl.uploads.at(0), std::vector<unsigned char>(36, 200));
    EXPECT_FLOAT_EQ(surface->uscale, 1.0f / 6);
}

TEST_F(SurfaceTest, DiscardDeletesOnlyATextureOfTheCurrentContext) {
    gxtkSurface* current = Surface(2, 2);
    current->Discard();
    EXPECT_EQ(gl.Named("DeleteTexture").size(), 1u);
    EXPECT_EQ(current->seq, -1);
    EXPECT_EQ(current->data, nullptr);

    gxtkSurface* old = Surface(2, 2);
    // The texture belongs to context 1, so Discard frees the data without calling DeleteTexture.
    host.seq = 2;
    gl.calls.clear();
    old->Discard();
    EXPECT_TRUE(gl.Named("DeleteTexture").empty());
    EXPECT_EQ(old->data, nullptr);
}

TEST_F(SurfaceTest, SubDataIsPremultipliedAndUploadedByRowsUnlessFullWidth) {
    gxtkSurface* surface = device->CreateSurface(64, 8);
    EXPECT_EQ(gl.Named("TexImage")[0].args, (std::vector<long long>{GL_RGBA, 64, 8}));
    EXPECT_TRUE(gl.Named("TexSubImage").empty()) << "a created surface has no kept copy";

    // 10 x 3 pixels from an array with a pitch of 12.
    Array<int> pixels(40);
    for (int i = 0; i < 40; ++i) pixels[i] = static_cast<int>(0x80ff4020u);
    gl.calls.clear();
    // The write is 10 wide on a 64-wide surface, so it goes up one row at a time. It starts at
    // offset 4 with pitch 12, and its last pixel is at 4 + 2 × 12 + 9 = 37, which fits in 40.
    device->WritePixels2(surface, pixels, 5, 2, 10, 3, 4, 12);
    std::vector<GLCall> rows = gl.Named("TexSubImage");
    ASSERT_EQ(rows.size(), 3u);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(rows[row].args, (std::vector<long long>{5, 2 + row, 10, 1, GL_RGBA}));
    }
    // 0x80ff4020 is alpha 128, red 255, green 64 and blue 32. Premultiplied and truncated, that
    // gives RGBA 128, 32, 16, 128, at pixel (5, 2) of the kept copy.
    const unsigned char* pixel = surface->data + (2 * 64 + 5) * 4;
    EXPECT_EQ(std::vector<unsigned char>(pixel, pixel + 4),
              (std::vector<unsigned char>{128, 32, 16, 128}));

    gl.calls.clear();
    device->WritePixels2(surface, pixels, 0, 0, 64, 1, 0, 64 /* one row only */);
    EXPECT_TRUE(gl.Named("TexSubImage").empty()) << "the array holds fewer than 64 pixels";
    Array<int> row(64);
    // A row as wide as the surface goes up in one call.
    device->WritePixels2(surface, row, 0, 7, 64, 1, 0, 0);
    EXPECT_EQ(gl.Named("TexSubImage").at(0).args, (std::vector<long long>{0, 7, 64, 1, GL_RGBA}));
}

TEST_F(SurfaceTest, SubDataOutsideTheSurfaceOrIntoAnotherFormatDoesNothing) {
    gxtkSurface* surface = device->CreateSurface(4, 4);
    gxtkSurface* rgb = Surface(4, 4, 3);
    Array<int> pixels(64);
    struct Case {
        gxtkSurface* target;
        int x, y, w, h, offset, pitch;
    };
    // The rejected cases are: x + w = 5 > 4, y + h = 5 > 4, x = -1, an offset of 60 needing 76 >
    // 64 elements, offset -1, zero width, and a depth-3 target. None of them makes a kept copy.
    for (Case c : {Case{surface, 1, 0, 4, 1, 0, 4}, Case{surface, 0, 3, 1, 2, 0, 4},
                   Case{surface, -1, 0, 1, 1, 0, 4}, Case{surface, 0, 0, 4, 4, 60, 4},
                   Case{surface, 0, 0, 2, 2, -1, 4}, Case{surface, 0, 0, 0, 1, 0, 4},
                   Case{rgb, 0, 0, 1, 1, 0, 4}}) {
        gl.calls.clear();
        device->WritePixels2(c.target, pixels, c.x, c.y, c.w, c.h, c.offset, c.pitch);
        EXPECT_TRUE(gl.calls.empty()) << c.x << "," << c.y << " " << c.w << "x" << c.h;
    }
    EXPECT_EQ(surface->data, nullptr);
}

TEST_F(SurfaceTest, SubDataIntoAnOlderContextsTextureWaitsForTheNextBind) {
    gxtkSurface* surface = device->CreateSurface(4, 4);
    host.seq = 2;
    gl.calls.clear();
    Array<int> pixels(16);
    // The texture was made in context 1, so the change goes only into the kept copy. Bind then
    // makes a new texture that includes it.
    device->WritePixels2(surface, pixels, 0, 0, 4, 4, 0, 4);
    EXPECT_TRUE(gl.calls.empty());
    surface->Bind();
    EXPECT_EQ(gl.Named("TexSubImage").size(), 1u) << "the new texture includes the change";
}

TEST_F(SurfaceTest, ReadPixelsFlipsRowsAndPacksArgb) {
    // A 640-wide window whose pixel (x, GL row y) has blue x, green y, red 7, alpha 255.
    gl.windowWidth = 640;
    gl.window.resize(640 * 480 * 4);
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            unsigned char* p = &gl.window[(y * 640 + x) * 4];
            p[0] = static_cast<unsigned char>(x);
            p[1] = static_cast<unsigned char>(y);
            p[2] = 7;
            p[3] = 255;
        }
    }
    device->DrawRect(0, 0, 1, 1);
    Array<int> pixels(2 + 3 * 5);
    // With offset 2 and pitch 5, a 3 × 2 read fills indices 2 to 4 and 7 to 9, and index 5 stays
    // 0. Rows are flipped: 480 - 20 - 2 = 458 is the lowest GL row. Window row 20 is GL row 459,
    // whose green is 459 & 255 = 0xcb.
    device->ReadPixels(pixels, 10, 20, 3, 2, 2, 5);
    EXPECT_EQ(gl.Draws().size(), 1u) << "reading flushes first";
    EXPECT_EQ(gl.Named("ReadPixels")[0].args, (std::vector<long long>{10, 458, 3, 2}));
    // Window row 20 is GL row 459, the upper of the two GL rows read.
    EXPECT_EQ(static_cast<uint32_t>(pixels[2]), 0xff07cb0au);
    EXPECT_EQ(static_cast<uint32_t>(pixels[4]), 0xff07cb0cu);
    EXPECT_EQ(static_cast<uint32_t>(pixels[7]), 0xff07ca0au);
    EXPECT_EQ(pixels[5], 0);

    // Each of these reads is refused with no GL call: 638 + 3 passes 640, 479 + 2 passes 480, and
    // 16 + 3 = 19 elements exceed the 17 in the array.
    for (auto [x, y, w, h, offset, pitch] : {std::array{638, 0, 3, 1, 0, 3},
                                            std::array{0, 479, 1, 2, 0, 1},
                                            std::array{0, 0, 3, 2, 0, 16}}) {
        gl.calls.clear();
        device->ReadPixels(pixels, x, y, w, h, offset, pitch);
        EXPECT_TRUE(gl.Named("ReadPixels").empty()) << x << "," << y;
    }
}

}  // namespace
