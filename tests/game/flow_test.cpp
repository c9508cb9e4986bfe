/*
 * Tests the end-of-game score tables and the moves between title and play. Each difficulty has a
 * 20-entry block in bb_tova_TOVA_Score; the helpers write and read five entries of it at a given
 * offset. game_RankScore, p_GotoGame and p_GotoMenu are each driven directly, and the tests check
 * what they leave in the tables, the mode flags and the recorder.
 */
#include <algorithm>

#include "tests/game/fixture.h"

namespace {

using Scores = std::vector<int>;

// Difficulty g owns entries g*20..g*20+19. The tests use offset 0 for the best five, 5 for the
// last five and 10 for the awards that go with the best.
void set_scores(int g, int first, const Scores& values) {
    for (size_t i = 0; i < values.size(); ++i) bb_tova_TOVA_Score[g * 20 + first + static_cast<int>(i)] = values[i];
}
Scores scores(int g, int first) {
    Scores out;
    for (int i = 0; i < 5; ++i) out.push_back(bb_tova_TOVA_Score[g * 20 + first + i]);
    return out;
}

}  // namespace

class FlowTest : public GameTest {};

// The best list stays descending. A score enters at the first entry strictly below it, the rest
// shift down and the fifth is dropped, and the award moves with it. The last list always takes the
// score at its head, whatever the rank; e.g. 250 ranks 3.
TEST_F(FlowTest, RankingIntoBestAndLastFive) {
    struct Case {
        float score;
        int rank;
        Scores best, awards, last;
    };
    // Stored: best 500 400 300 200 100 with awards 5 4 3 2 1; last 1 2 3 4 5.
    const Case cases[] = {
        {600, 0, {600, 500, 400, 300, 200}, {9, 5, 4, 3, 2}, {600, 1, 2, 3, 4}},
        {500, 1, {500, 500, 400, 300, 200}, {5, 9, 4, 3, 2}, {500, 1, 2, 3, 4}},  // a tie ranks below
        {250, 3, {500, 400, 300, 250, 200}, {5, 4, 3, 9, 2}, {250, 1, 2, 3, 4}},
        {101, 4, {500, 400, 300, 200, 101}, {5, 4, 3, 2, 9}, {101, 1, 2, 3, 4}},
        {100, -1, {500, 400, 300, 200, 100}, {5, 4, 3, 2, 1}, {100, 1, 2, 3, 4}},
    };
    // All three lists are restored before every case, so the cases do not build on each other.
    for (const Case& c : cases) {
        set_scores(2, 0, {500, 400, 300, 200, 100});
        set_scores(2, 10, {5, 4, 3, 2, 1});
        set_scores(2, 5, {1, 2, 3, 4, 5});
        EXPECT_EQ(game_RankScore(2, c.score, 9), c.rank) << c.score;
        EXPECT_EQ(scores(2, 0), c.best) << c.score;
        EXPECT_EQ(scores(2, 10), c.awards) << c.score;
        EXPECT_EQ(scores(2, 5), c.last) << c.score;
        EXPECT_EQ(scores(1, 0), Scores(5, 0));  // other difficulties untouched
        EXPECT_EQ(scores(3, 5), Scores(5, 0));
    }
}

// A score of 0 ranks nowhere (-1), since no entry of the all-zero best list is strictly below it.
// It still becomes the newest last score and pushes 7 down one place.
TEST_F(FlowTest, FirstGameWithNothingScoredStillCountsAsLast) {
    set_scores(1, 5, {7, 0, 0, 0, 0});
    EXPECT_EQ(game_RankScore(1, 0, 0), -1);
    EXPECT_EQ(scores(1, 0), Scores(5, 0));
    EXPECT_EQ(scores(1, 5), Scores({0, 7, 0, 0, 0}));
}

TEST_F(FlowTest, StartingAGameByDifficulty) {
    struct Case {
        int type, targets;
        float area;
    };
    // Type 7 is expected to start exactly like type 2: 3 targets and target area 70.
    const Case cases[] = {{1, 1, 60}, {2, 3, 70}, {3, 5, 150}, {7, 3, 70}};
    for (const Case& c : cases) {
        bb_tova_TOVA_GameType = c.type;
        bb_tova_TOVA_GameNum = 533;
        bb_tova_TOVA_MusicPlaying = 0;
        rec.calls.clear();
        game_plr(kPlrScore) = 77;
        bb_tova_TOVA_EndofGame = 30;
        game->p_GotoGame();
        EXPECT_EQ(bb_tova_TOVA_GameMode, 10);
        EXPECT_EQ(bb_tova_TOVA_EndofGame, 0);
        EXPECT_EQ(game_plr(kPlrScore), 0);
        // The first level is built; an accepted one adds the difficulty number.
        bool accepted = !game_level_rejected();
        // Acceptance is read back from the game, so the expected count holds whether or not the
        // first level was accepted.
        EXPECT_EQ(game->m_targetCount, c.targets + (accepted ? c.type : 0)) << c.type;
        EXPECT_EQ(game_plr(kPlrTargetArea), c.area);
        EXPECT_EQ(game_plr(kPlrBombs), 3);
        EXPECT_EQ(std::count(rec.calls.begin(), rec.calls.end(), "PlayMusic 533/sfx/Cake.ogg 1"), 1);
        EXPECT_EQ(bb_tova_TOVA_MusicPlaying, 1);
    }
}

// Type 3 owns entries 60..79. Score 321 lands at 60 as best and at 65 as last, awards 12 land at
// 70, and rank 0 is first place.
TEST_F(FlowTest, ReturningToTheTitleRanksCountsAndSaves) {
    bb_tova_TOVA_GameMode = 1;
    bb_tova_TOVA_GameType = 3;
    bb_tova_TOVA_MusicPlaying = 1;
    game_plr(kPlrScore) = 321;
    game_plr(kPlrAwards) = 12;
    game->p_GotoMenu();
    EXPECT_EQ(bb_tova_TOVA_GameMode, 0);
    EXPECT_EQ(bb_tova_TOVA_MusicPlaying, 0);
    EXPECT_EQ(bb_tova_TOVA_LastPlay, 3);
    EXPECT_EQ(bb_tova_TOVA_LastRank, 0);
    EXPECT_EQ(bb_tova_TOVA_Score[60], 321);
    EXPECT_EQ(bb_tova_TOVA_Score[70], 12);
    EXPECT_EQ(bb_tova_TOVA_Score[65], 321);
    EXPECT_EQ(bb_tova_TOVA_Set[kSetGamesPlayed], 1);
    EXPECT_EQ(bb_tova_kdis[0], 1);
    EXPECT_EQ(bb_tova_mdis[49], 1);
    EXPECT_NE(rec.saved.find("TOVA_v2.0|"), std::string::npos);
}

// Incrementing 2147483647 is expected to wrap to the lowest int rather than stop at the top.
TEST_F(FlowTest, GamesPlayedFromAHostileSavedStateWraps) {
    bb_tova_TOVA_Set[kSetGamesPlayed] = 2147483647;
    game->p_GotoMenu();
    EXPECT_EQ(bb_tova_TOVA_Set[kSetGamesPlayed], -2147483647 - 1);
}
