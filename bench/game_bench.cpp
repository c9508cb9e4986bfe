// The game: building a cave for each difficulty (and how often one is accepted at the first try),
// and one play update with the level's 51 crawlers walking.
#include <benchmark/benchmark.h>

#include "game/game.h"
#include "game/world.h"
#include "tests/support/recorder.h"

namespace {

struct Difficulty {
    const char* name;
    int targets;  // starting target count
    float area;   // target floor area
};
const Difficulty kDifficulties[] = {{"Easy", 1, 60}, {"Normal", 3, 70}, {"Hard", 5, 150}};

Recorder recorder;

// The game object, reachable as the host's application, over the recorder for every seam.
c_MyGame* StartGame() {
    tova_host = &recorder;
    tova_graphics = &recorder;
    tova_audio = &recorder;
    c_MyGame* game = new c_MyGame();
    gc_assign(bb_app__app, game);
    bb_random_Seed = 1234;
    return game;
}

void BM_CaveBuild(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    const Difficulty& difficulty = kDifficulties[type - 1];
    state.SetLabel(difficulty.name);
    c_MyGame* game = StartGame();
    bb_tova_TOVA_GameType = type;
    game->m_targetCount = difficulty.targets;
    long long accepted = 0;
    for (auto _ : state) {
        game_plr(kPlrTargetArea) = difficulty.area;
        int before = game->m_targetCount;
        game->p_GetLev();
        accepted += game->m_targetCount != before;
    }
    state.counters["accepted_share"] =
        benchmark::Counter(static_cast<double>(accepted), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CaveBuild)->DenseRange(1, 3);

// Play updates on an accepted Normal level; nobody touches the controls, so the crawlers walk on.
void BM_PlayUpdate(benchmark::State& state) {
    c_MyGame* game = StartGame();
    bb_tova_TOVA_GameType = 2;
    bb_tova_TOVA_ImgD[kImgSprites] = 47;
    bb_tova_TOVA_ImgD[kImgRings] = 4;
    game_plr(kPlrTargetArea) = kDifficulties[1].area;
    do game->p_GetLev();
    while (game_level_rejected());

    long long records = 0;
    for (auto _ : state) {
        bb_tova_Sprtup = 0;
        bb_tova_ResetDraw();
        game->p_Game();
        records += bb_tova_Sprtup;
        gc_collect();
    }
    int walking = 0;
    for (int slot = 0; slot < kLiveSlots; ++slot) {
        walking += game_obj(slot, kObjState) == kStateCrawler;
    }
    state.counters["walking_crawlers"] = walking;
    state.counters["records_per_update"] =
        benchmark::Counter(static_cast<double>(records), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlayUpdate);

}  // namespace
