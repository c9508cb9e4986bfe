// The device's batching, primitives and state, observed through the GL recorder.
#include <cmath>
#include <functional>

#include "tests/graphics/graphics_fixture.h"

namespace {

using DeviceTest = GraphicsTest;

// Copies the braced values, in order, into an Array<float> of exactly their count.
Array<float> Floats(std::initializer_list<float> values) {
    Array<float> array(static_cast<int>(values.size()));
    int i = 0;
    for (float value : values) array[i++] = value;
    return array;
}

TEST_F(DeviceTest, RectanglesOfDifferentColoursAndMatricesShareOneDrawCall) {
    device->SetColor(255, 0, 0);
    device->SetAlpha(1);
    device->DrawRect(10, 20, 30, 40);
    device->SetColor(0, 0, 255);
    device->SetAlpha(0.5f);
    device->SetMatrix(2, 0, 0, 2, 100, 0);
    device->DrawRect(1, 1, 1, 1);
    device->EndRender();

    std::vector<GLCall> draws = gl.Draws();
    // Both rectangles end up in one indexed draw of 12 indices, six for each quad, even though
    // colour, alpha and matrix changed between them.
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].name, "DrawElements");
    EXPECT_EQ(draws[0].args, (std::vector<long long>{GL_TRIANGLES, 12}));
    // Indices 0-1-2 0-2-3 of each quad; the corners in the order of the rectangle's outline.
    const std::vector<BatchVertex>& v = draws[0].vertices;
    // Vertices arrive six to a quad, so v[6] is the first corner of the second rectangle.
    EXPECT_EQ(v[0].x, 10);
    EXPECT_EQ(v[0].y, 20);
    EXPECT_EQ(v[1].x, 40);
    EXPECT_EQ(v[2].y, 60);
    // Alpha sits in the top byte and red in the lowest, so opaque red reads 0xff0000ff.
    EXPECT_EQ(v[0].color, 0xff0000ffu);
    EXPECT_EQ(v[6].x, 102);  // (1, 1) scaled by 2 and moved 100 right
    EXPECT_EQ(v[6].y, 2);
    EXPECT_EQ(v[6].color, 0x7f7f0000u);  // blue and alpha both 127 after truncation
    EXPECT_TRUE(gl.Named("Enable").empty()) << "an untextured batch leaves texturing off";
}

TEST_F(DeviceTest, ColourPartsAreTruncatedAfterPremultiplying) {
    device->SetColor(255, 128, 1);
    device->SetAlpha(0.5f);
    EXPECT_EQ(device->color, 0x7f00407fu);
    device->SetAlpha(0);
    EXPECT_EQ(device->color, 0u);
}

// Parts out of range saturate (NaN gives 0) and are ORed in unmasked, whatever the others are.
TEST_F(DeviceTest, ColourPartsOutOfRangeSaturateAndOverlap) {
    const float nan = std::nanf("");
    struct Case {
        float r, g, b, alpha;
        uint32_t color;
    };
    // For the last case, red 1048576 is 0x100000 and reaches into blue's byte, while green 1.5
    // becomes 1, shifted to 0x100, giving 0xff100100.
    for (const Case& c : {Case{100, 0, 0, 1, 0xff000064u},
                          Case{256, 0, 0, 1, 0xff000100u},
                          Case{-1, 0, 0, 1, 0xffffffffu},
                          Case{nan, 0, 0, 1, 0xff000000u},
                          Case{3e9f, 0, 0, 1, 0xffffffffu},
                          Case{1, 2, 3, -1e10f, 0x80000000u},
                          Case{0, 0, 0, nan, 0u},
                          Case{255, 255, 255, -0.0f, 0u},
                          Case{1048576, 1.5f, 0, 1, 0xff100100u}}) {
        // The colour is rebuilt from both calls, so each case sets colour and then alpha before
        // reading the packed value.
        device->SetColor(c.r, c.g, c.b);
        device->SetAlpha(c.alpha);
        EXPECT_EQ(device->color, c.color) << c.r << ", " << c.g << ", " << c.b << " at " << c.alpha;
    }
}

