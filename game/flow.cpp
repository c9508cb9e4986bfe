// The one-update steps around a game: starting one at the chosen difficulty, and returning to
// the title with the score ranked into the difficulty's local tables.
#include "game/game.h"
#include "game/world.h"

namespace {

struct Difficulty {
    int targets;  // target crawlers before the first level
    float area;   // target floor area of the first level
};

Difficulty difficulty(int type) {
    switch (type) {
        case 1: return {1, 60};
        case 3: return {5, 150};
        default: return {3, 70};
    }
}

}  // namespace

int game_RankScore(int g, float s, float awards) {
    int base = g * kScoreBlock;
    int best = base + kScoreBest, award = base + kScoreAwards, last = base + kScoreLast;
    int rank = -1;
    for (int r = 0; r < kScoreRanks && rank < 0; ++r)
        if (s > static_cast<float>(bb_tova_TOVA_Score[best + r])) rank = r;
    if (rank >= 0) {
        for (int i = kScoreRanks - 1; i > rank; --i) {
            bb_tova_TOVA_Score[best + i] = bb_tova_TOVA_Score[best + i - 1];
            bb_tova_TOVA_Score[award + i] = bb_tova_TOVA_Score[award + i - 1];
        }
        bb_tova_TOVA_Score[best + rank] = TruncToInt(s);
        bb_tova_TOVA_Score[award + rank] = TruncToInt(awards);
    }
    for (int i = kScoreRanks - 1; i > 0; --i)
        bb_tova_TOVA_Score[last + i] = bb_tova_TOVA_Score[last + i - 1];
    bb_tova_TOVA_Score[last] = TruncToInt(s);
    return rank;
}

void game_ResetWorld() {
    bb_tova_ResetGrid();
    bb_tova_ResetPlrs();
    bb_tova_ResetObjs();
    bb_tova_ResetParticles();
    bb_tova_ResetStars();
    bb_tova_TOVA_EndofGame = 0;
    bb_tova_TOVA_EndReason = 0;
}

int c_MyGame::p_GotoGame() {
    game_ResetWorld();
    game_plr(kPlrScore) = 0.0f;
    game_plr(kPlrIcons) = 0.0f;
    game_plr(kPlrX) = static_cast<float>(bb_tova_jscrw / 2 - 64);
    game_plr(kPlrY) = static_cast<float>(bb_tova_jscrh / 2 - 64);
    Difficulty d = difficulty(bb_tova_TOVA_GameType);
    m_targetCount = d.targets;
    game_plr(kPlrTargetArea) = d.area;
    p_GetLev();
    bb_tova_PlayTune(String(u"Cake"), 1);
    bb_tova_TOVA_GameMode = 10;
    return 0;
}

int c_MyGame::p_GotoMenu() {
    bb_tova_TOVA_GameMode = 0;
    bb_tova_StopTune();
    bb_tova_TOVA_MusicPlaying = 0;
    bb_tova_LockKeys();  // no key or pointer acts until released
    int g = bb_tova_TOVA_GameType;
    bb_tova_TOVA_LastPlay = g;
    int rank = game_RankScore(g, game_plr(kPlrScore), game_plr(kPlrAwards));
    bb_tova_TOVA_LastRank = rank;
    // The count comes from the saved state: it wraps rather than overflows.
    int& games = bb_tova_TOVA_Set[kSetGamesPlayed];
    games = WrappingAdd(games, 1);
    if (games % 5 == 1 || rank == 0) p_SendScores(0);
    bb_tova_Save();
    return 0;
}
