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
    // Counts each SetMatrix call so tests can check how many times the matrix reaches the device.
    int matricesSent = 0;
    // The call is counted, then handed to the base device so it still receives the matrix.
    int SetMatrix(float a, float b, float c, float d, float e, float f) override {
        ++matricesSent;
        return gxtkGraphics::SetMatrix(a, b, c, d, e, f);
    }
};

// Each test starts inside a frame whose render device is the spy, and keeps the global context for
// direct field checks.
class ContextTest : public GraphicsTest {
protected:
    MatrixSpy* spy = nullptr;
    c_GraphicsContext* context = nullptr;

    void SetUp() override {
        spy = new MatrixSpy();
        StartFrame(spy);
        context = bb_graphics_context;
    }

    // Copies the six matrix entries (ix, iy, jx, jy, tx, ty) into a std::array so whole matrices
    // compare with one EXPECT_EQ.
    std::array<float, 6> Matrix() {
        Array<float> m = bb_graphics_GetMatrix();
        return {m[0], m[1], m[2], m[3], m[4], m[5]};
    }
};

TEST_F(ContextTest, AFrameStartsWhiteOpaqueAlphaBlendedAndUnscissored) {
    spy->SetColor(1, 2, 3);
    spy->SetBlend(1);
    spy->SetScissor(5, 5, 5, 5);
    // Clears the recorded GL calls so only those made by BeginRender are checked below.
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
    // Colour is packed with red in the low byte: 10, 20, 30 and alpha 255 become 0x0a, 0x14, 0x1e
    // and 0xff, which reads as 0xff1e140a.
    EXPECT_EQ(spy->color, 0xff1e140au);
    bb_graphics_SetScissor(1.9f, 2.9f, 10.5f, 20.5f);
    // The values are truncated to 1, 2, 10 and 20, and y is counted from the bottom of a 480-high
    // surface: 480 - 2 - 20 = 458. The context keeps the unrounded 1.9.
    EXPECT_EQ(gl.Named("Scissor")[0].args, (std::vector<long long>{1, 480 - 2 - 20, 10, 20}));
    EXPECT_EQ(context->m_scissorX, 1.9f);
    bb_graphics_SetBlend(1);
    EXPECT_EQ(context->m_blend, 1);
    EXPECT_EQ(gl.Named("BlendFunc").back().args, (std::vector<long long>{GL_ONE, GL_ONE}));
}

// Push and pop restore the matrix before the first draw, and later draws with no change send
// nothing more, so one send covers all three draws.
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
    // The new move is scaled by the current matrix: 10 + 2*1 = 12 and 20 + 3*1 = 23.
    bb_graphics_Translate(1, 1);
    EXPECT_EQ(Matrix(), (std::array<float, 6>{2, 0, 0, 3, 12, 23}));
    bb_graphics_SetMatrix(1, 2, 3, 4, 5, 6);
    bb_graphics_Transform(1, 0, 0, 1, 1, 1);
    // tx = 1*1 + 3*1 + 5 = 9 and ty = 2*1 + 4*1 + 6 = 12.
    EXPECT_EQ(Matrix(), (std::array<float, 6>{1, 2, 3, 4, 9, 12}));
}

TEST_F(ContextTest, RotateTurnsTheXAxisTowardsNegativeY) {
    bb_graphics_Rotate(90);
    std::array<float, 6> m = Matrix();
    // cos(90 degrees) in floating point is not exactly 0, so near-equality is used.
    EXPECT_NEAR(m[0], 0, 1e-7);
    EXPECT_EQ(m[1], -1);
    EXPECT_EQ(m[2], 1);
    EXPECT_NEAR(m[3], 0, 1e-7);
    bb_graphics_SetMatrix(1, 0, 0, 1, 0, 0);
    Array<float> point(2);
    point[0] = 10;
    bb_graphics_Rotate(90);
    bb_graphics_DrawPoly(point);
    // Ending the device's render flushes the batch so the drawn vertex is recorded.
    spy->EndRender();
    BatchVertex v = gl.Draws().back().vertices[0];
    EXPECT_NEAR(v.x, 0, 1e-5);
    EXPECT_NEAR(v.y, -10, 1e-5);
}

TEST_F(ContextTest, OperationsThatCancelOutLeaveTheMatrixUntransformed) {
    bb_graphics_Translate(5, 0);
    EXPECT_TRUE(context->m_transformed);
    bb_graphics_Translate(-5, 0);
    // Transformed is worked out from the values, so it clears when the matrix is identity again,
    // but the change still has to be sent.
    EXPECT_FALSE(context->m_transformed);
    EXPECT_TRUE(context->m_matrixChanged);
}

TEST_F(ContextTest, TheStackGrowsByDoublingAndPopsInReverseOrder) {
    for (int i = 0; i < 33; ++i) {
        bb_graphics_SetMatrix(static_cast<float>(i), 0, 0, 1, 0, 0);
        bb_graphics_PushMatrix();
    }
    // 33 matrices of six floats fill 198 entries; the capacity reached 384 by doubling.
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
    // Only the draw sent the matrix, and the failed pop did not mark it as changed again.
    EXPECT_FALSE(context->m_matrixChanged);
}

TEST_F(ContextTest, MatrixArraysShorterThanSixAreIgnored) {
    Array<float> shortArray(5);
    bb_graphics_SetMatrix2(shortArray);
    bb_graphics_Transform2(shortArray);
    bb_graphics_GetMatrix2(shortArray);
    EXPECT_EQ(Matrix(), (std::array<float, 6>{1, 0, 0, 1, 0, 0}));
    // GetMatrix2 leaves a short array unwritten.
    EXPECT_EQ(shortArray[0], 0);
}

TEST_F(ContextTest, OutsideAFrameSettersOnlyStoreAndDrawingDoesNothing) {
    bb_graphics_EndRender();
    bb_graphics_SetColor(1, 2, 3);
    bb_graphics_SetScissor(0, 0, 1, 1);
    bb_graphics_DrawRect(0, 0, 1, 1);
    spy->EndRender();
    EXPECT_EQ(context->m_red, 1);
    // The setters still stored their values, yet no GL call was recorded.
    EXPECT_TRUE(gl.calls.empty());
}

}  // namespace
