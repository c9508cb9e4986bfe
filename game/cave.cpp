// The cave generator: a 33 x 33 grid carved by random growth from 21 seeds, its open cells
// grouped into regions, the largest region made floor and walled in, the player and 51 crawlers
// placed on it. Every draw comes from the shared generator, so the order of draws is fixed.
#include <cmath>

#include "game/game.h"
#include "game/world.h"

namespace {

constexpr int kSeeds = 21;
constexpr int kGrowthCycles = 9;
constexpr int kLabelPasses = 3;
constexpr int kHistogram = 2001;  // labels 0..2000

bool border(int x, int y, int w, int h) { return x == 0 || y == 0 || x == w || y == h; }

// Kind becomes the working copy; the border is solid in both.
void copy_work(int w, int h) {
    for (int x = 0; x <= w; ++x)
        for (int y = 0; y <= h; ++y) {
            if (border(x, y, w, h)) game_cell(x, y, kCellWork) = 1.0f;
            game_cell(x, y, kCellKind) = game_cell(x, y, kCellWork);
        }
}

bool open_cell(int x, int y) { return game_cell(x, y, kCellKind) == 0.0f; }

void carve(int w, int h) {
    for (int x = 0; x <= w; ++x)
        for (int y = 0; y <= h; ++y) game_cell(x, y, kCellWork) = 1.0f;
    for (int i = 0; i < kSeeds; ++i) {
        int x = bb_tova_Rand(5, w - 5);
        int y = bb_tova_Rand(5, h - 5);
        game_cell(x, y, kCellWork) = 0.0f;
    }
    copy_work(w, h);
    for (int cycle = 0; cycle < kGrowthCycles; ++cycle) {
        for (int x = 2; x <= w - 2; ++x)
            for (int y = 2; y <= h - 2; ++y) {
                int r = bb_tova_Rand(0, 5);
                if ((r == 0 && open_cell(x - 1, y)) || (r == 1 && open_cell(x + 1, y)) ||
                    (r == 2 && open_cell(x, y - 1)) || (r == 3 && open_cell(x, y + 1)))
                    game_cell(x, y, kCellWork) = 0.0f;
            }
        copy_work(w, h);
        for (int x = 0; x <= w; ++x)
            for (int y = 0; y <= h; ++y) game_cell(x, y, kCellLabel) = static_cast<float>((w + 1) * y + x);
    }
}

// An open cell takes an open neighbour's label when it is smaller.
void take_smaller(int x, int y, int nx, int ny) {
    if (open_cell(nx, ny) && game_cell(nx, ny, kCellLabel) < game_cell(x, y, kCellLabel))
        game_cell(x, y, kCellLabel) = game_cell(nx, ny, kCellLabel);
}

void label_regions(int w, int h) {
    for (int pass = 0; pass < kLabelPasses; ++pass) {
        for (int x = 1; x <= w - 1; ++x)
            for (int y = 1; y <= h - 1; ++y)
                if (open_cell(x, y)) {
                    take_smaller(x, y, x - 1, y);
                    take_smaller(x, y, x, y - 1);
                }
        for (int x = w - 1; x >= 1; --x)
            for (int y = h - 1; y >= 1; --y)
                if (open_cell(x, y)) {
                    take_smaller(x, y, x + 1, y);
                    take_smaller(x, y, x, y + 1);
                }
    }
}

// Counts the open cells per label into object elements 0..2000; returns the first label with the
// largest count.
int best_region(int w, int h) {
    for (int i = 0; i < kHistogram; ++i) bb_tova_obj[i] = 0.0f;
    for (int x = 0; x <= w; ++x)
        for (int y = 0; y <= h; ++y)
            if (open_cell(x, y)) {
                int label = static_cast<int>(game_cell(x, y, kCellLabel));
                if (label >= 0 && label < kHistogram) bb_tova_obj[label] += 1.0f;
            }
    int best = 0;
    for (int i = 1; i < kHistogram; ++i)
        if (bb_tova_obj[i] > bb_tova_obj[best]) best = i;
    return best;
}

bool labelled(int x, int y, float best) { return game_cell(x, y, kCellLabel) == best; }

bool next_to(int x, int y, int field, float value) {
    return game_cell(x, y - 1, field) == value || game_cell(x, y + 1, field) == value ||
           game_cell(x - 1, y, field) == value || game_cell(x + 1, y, field) == value;
}

void raise_walls(int w, int h, float best) {
    for (int x = 1; x <= w - 1; ++x)
        for (int y = 1; y <= h - 1; ++y) {
            game_cell(x, y, kCellKind) = 0.0f;
            if (!labelled(x, y, best) && next_to(x, y, kCellLabel, best))
                game_cell(x, y, kCellKind) = kKindWall;
        }
}

// Floor for the best region, the walls' snapshot in work, and the player's start cell: the last
// floor cell whose draw was 5.
void lay_floor(int w, int h, float best) {
    for (int x = 0; x <= w; ++x)
        for (int y = 0; y <= h; ++y) {
            int r = bb_tova_Rand(0, 10);
            if (border(x, y, w, h)) {
                game_cell(x, y, kCellKind) = 0.0f;
                game_cell(x, y, kCellWork) = 0.0f;
            } else {
                game_cell(x, y, kCellWork) = game_cell(x, y, kCellKind);
            }
            if (labelled(x, y, best)) {
                game_cell(x, y, kCellKind) = kKindFloor;
                if (r == 5) {
                    game_plr(kPlrX) = static_cast<float>(x * kCellSize);
                    game_plr(kPlrY) = static_cast<float>(y * kCellSize);
                }
            }
        }
}

// Walls become two cells thick where there is room.
void thicken(int w, int h, float best) {
    for (int x = 1; x <= w - 1; ++x)
        for (int y = 1; y <= h - 1; ++y)
            if (!labelled(x, y, best) && open_cell(x, y) && next_to(x, y, kCellWork, 1.0f))
                game_cell(x, y, kCellKind) = kKindWall;
}

void place_crawlers(int w, int h) {
    for (int s = 0; s < kCrawlers; ++s) {
        game_obj(s, kObjState) = kStateCrawler;
        int x, y;
        do {
            x = bb_tova_Rand(1, w - 1);
            y = bb_tova_Rand(1, h - 1);
        } while (game_cell(x, y, kCellKind) != kKindFloor);
        game_obj(s, kObjX) = static_cast<float>(x * kCellSize + kCellSize / 2);
        game_obj(s, kObjY) = static_cast<float>(y * kCellSize + kCellSize / 2);
        game_obj(s, kObjSpeed) = 1.0f + bb_random_Rnd() * 3.0f;
        game_obj(s, kObjDir) = static_cast<float>(bb_tova_Rand(0, 3));
    }
}

}  // namespace

