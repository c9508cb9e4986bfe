// The staged loader: one image or sound per update behind a loading screen on which the
// framework logo assembles itself from falling tiles. The pictures are decoded ahead on worker
// threads, in the order of the steps, from the first update on; a step whose picture is not
// decoded yet waits for a later update (the screen goes on) instead of decoding it itself. The
// loads and their steps are the game's list of data files (game/data_files.def).
#include <string_view>

#include "game/game.h"
#include "game/world.h"

namespace {

constexpr int kLastStep = 60;

enum class Use { Font, Image, Sound, Elsewhere };

struct Load {
    Use use;
    int step, slot;
    const char* path;
    int width, height, frames;
};

const Load kLoads[] = {
#define DATA_FILE(use, step, slot, path, width, height, frames) \
    {Use::use, step, slot, path, width, height, frames},
#include "game/data_files.def"
#undef DATA_FILE
};

bool is_picture(const Load& load) { return load.use == Use::Font || load.use == Use::Image; }

// The name the slot's path rule turns back into the picture's path: the file name without its
// folder and ".png".
String picture_name(const Load& load) {
    std::string_view path(load.path);
    int from = static_cast<int>(path.rfind('/') + 1);
    return String(load.path).Slice(from, static_cast<int>(path.size()) - 4);
}

// Asks for every picture of this step and later ones to be decoded ahead; true when this
// step's pictures are ready to load.
bool pictures_ready(int step) {
    bool ready = true;
    for (const Load& load : kLoads) {
        if (!is_picture(load) || load.step < step) continue;
        bool decoded = tova_DecodeImgAhead(load.slot, picture_name(load));
        if (load.step == step) ready = ready && decoded;
    }
    return ready;
}

void load_step(int step) {
    if (step == 1) bb_tova_TOVA_Set[kSetLoaderStarted] = 1;
    for (const Load& load : kLoads) {
        if (load.step != step) continue;
        switch (load.use) {
            case Use::Font:
                bb_tova_LoadFont(load.slot, picture_name(load));
                break;
            case Use::Image:
                bb_tova_LoadImg(load.slot, picture_name(load), load.width, load.height, load.frames);
                break;
            case Use::Sound:
                bb_tova_LoadSFX(load.slot, -1);
                break;
            case Use::Elsewhere:
                break;
        }
    }
    if (step == 5) bb_tova_PlaySFX(kSfxJingle, -1, 1, 0);
}

void draw_loading(int step) {
    bb_tova_ResetDraw();
    float alpha = bb_tova_TOVA_DrawStyle[kStyleAlpha];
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
                bb_tova_DrawImg(kImgLogoTiles, left + 15.99f * i, top + 15.99f * j - fall, i + 32 * j);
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
        bb_tova_TOVA_MenuPos[kMenuTitleSlide] = -64;
    }
    draw_loading(step);
    return 0;
}