TEST_F(DeviceTest, ARectangleThenATexturedQuadMakeTwoDrawCalls) {
    gxtkSurface* surface = Surface(8, 4);
    // Loading the surface records its upload, so the log is cleared to leave only the draws.
    gl.calls.clear();
    device->DrawRect(0, 0, 5, 5);
    device->DrawSurface2(surface, 10, 10, 2, 1, 4, 2);
    device->EndRender();

    std::vector<std::string> names;
    for (const GLCall& call : gl.calls) names.push_back(call.name);
    // The untextured batch is flushed before texturing is turned on for the quad, and texturing is
    // turned off again after it.
    EXPECT_EQ(names, (std::vector<std::string>{"DrawElements", "Enable", "BindTexture",
                                                "DrawElements", "Disable"}));
    std::vector<BatchVertex> quad = gl.Draws()[1].vertices;
    // The source rectangle runs from (2, 1), 4 wide and 2 high, on an 8 by 4 surface, so u runs
    // from 2/8 to 6/8 and v from 1/4 to 3/4. The bottom-right corner lands at (10 + 4, 10 + 2).
    EXPECT_FLOAT_EQ(quad[0].u, 2.0f / 8);
    EXPECT_FLOAT_EQ(quad[0].v, 1.0f / 4);
    EXPECT_FLOAT_EQ(quad[2].u, 6.0f / 8);
    EXPECT_FLOAT_EQ(quad[2].v, 3.0f / 4);
    EXPECT_EQ(quad[2].x, 14);
    EXPECT_EQ(quad[2].y, 12);
}

TEST_F(DeviceTest, The257thQuadFlushesTheFirst256) {
    // 256 quads fill the batch without drawing. The next quad flushes them as 256 * 6 = 1536
    // indices and stays pending as 6.
    for (int i = 0; i < 256; ++i) device->DrawRect(static_cast<float>(i), 0, 1, 1);
    EXPECT_TRUE(gl.Draws().empty());
    device->DrawRect(0, 0, 1, 1);
    ASSERT_EQ(gl.Draws().size(), 1u);
    EXPECT_EQ(gl.Draws()[0].args[1], 1536);
    device->EndRender();
    ASSERT_EQ(gl.Draws().size(), 2u);
    EXPECT_EQ(gl.Draws()[1].args[1], 6);
}

TEST_F(DeviceTest, OvalSegmentsFollowTheSizeRule) {
    struct Case {
        float width;  // of a circle: size = width
        int segments;
    };
    // From these cases: sizes below 16 get 12 segments, and larger sizes round down to a multiple
    // of 4 (19 gives 16, 1021 gives 1020), up to a cap of 1024.
    for (Case c : {Case{0, 12}, Case{11.9f, 12}, Case{15, 12}, Case{16, 16}, Case{19, 16},
                   Case{20, 20}, Case{1021, 1020}, Case{1024, 1024}, Case{5000, 1024}}) {
        gl.calls.clear();
        device->DrawOval(0, 0, c.width, c.width);
        device->Flush();
        std::vector<GLCall> draws = gl.Draws();
        ASSERT_EQ(draws.size(), 1u) << c.width;
        // A fan is drawn unindexed, with the arguments mode, first vertex 0, and segment count.
        EXPECT_EQ(draws[0].args, (std::vector<long long>{GL_TRIANGLE_FAN, 0, c.segments}))
            << c.width;
    }
    // Through a matrix the size is the sum of the two transformed radii: 2 x (10 + 5) = 30.
    gl.calls.clear();
    device->SetMatrix(2, 0, 0, 2, 0, 0);
    device->DrawOval(0, 0, 20, 10);
    device->Flush();
    // 30 rounds down to 28 under the rule above.
    EXPECT_EQ(gl.Draws()[0].args[2], 28);
}

TEST_F(DeviceTest, OvalVerticesGoCounterClockwiseFromTheRightmostPoint) {
    // The centre is (30, 30) with radii 20 and 10. The size is 20 + 10 = 30, which gives 28
    // points. Point 7 of 28 is a quarter turn, and y decreases with the sine.
    device->DrawOval(10, 20, 40, 20);
    device->Flush();
    std::vector<BatchVertex> v = gl.Draws()[0].vertices;
    ASSERT_EQ(v.size(), 28u);
    EXPECT_FLOAT_EQ(v[0].x, 50);
    EXPECT_FLOAT_EQ(v[0].y, 30);
    EXPECT_NEAR(v[7].x, 30, 1e-4);  // a quarter turn: the top of the oval
    EXPECT_NEAR(v[7].y, 20, 1e-4);
}

