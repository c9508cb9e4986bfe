/*
 * Checks world helpers of the framework. It covers the free-slot search in the object table, score
 * awards with their score particles, the 250-slot particle ring, the random helpers and the flush
 * that clears chosen tables.
 */
#include <climits>
#include <set>

#include "tests/framework/fixture.h"

TEST_F(FrameworkTest, FreeObjSearchesSlotsInOrder) {
    for (int i = 0; i <= 5; ++i) bb_tova_obj[i * 10] = 1;
    // -1 means every searched slot was taken. Freeing element 30 makes the same search return 30.
    EXPECT_EQ(bb_tova_FreeObj(5, 10), -1);
    bb_tova_obj[30] = 0;
    EXPECT_EQ(bb_tova_FreeObj(5, 10), 30);
    EXPECT_EQ(bb_tova_FreeObj(-1, 10), -1);
    for (int i = 0; i < 12; ++i) bb_tova_obj[i] = 1;
    EXPECT_EQ(bb_tova_FreeObj(20, 1), 120);  // tests element i, returns 10 x i
    // Searches that run off the table stop there instead of reading past it.
    for (int i = 0; i < bb_tova_obj.Length(); ++i) bb_tova_obj[i] = 1;
    // A huge count, a negative step and a zero step each end in -1 on a full table.
    EXPECT_EQ(bb_tova_FreeObj(2000000000, 10), -1);
    EXPECT_EQ(bb_tova_FreeObj(5, -10), -1);
    EXPECT_EQ(bb_tova_FreeObj(2000000000, 0), -1);
}

TEST_F(FrameworkTest, GimmeAwardsAndThrowsAScoreParticle) {
    // A second argument of -3717 throws no particle. Player 1's score is element 50 and player 7's
    // is 6 x 100 + 50, so each player record is 100 wide.
    bb_tova_Gimme(100, -3717, 5, 1);
    EXPECT_EQ(bb_tova_plr[50], 100);
    EXPECT_EQ(bb_tova_plr[52], 1);
    EXPECT_EQ(bb_tova_TOVA_Partto, 0);
    EXPECT_EQ(bb_tova_part[10], 0);

    // Players 0 and 8 each throw a particle but change no score.
    for (int player : {0, 8}) bb_tova_Gimme(7, 40, 50, player);
    EXPECT_EQ(bb_tova_TOVA_Partto, 2);
    // The particle in slot 2 occupies elements 20 to 29. It holds kind 10, position 40, 50 and, at
    // element 28, the amount 7.
    const float expected[] = {10, 40, 50, 0, 0, 0, 0, 1, 7, 3};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(bb_tova_part[20 + i], expected[i]);
    EXPECT_EQ(bb_tova_plr[50], 100);
    bb_tova_Gimme(5, -3717, 0, 7);
    EXPECT_EQ(bb_tova_plr[6 * 100 + 50], 5);
}

TEST_F(FrameworkTest, ParticleRingWrapsAfter250) {
    for (int i = 0; i < 250; ++i) bb_tova_ThrowParticle(1, 2, 4, 1, 0, 0);
    EXPECT_EQ(bb_tova_TOVA_Partto, 0);  // slots 1..249, then 0
    bb_tova_ThrowParticle(9, 2, 4, 1, 0, 0);
    EXPECT_EQ(bb_tova_TOVA_Partto, 1);
    EXPECT_EQ(bb_tova_part[10 + 1], 9);
    bb_tova_TOVA_Partto = -7;  // a position from outside the ring comes back into it
    // -7 steps to -6 and wraps by 250 to 244.
    EXPECT_EQ(tova_NextParticleSlot(), 244);
}

TEST_F(FrameworkTest, RandomHelpers) {
    std::set<int> seen;
    bb_random_Seed = 1;
    for (int i = 0; i < 2000; ++i) seen.insert(bb_tova_Rand(0, 3));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(bb_tova_Rand(1e30f, 1e30f), INT_MAX);  // beyond the int range: defined, clamped

    bb_tova_SeedRnd(12345);
    EXPECT_EQ(bb_tova_TOVA_Seed, 12345);
    EXPECT_EQ(bb_random_Seed, -27151352);  // 21 steps on
    rec.millis = 777;
    // A seed of -9323973 is replaced by the clock value 777.
    bb_tova_SeedRnd(-9323973);
    EXPECT_EQ(bb_tova_TOVA_Seed, 777);

    EXPECT_FLOAT_EQ(bb_tova_Dist(0, 0, 3, 4), 5);
}

TEST_F(FrameworkTest, FlushGameClearsWhatItIsAskedTo) {
    bb_tova_grid[4999999] = 1;
    bb_tova_grid[5000000] = 2;
    bb_tova_plr[1023] = 3;
    bb_tova_obj[5099] = 4;
    bb_tova_obj[5100] = 5;
    bb_tova_part[2500] = 6;
    bb_tova_part[2501] = 7;
    bb_tova_TOVA_EndofGame = 9;
    bb_tova_TOVA_EndReason = 2;
    // This call clears the player table, particle elements below 2500 and both end flags, but not
    // the grid or the objects. The next call clears the first 5,000,000 grid and 5,100 object
    // elements.
    bb_tova_FlushGame(0, 1, 0);
    EXPECT_EQ(bb_tova_grid[4999999], 1);
    EXPECT_EQ(bb_tova_plr[1023], 0);
    EXPECT_EQ(bb_tova_obj[5099], 4);
    EXPECT_EQ(bb_tova_part[2500], 0);
    EXPECT_EQ(bb_tova_part[2501], 7);
    EXPECT_EQ(bb_tova_TOVA_EndofGame, 0);
    EXPECT_EQ(bb_tova_TOVA_EndReason, 0);
    EXPECT_NE(bb_tova_astar[3], 0);  // the stars were made again
    bb_tova_FlushGame(1, 0, 1);
    EXPECT_EQ(bb_tova_grid[4999999], 0);
    EXPECT_EQ(bb_tova_grid[5000000], 2);
    EXPECT_EQ(bb_tova_obj[5099], 0);
    EXPECT_EQ(bb_tova_obj[5100], 5);
}
