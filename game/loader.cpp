// The staged loader: one image or sound per update behind a loading screen on which the
// framework logo assembles itself from falling tiles. The pictures are decoded ahead on worker
// threads, in the order of the steps, from the first update on; a step whose picture is not
// decoded yet waits for a later update (the screen goes on) instead of decoding it itself.
#include "game/game.h"
#include "game/world.h"

namespace {

constexpr int kLastStep = 60;

struct ImageEntry {
    int step, slot;
    const char16_t* name;
    int width, height, frames;
};

const ImageEntry kImages[] = {
    {2, game_img_logo_tiles, u"TOVALogo", 32, 32, 1024},
    {30, 96, u"TOVALogo", 1024, 1024, 1},
    {31, 70, u"part-shapefull", 32, 32, 16},
    {32, 71, u"parts_shape", 32, 32, 16},
    {33, 72, u"parts_smoke", 32, 32, 16},
    {34, 73, u"parts_cluster", 32, 32, 16},
    {35, 74, u"parts_stars", 32, 32, 16},
    {36, 80, u"Buttons", 64, 64, 16},
    {37, 90, u"icons", 128, 128, 16},
    {38, 91, u"circle", 256, 256, 4},
    {39, 69, u"logo", 1024, 512, 1},
    {40, 68, u"menu", 1024, 1024, 4},
    {41, 81, u"options", 68, 68, 49},
    {42, 82, u"scoreboard", 256, 256, 1},
    {43, game_img_sprites, u"gfx", 36, 36, 47},
};

struct SoundEntry {
    int step, slot;
};

const SoundEntry kSounds[] = {
    {1, tova_sfx_jingle}, {2, tova_sfx_jingle}, {30, 98}, {31, 99}, {32, 95}, {44, 1}, {45, 2}, {46, 3}, {47, 4},
    {48, 5},      {49, 10},     {50, 11}, {51, 12}, {52, 13}, {53, 14}, {54, 6}, {55, 7},
};

// Asks for every picture of this step and later ones to be decoded ahead; true when this
// step's pictures are ready to load.
bool pictures_ready(int step) {
    bool ready = step != 1 || tova_DecodeImgAhead(game_img_font, String(u"bandwidth"));
    for (const ImageEntry& e : kImages) {
        if (e.step < step) continue;
        bool decoded = tova_DecodeImgAhead(e.slot, String::FromZeroTerminated(e.name));
        if (e.step == step) ready = ready && decoded;
    }
    return ready;
}

void load_step(int step) {
    if (step == 1) {
        bb_tova_TOVA_Set[100] = 1;
        bb_tova_LoadFont(game_img_font, String(u"bandwidth"));
    }
    for (const ImageEntry& e : kImages)
        if (e.step == step) {
            bb_tova_LoadImg(e.slot, String::FromZeroTerminated(e.name), e.width, e.height, e.frames);
        }
    for (const SoundEntry& e : kSounds)
        if (e.step == step) bb_tova_LoadSFX(e.slot, -1);
    if (step == 5) bb_tova_PlaySFX(tova_sfx_jingle, -1, 1, 0);
}

void draw_loading(int step) {
    bb_tova_ResetDraw();
    float alpha = bb_tova_TOVA_DrawStyle[tova_style_alpha];
    bb_tova_SetCol(180, 160, 120, alpha < 0 ? 0.0f : (alpha > 1 ? 1.0f : alpha));
    bb_tova_Rect(-128, -128, static_cast<float>(bb_tova_jscrw + 256), static_cast<float>(bb_tova_jscrh + 256), 0, 0);
    bb_tova_ResetDraw();

    if (step > 2) {
        bb_tova_SetSize(0.5f, 0.5f);
        float left = static_cast<float>(bb_tova_jscrw / 2) - 239.85f;
        float top = static_cast<float>(bb_tova_jscrh / 2) - 239.85f;
        for (int i = 0; i < 32; ++i)
            for (int j = 0; j < 32; ++j) {
                // Each tile falls into place as the step grows; the top-right one lands last.
                float g = 30.0f - (j - 0.3f * i) * 0.25f - step;
                float fall = g >= 0 ? 5.0f * g * g : 0.0f;
                bb_tova_DrawImg(game_img_logo_tiles, left + 15.99f * i, top + 15.99f * j - fall, i + 32 * j);
            }
    }

    bb_tova_ResetDraw();
    String dots;
    for (int n = step % 4 + 1; n > 0; --n) dots += String(u".");
    bb_tova_Text(static_cast<float>(bb_tova_jscrw / 2), static_cast<float>(bb_tova_jscrh - 64),
                 dots + String(u"Loading") + dots, 1, 1);
}

}  // namespace

int c_MyGame::p_LoadScreen() {
    int step = bb_tova_TOVA_Loader;
    if (!pictures_ready(step)) {
        draw_loading(step);
        return 0;
    }
    load_step(step);
    if (bb_tova_TOVA_Loader > kLastStep) {
        bb_tova_TOVA_Loader = 0;
    } else if (bb_tova_TOVA_Loader > 0) {
        ++bb_tova_TOVA_Loader;
        bb_tova_TOVA_MenuPos[10] = -64;
    }
    draw_loading(step);
    return 0;
}
