// Images: frame layout, flags, loading, the default font, drawing, and the fatal layout errors.
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>

#include "tests/graphics/graphics_fixture.h"

namespace {

using ImageTest = GraphicsTest;

std::vector<std::pair<int, int>> FramePositions(c_Image* image) {
    std::vector<std::pair<int, int>> positions;
    for (int i = 0; i < image->m_frames.Length(); ++i) {
        positions.emplace_back(image->m_frames[i]->m_x, image->m_frames[i]->m_y);
    }
    return positions;
}

TEST_F(ImageTest, AGridWrapsRowByRow) {
    host.AddFile("vorlan://data/sheet.png", 64, 64, 4);
    c_Image* image = bb_graphics_LoadImage2(String(u"sheet.png"), 32, 32, 3, 0);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(FramePositions(image),
              (std::vector<std::pair<int, int>>{{0, 0}, {32, 0}, {0, 32}}));
    EXPECT_EQ(image->m_width, 32);
    EXPECT_EQ(image->m_flags, 0);

    host.AddFile("vorlan://data/cells.png", 360, 180, 4);
    c_Image* cells = bb_graphics_LoadImage2(String(u"cells.png"), 36, 36, 47, 0);
    std::vector<std::pair<int, int>> positions = FramePositions(cells);
    ASSERT_EQ(positions.size(), 47u);
    EXPECT_EQ(positions[9], std::make_pair(324, 0));
    EXPECT_EQ(positions[10], std::make_pair(0, 36));
    EXPECT_EQ(positions[46], std::make_pair(216, 144));
}

TEST_F(ImageTest, AStripCutsTheWidthIntoEqualFrames) {
    host.AddFile("vorlan://data/strip.png", 100, 10, 4);
    c_Image* image = bb_graphics_LoadImage(String(u"strip.png"), 3, 0);
    EXPECT_EQ(image->m_width, 33);
    EXPECT_EQ(image->m_height, 10);
    EXPECT_EQ(FramePositions(image),
              (std::vector<std::pair<int, int>>{{0, 0}, {33, 0}, {66, 0}}));
}

TEST_F(ImageTest, FlagsTrimBordersCentreTheHandleAndMarkWholeSurfaces) {
    struct Case {
        int width, height, frames, flags;
        int frameWidth, frameHeight;
        float handleX, handleY;
        int flagsAfter;
        std::pair<int, int> firstFrame;
    };
    for (Case c : {Case{34, 20, 1, 1 + 2, 32, 20, 16, 10, 2, {1, 0}},
                   Case{34, 20, 1, 4, 34, 18, 0, 0, 4, {0, 1}},
                   Case{1024, 1024, 1, 0, 1024, 1024, 0, 0, 0x10000, {0, 0}},
                   Case{1024, 1024, 1, 1, 1024, 1024, 512, 512, 0x10000, {0, 0}},
                   Case{64, 32, 2, 1, 32, 32, 16, 16, 0, {0, 0}}}) {
        host.AddFile("vorlan://data/f.png", c.width, c.height, 4);
        c_Image* image = bb_graphics_LoadImage2(String(u"f.png"), c.width / c.frames, c.height,
                                                c.frames, c.flags);
        std::string what = std::to_string(c.width) + " flags " + std::to_string(c.flags);
        EXPECT_EQ(image->m_width, c.frameWidth) << what;
        EXPECT_EQ(image->m_height, c.frameHeight) << what;
        EXPECT_EQ(image->m_handleX, c.handleX) << what;
        EXPECT_EQ(image->m_handleY, c.handleY) << what;
        EXPECT_EQ(image->m_flags, c.flagsAfter) << what;
        EXPECT_EQ(FramePositions(image)[0], c.firstFrame) << what;
    }
}

TEST_F(ImageTest, SetHandleClearsTheCentreFlag) {
    c_Image* image = (new c_Image())->m_new();
    image->m_flags = 1 | 2;
    image->p_SetHandle(3, 4);
    EXPECT_EQ(image->m_flags, 2);
    EXPECT_EQ(image->m_handleX, 3);
    EXPECT_EQ(image->m_handleY, 4);
}

TEST_F(ImageTest, AFileThatDoesNotLoadGivesNull) {
    EXPECT_EQ(bb_graphics_LoadImage(String(u"missing.png"), 1, 0), nullptr);
    EXPECT_EQ(bb_graphics_LoadImage2(String(u"missing.png"), 1, 1, 1, 0), nullptr);
    EXPECT_EQ(host.opened.back(), "vorlan://data/missing.png");
}

TEST_F(ImageTest, TheDefaultFontIs96TrimmedFramesLoadedOnce) {
    host.AddFile("vorlan://data/ruxa_font.png", 960, 16, 4);
    c_GraphicsContext* context = bb_graphics_context;
    context->m_defaultFont = nullptr;
    bb_graphics_SetFont(nullptr, 0);
    c_Image* font = context->m_font;
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(context->m_defaultFont, font);
    EXPECT_EQ(context->m_firstChar, 32);
    EXPECT_EQ(font->m_frames.Length(), 96);
    EXPECT_EQ(font->m_width, 8);
    EXPECT_EQ(font->m_height, 16);
    EXPECT_EQ(FramePositions(font)[0], std::make_pair(1, 0));
    EXPECT_EQ(FramePositions(font)[95], std::make_pair(951, 0));

    c_Image* other = (new c_Image())->m_new();
    bb_graphics_SetFont(other, 65);
    EXPECT_EQ(context->m_font, other);
    EXPECT_EQ(context->m_firstChar, 65);
    size_t opened = host.opened.size();
    bb_graphics_SetFont(nullptr, 65);
    EXPECT_EQ(context->m_font, font);
    EXPECT_EQ(host.opened.size(), opened) << "the default font is loaded once";
}

TEST_F(ImageTest, DrawImagePutsTheHandleAtThePoint) {
    host.AddFile("vorlan://data/two.png", 20, 10, 4);
    c_Image* image = bb_graphics_LoadImage2(String(u"two.png"), 10, 10, 2, 1);
    bb_graphics_DrawImage(image, 100, 50, 1);
    device->EndRender();
    std::vector<BatchVertex> quad = gl.Draws().at(0).vertices;
    EXPECT_EQ(quad[0].x, 95);
    EXPECT_EQ(quad[0].y, 45);
    EXPECT_FLOAT_EQ(quad[0].u, 0.5f);  // frame 1 starts half-way across the sheet
    EXPECT_FLOAT_EQ(quad[2].u, 1.0f);
}

TEST_F(ImageTest, DrawImage2TurnsAndScalesAboutTheHandle) {
    host.AddFile("vorlan://data/one.png", 10, 4, 4);
    c_Image* image = bb_graphics_LoadImage2(String(u"one.png"), 10, 4, 1, 1);
    ASSERT_TRUE(image->m_flags & c_Image::m_WholeSurface);
    bb_graphics_DrawImage2(image, 100, 50, 90, 2, 2, 0);
    EXPECT_EQ(bb_graphics_context->m_matrixTop, 0);
    EXPECT_FALSE(bb_graphics_context->m_transformed);
    bb_graphics_DrawRect(1, 2, 3, 4);
    device->EndRender();
    // The frame's top-left corner (5 left of and 2 above the handle) is scaled by 2 and turned
    // a quarter counter-clockwise about (100, 50).
    BatchVertex corner = gl.Draws().at(0).vertices[0];
    EXPECT_NEAR(corner.x, 96, 1e-4);
    EXPECT_NEAR(corner.y, 60, 1e-4);
    // The image's matrix served its quad alone: a rectangle after it is placed untransformed.
    BatchVertex rect = gl.Draws().at(1).vertices[0];
    EXPECT_EQ(rect.x, 1);
    EXPECT_EQ(rect.y, 2);
}

// An image's matrix and quad worked out here from the matrix rules alone, apart from the
// module's steps: the turn's cosine and sine in double precision rounded to float, each
// operation post-multiplied as written, and each corner (x, y) taken to
// (x * xx + y * yx + dx, x * xy + y * yy + dy).
struct Affine {
    float xx, xy, yx, yy, dx, dy;

