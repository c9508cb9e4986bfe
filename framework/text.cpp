// Bitmap-font text: layout with the kerning table, anchors, rotation, the wave, line breaks at a
// backslash followed by 'n', and escape pairs that show control-button pictures. Each visible
// glyph becomes one image record of the draw list.
#include "framework/backend.h"
#include "framework/tova.h"
#include "framework/tova_math.h"

// Advance of each character code 32..143 in font pixels, 16 codes a row.
// clang-format off
const int kFontKerning[kFontKerningCount] = {
    24, 9, 17, 22, 22, 22, 22, 9, 15, 15, 23, 22, 9, 22, 9, 22,
    22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 9, 9, 22, 22, 22, 22,
    22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22,
    22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 15, 22, 15, 22, 22,
    9, 22, 22, 22, 22, 22, 22, 22, 22, 11, 18, 22, 9, 22, 22, 22,
    22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 18, 9, 18, 22, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};
// clang-format on

namespace {

constexpr char16_t kEscapeChar = 0xAC;

// The escape's letters; the frame is 96 + the letter's position (plus a shift for the keyboard).
constexpr char16_t kEscapeLetters[] = u"JKLIUOQEFWSAD";
// The frame shown instead during the pad's blink, or 0 for none.
constexpr int kEscapeBlink[] = {109, 109, 109, 109, 110, 110, 0, 0, 0, 104, 104, 104, 104};

int kerning(char16_t c) { return c >= 32 && c <= 141 ? bb_tova_TOVA_FontKern[c - 32] : 0; }

// The frame that the escape pair (escape, d) shows for the current control method.
int escape_frame(char16_t d) {
    int shift = bb_tova_KeyPadMouse == 0 ? 16 : 0;
    bool blinking = bb_tova_KeyPadMouse == 1 && tova_host->Millisecs() % 500 < 200;
    for (int i = 0; kEscapeLetters[i]; ++i) {
        if (kEscapeLetters[i] != d) continue;
        if (blinking && kEscapeBlink[i] != 0) return kEscapeBlink[i];
        return 96 + i + shift;
    }
    return d + shift;
}

// Width of all but the last character of t, as the anchors use it.
int text_width(const String& t, float sx) {
    int w = 0;
    for (int i = 0; i < t.Length() - 1; ++i) {
        int adv;
        if (t[i] == kEscapeChar) {
            ++i;
            adv = 30;
        } else {
            adv = bb_tova_TOVA_Font == kImgMonoFont ? 64 : kerning(t[i]);
        }
        w = TruncToInt(w + adv * sx);
    }
    return w;
}

bool on_screen(float px, float py) {
    float m = static_cast<float>(bb_tova_overscan);
    return -128.0f - m < px && px < bb_tova_jscrw + 128.0f + m && -128.0f - m < py &&
           py < bb_tova_jscrh + 128.0f + m;
}

}  // namespace

int bb_tova_Text(float x, float y, String s, float ax, float ay, float phase, float amp) {
    if (bb_tova_TOVA_Font == 0) return 0;
    static const String space(u" ");  // made once, so the concatenation is the only allocation
    String t = space + s;
    int rot = TruncToInt(bb_tova_TOVA_DrawStyle[kStyleRotation]);
    float sx = bb_tova_TOVA_DrawStyle[kStyleScaleX];
    float sy = bb_tova_TOVA_DrawStyle[kStyleScaleY];
    bool mono = bb_tova_TOVA_Font == kImgMonoFont;
    bool recordable = bb_tova_TOVA_Font >= 1 && bb_tova_TOVA_Font <= 99;

    int w = text_width(t, sx);
    float x0 = static_cast<float>(x + tova_sin(static_cast<float>(-90 - rot)) * w * ax / 2);
    float y0 = static_cast<float>(y - tova_cos(static_cast<float>(-90 - rot)) * w * ax / 2);
    float x1 = static_cast<float>(x0 + 44 * sx * tova_sin(static_cast<float>(-rot)) * (ay - 1) / 2);
    float y1 = static_cast<float>(y0 - 44 * sy * tova_cos(static_cast<float>(-rot)) * (ay - 1) / 2);

    double across_sin = tova_sin(static_cast<float>(90 - rot));
    double across_cos = tova_cos(static_cast<float>(90 - rot));
    double down_sin = tova_sin(static_cast<float>(180 - rot));
    double down_cos = tova_cos(static_cast<float>(180 - rot));

    float px = x1;
    float py = y1;
    int lines = 0;
    int n = t.Length();
    for (int i = 0; i < n; ++i) {
        char16_t c = t[i];
        int frame = c - 32;
        int k = mono ? 32 : (c >= 32 && c <= 141 ? kerning(c) - 28 : 0);
        if (c == kEscapeChar) {
            // A trailing escape character has no partner: it ends the text.
            if (i + 1 >= n) break;
            frame = escape_frame(t[++i]);
            k = 28;
        } else if (c == u'\\' && i + 1 < n && t[i + 1] == u'n') {
            ++i;
            ++lines;
            px = static_cast<float>(x1 + down_sin * (k + 28) * sy * lines +
                                    across_sin * (k + 44) * sx);
            py = static_cast<float>(y1 - down_cos * (k + 44) * sy * lines);
            continue;
        }
        if (frame >= 1 && frame <= 127 && on_screen(px, py)) {
            float gy = amp > 0.0f ? static_cast<float>(py + tova_sin(px * 0.5f + phase) * amp) : py;
            if (recordable) bb_tova_DrawImg(bb_tova_TOVA_Font, px, gy, frame);
        }
        if (c == 0) continue;
        px = static_cast<float>(px + across_sin * (k + 28) * sx);
        py = static_cast<float>(py - across_cos * (k + 21) * sx);
    }
    return TruncToInt(px);
}

String bb_tova_Left(String s, int n) { return s.Slice(0, n); }

String bb_tova_Right(String s, int n) {
    int m = n < s.Length() ? n : s.Length();
    if (m < -s.Length()) m = -s.Length();
    return s.Slice(-m);
}

String bb_tova_rstr(String s, int n, String fill) {
    String padding;
    for (int i = 0; i < 24; ++i) padding += fill;
    return bb_tova_Right(padding + s, n);
}
