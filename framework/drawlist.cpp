// The draw list being recorded and the drawing style. Each writer appends one 20-float record
// carrying a copy of the style; only skew changes are recorded as records of their own.
#include "framework/tova.h"
#include "framework/tova_math.h"

namespace {

// Starts record bb_tova_Sprtup with the style and the command; null when the list is full.
float* begin_record(int command) {
    // Record indices 0 through kMaxRecordIndex are usable; past that the draw is dropped and
    // bb_tova_Sprtup stays put.
    if (bb_tova_Sprtup > kMaxRecordIndex) return nullptr;
    float* record = &bb_tova_TOVA_Draw[bb_tova_Sprtup * kRecordFloats];
    // Each record gets its own copy of the style, so later style changes leave earlier records as
    // they are.
    for (int i = 0; i < kRecordStyleSlots; ++i) record[i] = bb_tova_TOVA_DrawStyle[i];
    record[kRecordCommand] = static_cast<float>(command);
    ++bb_tova_Sprtup;
    return record;
}

void record_operands(int command, float a, float b, float c, float d) {
    if (float* record = begin_record(command)) {
        float* op = record + kRecordOperands;
        op[0] = a;
        op[1] = b;
        op[2] = c;
        op[3] = d;
    }
}

// A box of size w x h placed by its handle factors (0 left/top edge, 1 centre, 2 right/bottom).
void record_box(int command, float x, float y, float w, float h, float hx, float hy) {
    // A handle factor shifts by that many half sizes: with x = 100 and w = 40 the left edge is 100
    // at hx = 0, 80 at hx = 1 and 60 at hx = 2.
    record_operands(command, x - hx * 0.5f * w, y - hy * 0.5f * h, w, h);
}

void set_colour(float r, float g, float b) {
    bb_tova_TOVA_DrawStyle[kStyleRed] = tova_clamp(r, 0.0f, 255.0f);
    bb_tova_TOVA_DrawStyle[kStyleRed + 1] = tova_clamp(g, 0.0f, 255.0f);
    bb_tova_TOVA_DrawStyle[kStyleRed + 2] = tova_clamp(b, 0.0f, 255.0f);
}

// The colour wheel of InkRot and BGRot, written into three style slots from `first`.
void colour_wheel(int first, float degrees, float amplitude, float offset) {
    for (int i = 0; i < 3; ++i) {
        // At degrees 0 the first channel is (amplitude * 0.5 + offset - 0.5) * 255: 255 for
        // amplitude 1 and offset 1, 127.5 for offset 0.5. The other two channels use the same
        // formula 120 and 240 further on, and each is clamped to 0 to 255.
        double c =
            (tova_cos(degrees + 120.0f * i) * amplitude * 0.5 + 0.5 + (offset - 1.0f)) * 255.0;
        bb_tova_TOVA_DrawStyle[first + i] = tova_clamp(static_cast<float>(c), 0.0f, 255.0f);
    }
}

}  // namespace

int bb_tova_DrawImg(int slot, float x, float y, int frame) {
    if (slot < 1 || slot > 99) return 0;
    // A slot loaded with no frames counts as one frame, as the first render makes it.
    int frames = bb_tova_TOVA_ImgD[slot];
    float* record = begin_record(kCmdImage);
    if (!record) return 0;
    record[kRecordSlot] = static_cast<float>(slot);
    record[kRecordOperands] = x;
    record[kRecordOperands + 1] = y;
    // The frame is reduced with tova_rem against the slot's frame count; a slot with 0 frames
    // records frame 0.
    record[kRecordOperands + 2] =
        static_cast<float>(frames == 0 ? 0 : tova_rem(frame, frames));
    return 0;
}

int bb_tova_Rect(float x, float y, float w, float h, float hx, float hy) {
    record_box(kCmdRect, x, y, w, h, hx, hy);
    return 0;
}

int bb_tova_Oval(float x, float y, float w, float h, float hx, float hy) {
    record_box(kCmdOval, x, y, w, h, hx, hy);
    return 0;
}

int bb_tova_Triangle(float x1, float y1, float x2, float y2, float x3, float y3) {
    if (float* record = begin_record(kCmdTriangle)) {
        float* op = record + kRecordOperands;
        op[0] = x1;
        op[1] = y1;
        op[2] = x2;
        op[3] = y2;
        op[4] = x3;
        op[5] = y3;
    }
    return 0;
}