    Affine Then(float a, float b, float c, float d, float e, float f) const {
        return {xx * a + yx * b, xy * a + yy * b, xx * c + yx * d,
                xy * c + yy * d, xx * e + yx * f + dx, xy * e + yy * f + dy};
    }
};

// The quad's corners as GL draws them, six a quad: x, y each.
std::array<std::pair<float, float>, 6> ExpectedQuad(const Affine& base, float x, float y,
                                                    float degrees, float scaleX, float scaleY,
                                                    float handleX, float handleY, int w, int h) {
    float radians = degrees * 0.017453292f;
    float c = static_cast<float>(std::cos(static_cast<double>(radians)));
    float s = static_cast<float>(std::sin(static_cast<double>(radians)));
    Affine m = base.Then(1, 0, 0, 1, x, y)
                   .Then(c, -s, s, c, 0, 0)
                   .Then(scaleX, 0, 0, scaleY, 0, 0)
                   .Then(1, 0, 0, 1, -handleX, -handleY);
    const float across[4] = {0, static_cast<float>(w), static_cast<float>(w), 0};
    const float down[4] = {0, 0, static_cast<float>(h), static_cast<float>(h)};
    std::array<std::pair<float, float>, 6> quad;
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i) {
        int k = order[i];
        quad[i] = {across[k] * m.xx + down[k] * m.yx + m.dx,
                   across[k] * m.xy + down[k] * m.yy + m.dy};
    }
    return quad;
}

