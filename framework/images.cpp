// Numbered image slots, filled by name by the image path rule, and the font slot.
#include "framework/backend.h"
#include "framework/tova.h"
#include "graphics/graphics.h"

Array<c_Image*> bb_tova_TOVA_Img;

namespace {

// Slots 70 and up take their pictures from the common folder, lower slots from the game's.
String image_path(int slot, const String& name) {
    return (slot > 69 ? String(u"common/") : tova_GameFolder()) + name + String(u".png");
}

bool image_slot(int slot) { return slot >= 0 && slot < kImageSlots; }

}  // namespace

String tova_GameFolder() { return String(bb_tova_TOVA_GameNum) + String(u"/"); }

int bb_tova_LoadImg(int slot, String name, int frameWidth, int frameHeight, int frames) {
    if (!image_slot(slot)) return 0;
    bb_tova_TOVA_ImgD[slot] = frames;
    bb_tova_TOVA_ImgW[slot] = static_cast<float>(frameWidth);
    bb_tova_TOVA_ImgH[slot] = static_cast<float>(frameHeight);
    bb_tova_TOVA_Img.Set(
        slot, tova_graphics->LoadImage(image_path(slot, name), frameWidth, frameHeight, frames, 1));
    return 0;
}

bool tova_DecodeImgAhead(int slot, String name) {
    return !image_slot(slot) || tova_graphics->DecodeImageAhead(image_path(slot, name));
}

int bb_tova_LoadFont(int slot, String name) {
    if (image_slot(slot)) {
        bb_tova_TOVA_Img.Set(slot,
                             tova_graphics->LoadImage(image_path(slot, name), 64, 64, 128, 1));
        bb_tova_TOVA_ImgD[slot] = 128;
    }
    bb_tova_TOVA_Font = slot;
    return 0;
}
