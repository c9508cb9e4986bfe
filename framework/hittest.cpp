// Whether a pointer is on an area now, from the ten touch records that the world update fills.
#include "framework/tova.h"

namespace {

// The first down touch record that `inside` accepts.
template <class Inside>
int any_touch(Inside inside) {
    for (int i = 0; i < kTouches; ++i) {
        const float* record = &bb_tova_TOVA_Touch[kTouchRecord * i];
        if (record[kTouchPressed] == 1.0f && inside(record[kTouchX], record[kTouchY])) return 1;
    }
    return 0;
}

}  // namespace

int bb_tova_MouseIn(float x, float y, float w, float h) {
    return any_touch(
        [&](float px, float py) { return x <= px && px <= x + w && y <= py && py <= y + h; });
}

int bb_tova_MouseIn_Centered(float cx, float cy, float w, float h) {
    return bb_tova_MouseIn(cx - w * 0.5f, cy - h * 0.5f, w, h);
}

int bb_tova_MouseIn_Radius(float x, float y, float r) {
    return any_touch([&](float px, float py) { return bb_tova_Dist(px, py, x, y) <= r; });
}

int tova_ButtonHit(int slot, float x, float y) {
    if (slot < 0 || slot >= kImageSlots) return 0;
    float side = bb_tova_TOVA_ImgW[slot];
    return bb_tova_MouseIn_Centered(x, y, side * bb_tova_TOVA_DrawStyle[kStyleScaleX],
                                    side * bb_tova_TOVA_DrawStyle[kStyleScaleY]);
}

int bb_tova_Button(int slot, float x, float y, int frame) {
    if (slot < 1 || slot > 99) return 0;
    bb_tova_DrawImg(slot, x, y, frame);
    return tova_ButtonHit(slot, x, y);
}
