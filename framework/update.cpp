// The framework's step at the start of every update: rate counting, the global hot keys,
// background easing, the pointer table and mouse pad, the control blocks and the music volume.
#include <cmath>

#include "framework/backend.h"
#include "framework/tova.h"
#include "framework/tova_math.h"
#include "host/keys.h"

namespace {

constexpr int kNoPosition = -100;

void hot_keys() {
    if (tova_host->KeyHit(kKeyF1)) {
        // The saved state gives the frame-rate switch any value.
        bb_tova_TOVA_DebugMode = WrappingSub(1, bb_tova_TOVA_DebugMode);
        bb_tova_TOVA_Set[kSetDebug] = bb_tova_TOVA_DebugMode;
    }
    if (tova_host->KeyHit(kKeyF2)) {
        bb_tova_TOVA_ScreenshotMode = 1 - bb_tova_TOVA_ScreenshotMode;
        bb_tova_TOVA_Set[kSetScreenshot] = bb_tova_TOVA_ScreenshotMode;
    }
    if (tova_host->KeyHit(kKeyF11)) bb_tova_FullscreenFlip();
    if (tova_host->KeyHit(kKeyF4)) bbError(String());
}

void ease_background() {
    Array<float>& style = bb_tova_TOVA_DrawStyle;
    for (int k = 0; k < 3; ++k) {
        style[kStyleBgRed + k] -=
            (style[kStyleBgRed + k] - style[kStyleBgTarget + k]) * 0.0625f;
    }
}

// Mouse and touches into the pointer table, in virtual-screen units.
void read_pointers() {
    // Before the first render there is no scale yet: positions stay in device pixels.
    float scale = bb_tova_TOVA_Scale > 0.0f ? bb_tova_TOVA_Scale : 1.0f;
    Array<float>& touch = bb_tova_TOVA_Touch;
    float* pointer = &touch[kPointer];
    pointer[kTouchPressed] = tova_host->KeyDown(kKeyMouseLeft) ? 1.0f : 0.0f;
    pointer[kTouchX] = tova_host->MouseX() / scale;
    pointer[kTouchY] = tova_host->MouseY() / scale;
    bool found = false;
    for (int i = 0; i < kTouches; ++i) {
        float* record = &touch[kTouchRecord * i];
        record[kTouchPressed] = 0.0f;
        if (!tova_host->KeyDown(kKeyTouch0 + i)) continue;
        // On the console the touch shows only in the merged pointer, without a position.
        bool console = bb_tova_isOuya == 1;
        float x = console ? kNoPosition : tova_host->TouchX(i) / scale;
        float y = console ? kNoPosition : tova_host->TouchY(i) / scale;
        if (!console) record[kTouchPressed] = 1.0f;
        record[kTouchX] = x;
        record[kTouchY] = y;
        if (!found) {
            found = true;
            pointer[kTouchPressed] = 1.0f;
            pointer[kTouchX] = x;
            pointer[kTouchY] = y;
        }
    }
    bb_tova_mdAll = TruncToInt(pointer[kTouchPressed]);
    bb_tova_mx = TruncToInt(pointer[kTouchX]);
    bb_tova_my = TruncToInt(pointer[kTouchY]);
}

// One axis of the mouse pad: the deflection, and the centre dragged 8 toward a far pointer.
float pad_axis(int pointer, int& centre) {
    float d = WrappingSub(pointer, centre) * 0.015625f;
    if (d < -1.0f) {
        d = -1.0f;
        centre -= 8;
    } else if (d > 1.0f) {
        d = 1.0f;
        centre += 8;
    }
    return d;
}

void follow_pointer() {
    if (bb_tova_mdAll == 0) {
        bb_tova_mwx = bb_tova_mwy = bb_tova_mPadcx = kNoPosition;
        bb_tova_mdis[kLatchPointer] = 0;
        return;
    }
    if (bb_tova_mPadcx == kNoPosition) {
        bb_tova_mPadcx = bb_tova_mx;
        bb_tova_mPadcy = bb_tova_my;
    }
    if (bb_tova_mPadcx > kNoPosition && bb_tova_TOVA_AllowMouseControl == 1) {
        bb_tova_mPadx = pad_axis(bb_tova_mx, bb_tova_mPadcx);
        bb_tova_mPady = pad_axis(bb_tova_my, bb_tova_mPadcy);
    }
    // A new press has not moved yet: a tap must not replay the last drag's movement.
    bool moved_from = bb_tova_mwx > kNoPosition;
    bb_tova_msx = moved_from ? WrappingSub(bb_tova_mx, bb_tova_mwx) : 0;
    bb_tova_msy = moved_from ? WrappingSub(bb_tova_my, bb_tova_mwy) : 0;
    bb_tova_mwx = bb_tova_mx;
    bb_tova_mwy = bb_tova_my;
}

}  // namespace

void tova_CountRate(int total, int counted, int perSecond, int sampleTime) {
    Array<float>& data = bb_tova_TOVA_Data;
    data[total] += 1.0f;
    data[counted] += 1.0f;
    if (std::fabs(tova_host->Millisecs() - data[sampleTime]) >= 1000.0f) {
        data[perSecond] = data[counted];
        data[counted] = 0.0f;
        data[sampleTime] = static_cast<float>(tova_host->Millisecs());
    }
}

int bb_tova_UpdateWorld() {
    tova_CountRate(kDataUpdatesTotal, kDataUpdatesCounted, kDataUpdatesPerSecond,
                   kDataUpdateSampleTime);
    if (bb_tova_TOVA_GameMode != 10) {
        bb_tova_TOVA_Paused = 0;
        bb_tova_TOVA_MenuPos[kMenuPauseCursor] = 1;
    }
    hot_keys();
    ease_background();
    read_pointers();
    follow_pointer();
    bb_tova_DoControls();
    float music = tova_MusicVolume();
    bb_tova_TOVA_Set[kSetEffects] = tova_clamp(bb_tova_TOVA_Set[kSetEffects], 0, 10);
    tova_audio->SetMusicVolume(music);
    return 0;
}

int bb_tova_FullscreenFlip() {
    bb_tova_TOVA_Fullscreen = 1 - bb_tova_TOVA_Fullscreen;
    if (bb_tova_TOVA_Fullscreen == 1) {
        tova_host->SetDeviceWindow(tova_host->DesktopWidth(), tova_host->DesktopHeight(), 1);
    } else {
        tova_host->SetDeviceWindow(640, 480, 6);
    }
    return 0;
}
