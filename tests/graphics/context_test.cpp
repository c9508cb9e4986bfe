// The graphics module's frame, state and matrix stack.
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "tests/graphics/graphics_fixture.h"

namespace {

// A device that counts the matrices it receives.
class MatrixSpy : public gxtkGraphics {
public:
    int matricesSent = 0;
    int SetMatrix(float a, float b, float c, float d, float e, float f) override {
        ++matricesSent;
        return gxtkGraphics::SetMatrix(a, b, c, d, e, f);
    }
};

class ContextTest : public GraphicsTest {
protected:
    MatrixSpy* spy = nullptr;
    c_GraphicsContext* context = nullptr;

    void SetUp() override {
        spy = new MatrixSpy();
        StartFrame(spy);
        context = bb_graphics_context;
    }

    std::array<float, 6> Matrix() {
        Array<float> m = bb_graphics_GetMatrix();
        return {m[0], m[1], m[2], m[3], m[4], m[5]};
    }
};

TEST_F(ContextTest, AFrameStartsWhiteOpaqueAlphaBlendedAndUnscissored) {
    spy->SetColor(1, 2, 3);
    spy->SetBlend(1);
    spy->SetScissor(5, 5, 5, 5);
    gl.calls.clear();
    bb_graphics_BeginRender();
    EXPECT_EQ(bb_graphics_renderDevice, spy);
    EXPECT_EQ(spy->color, 0xffffffffu);
    EXPECT_EQ(gl.Named("BlendFunc")[0].args,
              (std::vector<long long>{GL_ONE, GL_ONE_MINUS_SRC_ALPHA}));
    EXPECT_EQ(gl.Named("Disable")[0].args[0], GL_SCISSOR_TEST);
    EXPECT_EQ(spy->matricesSent, 0) << "the matrix waits for the first drawing call";
    bb_graphics_DrawRect(0, 0, 1, 1);
    EXPECT_EQ(spy->matricesSent, 1);
    EXPECT_FALSE(spy->transformed);

    bb_graphics_EndRender();
    EXPECT_EQ(bb_graphics_renderDevice, nullptr);
}

TEST_F(ContextTest, SettersStoreAndSendAtOnce) {
    bb_graphics_SetColor(10, 20, 30);
    bb_graphics_SetAlpha(1);
    EXPECT_EQ(spy->color, 0xff1e140au);
    bb_graphics_SetScissor(1.9f, 2.9f, 10.5f, 20.5f);
    EXPECT_EQ(gl.Named("Scissor")[0].args, (std::vector<long long>{1, 480 - 2 - 20, 10, 20}));
    EXPECT_EQ(context->m_scissorX, 1.9f);
    bb_graphics_SetBlend(1);
    EXPECT_EQ(context->m_blend, 1);
    EXPECT_EQ(gl.Named("BlendFunc").back().args, (std::vector<long long>{GL_ONE, GL_ONE}));
}

TEST_F(ContextTest, SeveralMatrixOperationsAreSentOnceAtTheNextDraw) {
    bb_graphics_Translate(10, 20);
    bb_graphics_Scale(2, 3);
    bb_graphics_Rotate(30);
    bb_graphics_PushMatrix();
    bb_graphics_Translate(1, 1);
    bb_graphics_PopMatrix();
    EXPECT_EQ(spy->matricesSent, 0);
    bb_graphics_DrawLine(0, 0, 1, 1);
    bb_graphics_DrawOval(0, 0, 1, 1);
    bb_graphics_DrawRect(0, 0, 1, 1);
    EXPECT_EQ(spy->matricesSent, 1);
    EXPECT_EQ(spy->dx, 10);
    EXPECT_EQ(spy->dy, 20);
}

TEST_F(ContextTest, TransformPostMultiplies) {
    // Translate then scale: the scale applies to a point first, then the move.
    bb_graphics_Translate(10, 20);
    bb_graphics_Scale(2, 3);
    EXPECT_EQ(Matrix(), (std::array<float, 6>{2, 0, 0, 3, 10, 20}));
    bb_graphics_Translate(1, 1);
    EXPECT_EQ(Matrix(), (std::array<float, 6>{2, 0, 0, 3, 12, 23}));
    bb_graphics_SetMatrix(1, 2, 3, 4, 5, 6);
    bb_graphics_Transform(1, 0, 0, 1, 1, 1);
    EXPECT_EQ(Matrix(), (std::array<float, 6>{1, 2, 3, 4, 9, 12}));
}

TEST_F(ContextTest, RotateTurnsTheXAxisTowardsNegativeY) {
    bb_graphics_Rotate(90);
    std::array<float, 6> m = Matrix();
    EXPECT_NEAR(m[0], 0, 1e-7);
    EXPECT_EQ(m[1], -1);
    EXPECT_EQ(m[2], 1);
    EXPECT_NEAR(m[3], 0, 1e-7);
    bb_graphics_SetMatrix(1, 0, 0, 1, 0, 0);
    Array<float> point(2);
    point[0] = 10;
    bb_graphics_Rotate(90);
    bb_graphics_DrawPoly(point);
    spy->EndRender();
    BatchVertex v = gl.Draws().back().vertices[0];
    EXPECT_NEAR(v.x, 0, 1e-5);
    EXPECT_NEAR(v.y, -10, 1e-5);
}

// An image's matrix is built in one step and kept in parts over runs of records; it must equal,
// bit for bit, the matrix that the four operations make one by one, whatever the values: zeros
// of both signs, turns of zero and not, huge and tiny values. NaN must stay NaN.
TEST_F(ContextTest, AnImageMatrixEqualsItsOperationsMadeOneByOne) {
    const float nan = std::nanf("");
    const float inf = std::numeric_limits<float>::infinity();
    const std::array<float, 6> bases[] = {{1, 0, 0, 1, 0, 0},
                                          {1.6f, 0, 0, 1.6f, 0, 0},
                                          {1.6f, 0.2f, 0.1f, 1.6f, 3, 4},
                                          {-0.0f, 0, -0.0f, 1, -0.0f, 0},
                                          {0.90099f, 0, 0, 0.90099f, 50, 37.5f}};
    const float positions[][2] = {{0, 0}, {-0.0f, 0}, {12.5f, -7}, {-1e30f, 3}};
    const float degrees[] = {0, -0.0f, 30, 30, -45, 90, 1e-40f, nan, 0};
    const float scales[][2] = {{1, 1},    {-1, 1},  {0, 2},    {-0.0f, 1},
                               {2.5f, 2}, {inf, 1}, {1, -0.0f}};
    const float handles[][2] = {{0, 0}, {16, 16}, {16, 0}, {-3.5f, 2}};
    auto same = [](float a, float b) {
        return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
    };
    for (const auto& base : bases) {
        for (const auto& p : positions) {
            for (float r : degrees) {
                for (const auto& s : scales) {
                    for (const auto& h : handles) {
                        bb_graphics_SetMatrix(base[0], base[1], base[2], base[3], base[4], base[5]);
                        bb_graphics_PushMatrix();
                        bb_graphics_Translate(p[0], p[1]);
                        bb_graphics_Rotate(r);
                        bb_graphics_Scale(s[0], s[1]);
                        bb_graphics_Translate(-h[0], -h[1]);
                        std::array<float, 6> expected = Matrix();
                        bb_graphics_PopMatrix();
                        context->m_matrixChanged = false;

                        ASSERT_EQ(
                            RenderDeviceWithImageMatrix(p[0], p[1], r, s[0], s[1], h[0], h[1]),
                            spy);
                        const float sent[] = {spy->xx, spy->xy, spy->yx, spy->yy, spy->dx, spy->dy};
                        for (int i = 0; i < 6; ++i) {
                            ASSERT_TRUE(same(sent[i], expected[i]))
                                << "element " << i << ": " << sent[i] << " for " << expected[i]
                                << " at position " << p[0] << ", turn " << r << ", scale " << s[0]
                                << ", handle " << h[0];
                        }
                        EXPECT_EQ(Matrix(), base) << "the context keeps its own matrix";
                        EXPECT_TRUE(context->m_matrixChanged) << "and sends it at the next draw";
                    }
                }
            }
        }
    }
}

TEST_F(ContextTest, OperationsThatCancelOutLeaveTheMatrixUntransformed) {
    bb_graphics_Translate(5, 0);
    EXPECT_TRUE(context->m_transformed);
    bb_graphics_Translate(-5, 0);
    EXPECT_FALSE(context->m_transformed);
    EXPECT_TRUE(context->m_matrixChanged);
}

TEST_F(ContextTest, TheStackGrowsByDoublingAndPopsInReverseOrder) {
    for (int i = 0; i < 33; ++i) {
        bb_graphics_SetMatrix(static_cast<float>(i), 0, 0, 1, 0, 0);
        bb_graphics_PushMatrix();
    }
    EXPECT_EQ(context->m_matrixStack.Length(), 384);
    EXPECT_EQ(context->m_matrixTop, 198);
    for (int i = 32; i >= 0; --i) {
        bb_graphics_PopMatrix();
        EXPECT_EQ(context->m_xx, static_cast<float>(i));
    }
    EXPECT_EQ(context->m_matrixTop, 0);
}

TEST_F(ContextTest, PoppingAnEmptyStackChangesNothing) {
    bb_graphics_Translate(3, 4);
    bb_graphics_DrawRect(0, 0, 1, 1);
    bb_graphics_PopMatrix();
    EXPECT_EQ(context->m_matrixTop, 0);
    EXPECT_EQ(Matrix(), (std::array<float, 6>{1, 0, 0, 1, 3, 4}));
    EXPECT_FALSE(context->m_matrixChanged);
}

TEST_F(ContextTest, MatrixArraysShorterThanSixAreIgnored) {
    Array<float> shortArray(5);
    bb_graphics_SetMatrix2(shortArray);
    bb_graphics_Transform2(shortArray);
    bb_graphics_GetMatrix2(shortArray);
    EXPECT_EQ(Matrix(), (std::array<float, 6>{1, 0, 0, 1, 0, 0}));
    EXPECT_EQ(shortArray[0], 0);
}

TEST_F(ContextTest, OutsideAFrameSettersOnlyStoreAndDrawingDoesNothing) {
    bb_graphics_EndRender();
    bb_graphics_SetColor(1, 2, 3);
    bb_graphics_SetScissor(0, 0, 1, 1);
    bb_graphics_DrawRect(0, 0, 1, 1);
    spy->EndRender();
    EXPECT_EQ(context->m_red, 1);
    EXPECT_TRUE(gl.calls.empty());
}

}  // namespace