int c_MyGame::p_GetLev() {
    const int w = kLevelSize, h = kLevelSize;
    game_plr(kPlrWidth) = static_cast<float>(w);
    game_plr(kPlrHeight) = static_cast<float>(h);
    game_plr(kPlrComplete) = 0.0f;
    if (game_plr(kPlrTargetArea) > kMaxTargetArea)
        game_plr(kPlrTargetArea) = kMaxTargetArea;
    game_plr(kPlrBombs) = 3.0f;

    carve(w, h);
    label_regions(w, h);
    int best = best_region(w, h);
    game_plr(kPlrArea) = bb_tova_obj[best];
    float label = static_cast<float>(best);
    raise_walls(w, h, label);
    lay_floor(w, h, label);
    thicken(w, h, label);

    bb_tova_aimx = game_plr(kPlrX) - static_cast<float>(bb_tova_jscrw / 2);
    bb_tova_aimy = game_plr(kPlrY) - static_cast<float>(bb_tova_jscrh / 2);
    bb_tova_scrx = bb_tova_aimx;
    bb_tova_scry = bb_tova_aimy;

    place_crawlers(w, h);
    // The histogram leaves counts in the slots between the crawlers and the bomb, which play
    // would take for objects.
    for (int s = kCrawlers; s < kBombSlot; ++s)
        for (int e = 0; e < kObjRecord; ++e) game_obj(s, e) = 0.0f;
    game_obj(kBombSlot, kObjState) = 0.0f;
    game_plr(kPlrBombRunning) = 0.0f;

    if (!game_level_rejected()) m_targetCount += bb_tova_TOVA_GameType;
    return 0;
}