// An image's quad is built in one step, from parts kept over runs of images; it must equal, bit
// for bit, the quad that the four matrix operations made one by one and a plain draw at the
// origin give, and the quad worked out above, whatever the values: zeros of both signs, turns of
// zero, of next to nothing and more, huge and tiny values, a frame and a whole surface of other
// sizes drawn one after the other alike. NaN must stay NaN.
TEST_F(ImageTest, AnImageQuadEqualsItsOperationsMadeOneByOne) {
    host.AddFile("vorlan://data/sheet.png", 64, 32, 4);
    c_Image* sheet = bb_graphics_LoadImage2(String(u"sheet.png"), 32, 32, 2, 0);
    host.AddFile("vorlan://data/whole.png", 24, 16, 4);
    c_Image* whole = bb_graphics_LoadImage2(String(u"whole.png"), 24, 16, 1, 0);
    ASSERT_TRUE(whole->m_flags & c_Image::m_WholeSurface);
    const float nan = std::nanf("");
    const float inf = std::numeric_limits<float>::infinity();
    const Affine bases[] = {{1, 0, 0, 1, 0, 0},
                            {1.6f, 0, 0, 1.6f, 0, 0},
                            {1.6f, 0.2f, 0.1f, 1.6f, 3, 4},
                            {-0.0f, 0, -0.0f, 1, -0.0f, 0},
                            {1, -0.0f, -0.0f, 1, -0.0f, -0.0f},
                            {0.90099f, 0, 0, 0.90099f, 50, 37.5f}};
    const float positions[][2] = {{0, 0}, {-0.0f, 0}, {12.5f, -7}, {-1e30f, 3}};
    const float degrees[] = {0, -0.0f, 30, 30, -45, 90, 1e-6f, -1e-30f, 1e-40f, nan, 0};
    const float scales[][2] = {{1, 1},    {-1, 1},  {0, 2},    {-0.0f, 1},
                               {2.5f, 2}, {inf, 1}, {1, -0.0f}};
    const float handles[][2] = {{0, 0}, {16, 16}, {16, 0}, {-3.5f, 2}};

    // Frame 1 (or the whole surface) drawn the long way and then by DrawImage2: the two quads'
    // vertices, six a quad as GL draws them.
    auto draw_both_ways = [&](c_Image* image, const Affine& base, const float* p, float r,
                              const float* s) {
        bb_graphics_SetMatrix(base.xx, base.xy, base.yx, base.yy, base.dx, base.dy);
        bb_graphics_PushMatrix();
        bb_graphics_Translate(p[0], p[1]);
        bb_graphics_Rotate(r);
        bb_graphics_Scale(s[0], s[1]);
        bb_graphics_Translate(-image->m_handleX, -image->m_handleY);
        if (image == whole) {
            ValidatedRenderDevice()->DrawSurface(image->m_surface, 0, 0);
        } else {
            ValidatedRenderDevice()->DrawSurface2(image->m_surface, 0, 0, 32, 0, 32, 32);
        }
        bb_graphics_PopMatrix();
        bb_graphics_DrawImage2(image, p[0], p[1], r, s[0], s[1], image == whole ? 0 : 1);
        gl.calls.clear();
        device->Flush();
        return gl.Draws().at(0).vertices;
    };
    auto same = [](float a, float b) {
        return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
    };
    for (const auto& h : handles) {
        sheet->p_SetHandle(h[0], h[1]);
        whole->p_SetHandle(h[0], h[1]);
        for (const Affine& base : bases) {
            for (const auto& p : positions) {
                for (float r : degrees) {
                    for (const auto& s : scales) {
                        // The two images one after the other, alike but for their size.
                        for (c_Image* image : {sheet, whole}) {
                            std::vector<BatchVertex> drawn = draw_both_ways(image, base, p, r, s);
                            ASSERT_EQ(drawn.size(), 12u);
                            auto expected = ExpectedQuad(base, p[0], p[1], r, s[0], s[1], h[0],
                                                         h[1], image == whole ? 24 : 32,
                                                         image == whole ? 16 : 32);
                            for (int i = 0; i < 6; ++i) {
                                const BatchVertex &made = drawn[i + 6], &long_way = drawn[i];
                                ASSERT_TRUE(same(made.x, long_way.x) &&
                                            same(made.y, long_way.y) &&
                                            std::memcmp(&made.u, &long_way.u, 12) == 0 &&
                                            same(made.x, expected[i].first) &&
                                            same(made.y, expected[i].second))
                                    << "vertex " << i << ": " << made.x << ", " << made.y
                                    << " for " << long_way.x << ", " << long_way.y
                                    << " the long way and " << expected[i].first << ", "
                                    << expected[i].second << " by the rules, at position "
                                    << p[0] << ", turn " << r << ", scale " << s[0]
                                    << ", handle " << h[0] << ", base " << base.xx
                                    << ", size " << image->m_width;
                            }
                        }
                    }
                }
            }
        }
    }
    // The context keeps its own matrix, and sends it at the next drawing call.
    EXPECT_EQ(CurrentMatrix().dx, bases[5].dx);
    EXPECT_TRUE(bb_graphics_context->m_matrixChanged);
}