// The points come from a table kept per segment count; every count, drawn upwards and then
// downwards, must give exactly the single-precision cosine and sine of its angles.
TEST_F(DeviceTest, OvalPointsAreExactForEverySegmentCount) {
    std::vector<int> counts;
    // Going up and then back down reuses the table of each segment count after other counts have
    // been built.
    for (int n = 12; n <= 1024; n += 4) counts.push_back(n);
    for (int n = 1024; n >= 12; n -= 4) counts.push_back(n);
    for (int n : counts) {
        gl.calls.clear();
        float radius = static_cast<float>(n) * 0.5f;
        device->DrawOval(0, 0, static_cast<float>(n), static_cast<float>(n));
        device->Flush();
        std::vector<BatchVertex> v = gl.Draws()[0].vertices;
        ASSERT_EQ(v.size(), static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            // 6.2831855f is 2π in single precision, and the comparison is exact, not approximate.
            float t = static_cast<float>(i) * 6.2831855f / static_cast<float>(n);
            ASSERT_EQ(v[i].x, radius + std::cos(t) * radius) << n << " segments, point " << i;
            ASSERT_EQ(v[i].y, radius - std::sin(t) * radius) << n << " segments, point " << i;
        }
    }
}

TEST_F(DeviceTest, OvalsBatchOnlyWithTheSameSegmentCount) {
    device->DrawOval(0, 0, 10, 10);
    device->DrawOval(50, 0, 10, 10);
    EXPECT_TRUE(gl.Draws().empty());
    // Each fan of 12 becomes its own draw call, but they wait until an oval with a different count
    // (40) arrives. The 40-point fan is then drawn at EndRender.
    device->DrawOval(0, 0, 40, 40);
    EXPECT_EQ(gl.Draws().size(), 2u) << "two fans of 12 flushed by the oval of 40";
    device->EndRender();
    EXPECT_EQ(gl.Draws().back().args, (std::vector<long long>{GL_TRIANGLE_FAN, 0, 40}));
}

TEST_F(DeviceTest, PolygonsBatchByVertexCount) {
    struct Case {
        std::vector<float> floats;
        const char* call;
        long long mode;
        long long count;
    };
    std::vector<float> big(2050, 1.0f);
    // From these cases: one point draws as points, two as a line, three as a triangle, and four as
    // an indexed quad of 6 indices. Five or more points draw as a fan. An empty list draws
    // nothing, and so does one of 1025 points.
    std::vector<Case> cases = {
        {{1, 2}, "DrawArrays", GL_POINTS, 1},
        {{1, 2, 3, 4}, "DrawArrays", GL_LINES, 2},
        {{0, 0, 4, 0, 4, 4, 9}, "DrawArrays", GL_TRIANGLES, 3},  // the odd float is ignored
        {{0, 0, 4, 0, 4, 4, 0, 4}, "DrawElements", GL_TRIANGLES, 6},
        {{0, 0, 4, 0, 4, 4, 2, 6, 0, 4}, "DrawArrays", GL_TRIANGLE_FAN, 5},
        {{}, nullptr, 0, 0},
        {big, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        gl.calls.clear();
        Array<float> points(static_cast<int>(c.floats.size()));
        std::copy(c.floats.begin(), c.floats.end(), points.Data());
        device->DrawPoly(points);
        device->Flush();
        std::vector<GLCall> draws = gl.Draws();
        if (!c.call) {
            EXPECT_TRUE(draws.empty()) << c.floats.size() << " floats";
            continue;
        }
        ASSERT_EQ(draws.size(), 1u) << c.floats.size() << " floats";
        EXPECT_EQ(draws[0].name, c.call);
        EXPECT_EQ(draws[0].args[0], c.mode);
        // The last argument is the count for both call kinds.
        EXPECT_EQ(draws[0].args.back(), c.count);
    }
}

TEST_F(DeviceTest, OnlyPointsAndLinesLandOnPixelCentres) {
    device->DrawPoint(3, 4);
    device->DrawLine(1, 2, 5, 6);
    device->DrawPoly(Floats({7, 8}));
    device->EndRender();
    std::vector<GLCall> draws = gl.Draws();
    ASSERT_EQ(draws.size(), 3u);
    // Points and lines are shifted by half a pixel in each axis to hit pixel centres.
    EXPECT_EQ(draws[0].vertices[0].x, 3.5f);
    EXPECT_EQ(draws[0].vertices[0].y, 4.5f);
    EXPECT_EQ(draws[1].vertices[1].x, 5.5f);
    EXPECT_EQ(draws[1].vertices[1].y, 6.5f);
    EXPECT_EQ(draws[2].vertices[0].x, 7.0f) << "a one-point polygon is not offset";
}

TEST_F(DeviceTest, ClsDropsThePendingPrimitives) {
    device->DrawRect(0, 0, 5, 5);
    device->Cls(255, 0, 51);
    device->EndRender();
    EXPECT_TRUE(gl.Draws().empty());
    // The colour values are recorded exactly as passed to Cls.
    EXPECT_EQ(gl.Named("ClearColor")[0].args, (std::vector<long long>{255, 0, 51, 1}));
    EXPECT_EQ(gl.Named("Clear")[0].args[0], GL_COLOR_BUFFER_BIT);
}

TEST_F(DeviceTest, BlendAndScissorAlwaysFlush) {
    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<std::pair<std::string, std::vector<long long>>> expected;
    };
    std::vector<Case> cases = {
        {"blend 0", [&] { device->SetBlend(0); },
         {{"BlendFunc", {GL_ONE, GL_ONE_MINUS_SRC_ALPHA}}}},
        {"blend 1", [&] { device->SetBlend(1); }, {{"BlendFunc", {GL_ONE, GL_ONE}}}},
        {"blend 2", [&] { device->SetBlend(2); },
         {{"BlendFunc", {GL_ONE, GL_ONE_MINUS_SRC_ALPHA}}}},
        {"whole window", [&] { device->SetScissor(0, 0, 640, 480); },
         {{"Disable", {GL_SCISSOR_TEST}}}},
        {"one pixel less", [&] { device->SetScissor(0, 0, 639, 480); },
         {{"Enable", {GL_SCISSOR_TEST}}, {"Scissor", {0, 0, 639, 480}}}},
        {"box", [&] { device->SetScissor(10, 20, 100, 50); },
         {{"Enable", {GL_SCISSOR_TEST}}, {"Scissor", {10, 410, 100, 50}}}},
    };
    for (const Case& c : cases) {
        // A rectangle is left pending first, so the change must emit its DrawElements before its
        // own GL calls.
        device->DrawRect(0, 0, 1, 1);
        gl.calls.clear();
        c.change();
        ASSERT_EQ(gl.calls.size(), 1 + c.expected.size()) << c.what;
        EXPECT_EQ(gl.calls[0].name, "DrawElements") << c.what;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(gl.calls[i + 1].name, c.expected[i].first) << c.what;
            EXPECT_EQ(gl.calls[i + 1].args, c.expected[i].second) << c.what;
        }
    }
}

