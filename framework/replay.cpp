// Handing the recorded list over at the end of an update, and replaying the kept list at every
// render: the virtual screen from the window size, the background, the base matrix, the records,
// and the camera's easing.
#include <cmath>

#include "framework/backend.h"
#include "framework/replay_records.h"
#include "framework/tova.h"
#include "framework/tova_math.h"

namespace {

// A list holding fewer records than this leaves the previous picture on screen.
constexpr int kMinRecordsToShow = 16;
// RenderWorld clamps the kept count to this before replaying.
constexpr int kMaxReplayed = 4999;

// Device pixels per virtual unit. A window of size 0 (minimised) keeps the previous scale and
// virtual screen.
void fit_virtual_screen(int w, int h, int width) {
    float target = static_cast<float>(bb_tova_TOVA_TargetSize);
    // By default the larger device side spans the target size: 1600 by 900 with a target of 800
    // gives a scale of 2 and a virtual screen of 800 by 450. A positive width fits the width
    // instead, and OptCred forces a target of 800.
    float scale = std::fmax(w / target, h / target);
    if (width > 0) scale = static_cast<float>(w) / width;
    if (bb_tova_TOVA_OptCred == 1) scale = std::fmax(w / 800.0f, h / 800.0f);
    // Also rejects NaN or infinite scales.
    if (!(scale > 0.0f) || std::isinf(scale) || w <= 0 || h <= 0) return;
    bb_tova_TOVA_Scale = scale;
    bb_tova_jscrw = TruncToInt(w / scale);
    bb_tova_jscrh = TruncToInt(h / scale);
}

void paint_background(int w, int h) {
    const Array<float>& style = bb_tova_TOVA_DrawStyle;
    if (bb_tova_TOVA_Paused == 1) {
        tova_graphics->SetColor(0.0f, 0.0f, 0.0f);
        tova_graphics->SetAlpha(1.0f);
    } else {
        tova_graphics->SetColor(style[kStyleBgRed], style[kStyleBgRed + 1],
                                style[kStyleBgRed + 2]);
        tova_graphics->SetAlpha(style[kStyleBgAlpha]);
    }
    // Fills 128 beyond each device edge.
    tova_graphics->DrawRect(-128.0f, -128.0f, static_cast<float>(w + 256),
                            static_cast<float>(h + 256));
}

void set_base_matrix(int w, int h) {
    float overscan = static_cast<float>(bb_tova_TOVA_Set[kSetOverscan]);
    // Overscan shrinks the picture: 5 gives 1 - 10/101, about 0.9. The y shift scales with h / w
    // to keep the aspect ratio.
    float s = (1.0f - 2.0f * (overscan / 101.0f)) * bb_tova_TOVA_Scale;
    tova_graphics->SetMatrix(s, 0.0f, 0.0f, s, 0.0f, 0.0f);
    float shift_y = w > 0 ? 10.0f * overscan * h / w : 0.0f;
    tova_graphics->Transform(1.0f, 0.0f, 0.0f, 1.0f, 10.0f * overscan, shift_y);
}

void ease_camera() {
    // Each render closes 1/ScrollSpeed of the gap: scrx 100, aim 0 and speed 4 give a step of 25,
    // so scrx becomes 75. The step stays in ScrollX and ScrollY for DoStars' parallax.
    bb_tova_TOVA_ScrollX = (bb_tova_scrx - bb_tova_aimx) / bb_tova_TOVA_ScrollSpeedX;
    bb_tova_TOVA_ScrollY = (bb_tova_scry - bb_tova_aimy) / bb_tova_TOVA_ScrollSpeedY;
    bb_tova_scrx -= bb_tova_TOVA_ScrollX;
    bb_tova_scry -= bb_tova_TOVA_ScrollY;
}

}  // namespace

void tova_GraphicsSeam::ReplayRecords(const float* records, int count) {
    tova_replay_records(*this, records, count);
}

int bb_tova_Buffer() {
    // Particles are recorded into the list before the handover, so they join this update's
    // picture.
    bb_tova_DoParticles();
    if (bb_tova_TOVA_DebugMode == 1) {
        bb_tova_ResetDraw();
        bb_tova_SetSize(0.5f, 0.5f);
        if (bb_tova_TOVA_Font != 0) {
            const Array<float>& data = bb_tova_TOVA_Data;
            String line =
                String(u"Update ") + String(TruncToInt(data[kDataUpdatesPerSecond])) +
                String(u" - Render ") + String(TruncToInt(data[kDataRendersPerSecond])) +
                String(u" (") + String(TruncToInt(data[kDataRecordsReplayed])) +
                String(u" sprites)");
            bb_tova_Text(16.0f, static_cast<float>(bb_tova_jscrh - 32), line, 0.0f, 0.0f);
        }
    }
    // A short list is not handed over and Sprtup is not reset here.
    if (bb_tova_Sprtup < kMinRecordsToShow) return 0;
    int floats = bb_tova_Sprtup * kRecordFloats;
    for (int i = 0; i < floats; ++i) bb_tova_TOVA_Buffer[i] = bb_tova_TOVA_Draw[i];
    bb_tova_Bufferup = bb_tova_Sprtup;
    bb_tova_Sprtup = 0;
    return 0;
}

int bb_tova_RenderWorld(int width) {
    bb_tova_TOVA_Orientation = bb_tova_jscrh > bb_tova_jscrw ? 1 : 0;
    for (int i = 0; i < 100; ++i) {
        if (bb_tova_TOVA_ImgD[i] <= 0) bb_tova_TOVA_ImgD[i] = 1;
    }
    // Caps the replay at kMaxReplayed records.
    bb_tova_Bufferup = tova_clamp(bb_tova_Bufferup, 0, kMaxReplayed);
    tova_CountRate(kDataRendersTotal, kDataRendersCounted, kDataRendersPerSecond,
                   kDataRenderSampleTime);

    int w = tova_host->DeviceWidth();
    int h = tova_host->DeviceHeight();
    bb_tova_RealW = bb_tova_WRealW = w;
    bb_tova_RealH = bb_tova_WRealH = h;
    fit_virtual_screen(w, h, width);
    paint_background(w, h);
    set_base_matrix(w, h);
    // Replay starts at blend 0; blend records switch it.
    tova_graphics->SetBlend(0);
    tova_graphics->ReplayRecords(bb_tova_TOVA_Buffer.Data(), bb_tova_Bufferup);
    bb_tova_ResetDraw();
    // The debug line shows this count on the next update.
    bb_tova_TOVA_Data[kDataRecordsReplayed] = static_cast<float>(bb_tova_Bufferup);
    ease_camera();
    return 0;
}