int bb_tova_Line(float x1, float y1, float x2, float y2) {
    record_operands(kCmdLine, x1, y1, x2, y2);
    return 0;
}

int bb_tova_SetSkew(float sx, float sy) {
    bb_tova_TOVA_DrawStyle[kStyleSkewX] = sx;
    bb_tova_TOVA_DrawStyle[kStyleSkewY] = sy;
    // The skew record carries no operands, only the style with the new skew, from which replay
    // takes it.
    begin_record(kCmdSkew);
    return 0;
}

int bb_tova_SetCol(float r, float g, float b, float a) {
    set_colour(r, g, b);
    // A of -100 leaves alpha as it is.
    if (a != -100.0f) bb_tova_Alpha(a);
    return 0;
}

int bb_tova_Alpha(float a) {
    bb_tova_TOVA_DrawStyle[kStyleAlpha] = tova_clamp(a, 0.0f, 1.0f);
    return 0;
}

int bb_tova_SetSize(float x, float y) {
    bb_tova_TOVA_DrawStyle[kStyleScaleX] = x;
    // A y of -37171 makes the scale uniform.
    bb_tova_TOVA_DrawStyle[kStyleScaleY] = y == -37171.0f ? x : y;
    return 0;
}

int bb_tova_SetRot(float r) {
    bb_tova_TOVA_DrawStyle[kStyleRotation] = r;
    return 0;
}

int bb_tova_SetCLSCol(int r, int g, int b, float a) {
    bb_tova_TOVA_DrawStyle[kStyleBgTarget] = static_cast<float>(tova_clamp(r, 0, 255));
    bb_tova_TOVA_DrawStyle[kStyleBgTarget + 1] = static_cast<float>(tova_clamp(g, 0, 255));
    bb_tova_TOVA_DrawStyle[kStyleBgTarget + 2] = static_cast<float>(tova_clamp(b, 0, 255));
    bb_tova_TOVA_DrawStyle[kStyleBgAlpha] = tova_clamp(a, 0.0f, 1.0f);
    return 0;
}

int bb_tova_Ink(int n, float brightness) {
    static const float palette[10][3] = {
        {0.3f, 0.3f, 0.3f}, {1.0f, 0.1f, 0.1f}, {1.0f, 0.5f, 0.1f}, {1.0f, 1.0f, 0.1f},
        {0.1f, 1.0f, 0.1f}, {0.1f, 1.0f, 1.0f}, {0.1f, 0.1f, 1.0f}, {0.5f, 0.1f, 1.0f},
        {1.0f, 0.1f, 0.5f}, {1.0f, 1.0f, 1.0f},
    };
    // Indices outside 1 to 9 take entry 0, the grey. Brightness scales the entry before set_colour
    // clamps: Ink(2, 0.5) gives 127.5, 63.75 and 12.75, and Ink(9, 2) gives 255 on each channel.
    const float* c = palette[n >= 1 && n <= 9 ? n : 0];
    set_colour(c[0] * brightness * 255.0f, c[1] * brightness * 255.0f, c[2] * brightness * 255.0f);
    return 0;
}

int bb_tova_InkRot(float degrees, float amplitude, float offset) {
    colour_wheel(kStyleRed, degrees, amplitude, offset);
    return 0;
}

int bb_tova_BGRot(float degrees, float amplitude, float offset) {
    colour_wheel(kStyleBgTarget, degrees, amplitude, offset);
    // BGRot sets the background alpha to full; InkRot leaves alpha alone.
    bb_tova_TOVA_DrawStyle[kStyleBgAlpha] = 1.0f;
    return 0;
}

int bb_tova_ResetDraw() {
    Array<float>& style = bb_tova_TOVA_DrawStyle;
    // A skew record is written only when skew is in force and the list already has records, so
    // replay drops the skew from here on; the background colour is left as it is.
    if (bb_tova_Sprtup > 0 &&
        (style[kStyleSkewX] != 0.0f || style[kStyleSkewY] != 0.0f)) {
        style[kStyleSkewX] = 0.0f;
        style[kStyleSkewY] = 0.0f;
        begin_record(kCmdSkew);
    }
    style[kStyleAlpha] = 1.0f;
    set_colour(255.0f, 255.0f, 255.0f);
    style[kStyleScaleX] = 1.0f;
    style[kStyleScaleY] = 1.0f;
    style[kStyleRotation] = 0.0f;
    style[kStyleSkewX] = 0.0f;
    style[kStyleSkewY] = 0.0f;
    return 0;
}