TEST_F(DeviceTest, BeginRenderSetsUpTheFrameAndDropsThePendingBatch) {
    // BeginRender reads the frame size from the host, so the values set here become the device's
    // width and height.
    host.windowWidth = 800;
    host.windowHeight = 600;
    device->DrawRect(0, 0, 1, 1);
    device->BeginRender();
    device->EndRender();
    EXPECT_TRUE(gl.Draws().empty());
    EXPECT_EQ(device->Width(), 800);
    EXPECT_EQ(device->Height(), 600);
    EXPECT_EQ(gl.Named("BeginFrame")[0].args, (std::vector<long long>{800, 600}));
    EXPECT_EQ(gl.Named("Enable")[0].args[0], GL_BLEND);
    EXPECT_EQ(gl.Named("BlendFunc")[0].args,
              (std::vector<long long>{GL_ONE, GL_ONE_MINUS_SRC_ALPHA}));
    EXPECT_EQ(gl.Named("Disable")[0].args[0], GL_TEXTURE_2D);
}

TEST_F(DeviceTest, TexturedPolygonsTakeTheirCoordinatesFromTheSourceOffset) {
    gxtkSurface* surface = Surface(16, 16);
    // Each vertex is given as x, y, u, v in pixels, and the source offset (4, 8) is added to u and
    // v. Vertex 1's (4, 0) becomes (8, 8)/16, and vertex 2's v becomes (4 + 8)/16.
    device->DrawPoly2(Floats({0, 0, 0, 0, 8, 0, 4, 0, 8, 8, 4, 4}), surface, 4, 8);
    device->EndRender();
    std::vector<BatchVertex> v = gl.Draws()[0].vertices;
    EXPECT_EQ(gl.Draws()[0].args, (std::vector<long long>{GL_TRIANGLES, 0, 3}));
    EXPECT_FLOAT_EQ(v[1].u, 8.0f / 16);
    EXPECT_FLOAT_EQ(v[1].v, 8.0f / 16);
    EXPECT_FLOAT_EQ(v[2].v, 12.0f / 16);
}

}  // namespace