TEST_F(ImageTest, NothingIsDrawnForAMissingFrameOrImage) {
    host.AddFile("vorlan://data/two.png", 20, 10, 4);
    c_Image* image = bb_graphics_LoadImage2(String(u"two.png"), 10, 10, 2, 0);
    host.AddFile("vorlan://data/none.png", 20, 10, 4);
    c_Image* empty = bb_graphics_LoadImage(String(u"none.png"), 0, 0);
    EXPECT_EQ(empty->m_frames.Length(), 0);
    Array<float> points(4);
    for (auto [drawn, frame] : std::vector<std::pair<c_Image*, int>>{
             {image, 2}, {image, -1}, {empty, 0}, {nullptr, 0}}) {
        bb_graphics_DrawImage(drawn, 0, 0, frame);
        bb_graphics_DrawImage2(drawn, 0, 0, 0, 1, 1, frame);
        bb_graphics_DrawPoly2(points, drawn, frame);
    }
    device->EndRender();
    EXPECT_TRUE(gl.Draws().empty());
    EXPECT_EQ(bb_graphics_context->m_matrixTop, 0);
}

TEST_F(ImageTest, DrawPoly2OffsetsByTheFrame) {
    host.AddFile("vorlan://data/two.png", 20, 10, 4);
    c_Image* image = bb_graphics_LoadImage2(String(u"two.png"), 10, 10, 2, 0);
    Array<float> points(4);
    points[2] = 5;
    bb_graphics_DrawPoly2(points, image, 1);
    device->EndRender();
    EXPECT_FLOAT_EQ(gl.Draws().at(0).vertices[0].u, 15.0f / 20);
}

// Runs a fatal layout error in a child process: the message goes to standard output, so it is
// sent to standard error where the death test reads it; end of input ends the debug prompt.
void FailLayout(const std::function<void()>& layout) {
    std::freopen("/dev/null", "r", stdin);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    layout();
}

TEST_F(ImageTest, LayoutErrorsAreFatal) {
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    gxtkSurface* sheet = Surface(64, 64);
    auto grid = [sheet](int w, int h, int n) {
        (new c_Image())->m_new()->p_Init2(sheet, 0, 0, w, h, n, 0, nullptr, 0, 0, 64, 64);
    };
    EXPECT_EXIT(FailLayout([&] { grid(65, 8, 1); }), testing::ExitedWithCode(255),
                "Vorlan Runtime Error : Image frame outside surface");
    EXPECT_EXIT(FailLayout([&] { grid(32, 32, 5); }), testing::ExitedWithCode(255),
                "Vorlan Runtime Error : Image frame outside surface");
    EXPECT_EXIT(FailLayout([&] {
                    c_Image* image = (new c_Image())->m_new()->p_Init(sheet, 1, 0);
                    image->p_Init(sheet, 1, 0);
                }),
                testing::ExitedWithCode(255), "Vorlan Runtime Error : Image already initialized");
    EXPECT_EXIT(FailLayout([&] {
                    c_Image* image = (new c_Image())->m_new()->p_Init(sheet, 1, 0);
                    image->p_Init2(sheet, 0, 0, 8, 8, 1, 0, nullptr, 0, 0, 64, 64);
                }),
                testing::ExitedWithCode(255), "Vorlan Runtime Error : Image already initialized");
}

}  // namespace
