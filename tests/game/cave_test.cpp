/*
 * Tests the cave level builder reached through p_GetLev. CaveTest::build sets the shared random
 * seed, the game type and the target area, then builds. The helpers read the result back from the
 * cell grid, the player record and the object table. Whole snapshots are compared across seeds to
 * check determinism, the floor is scanned and flood-filled to check its shape, and for fixed
 * generator states a checksum, start position, crawler list and final seed are pinned. Each build
 * reads globals set just before it, so every case sets all of them again before calling p_GetLev.
 */
#include <cstdint>
#include <cstdio>
#include <queue>
#include <string>
#include <set>
#include <utility>
#include <vector>

#include "tests/game/fixture.h"

namespace {


// The float field is truncated to int, so comparisons with kKindFloor and 0 are exact integer
// tests.
int kind(int x, int y) { return static_cast<int>(game_cell(x, y, kCellKind)); }

// The order is fixed: cells row by row, then 100 player fields, then 1010 object floats. Two
// snapshots are therefore equal only when every one of these values matches.
std::vector<float> snapshot() {
    std::vector<float> out;
    // Both bounds are inclusive, so the border rows and columns at 0 and kLevelSize are included.
    for (int y = 0; y <= kLevelSize; ++y)
        for (int x = 0; x <= kLevelSize; ++x) out.push_back(game_cell(x, y, kCellKind));
    for (int e = 0; e < 100; ++e) out.push_back(game_plr(e));
    for (int e = 0; e < 1010; ++e) out.push_back(bb_tova_obj[e]);
    return out;
}

// Floor cells reachable from (x, y) through floor cells.
int reachable(int x0, int y0) {
    // The start cell goes into the set at once, so it is part of the count. insert's second member
    // both tests a cell and marks it, so each cell is queued at most once.
    std::set<std::pair<int, int>> seen{{x0, y0}};
    std::queue<std::pair<int, int>> todo;
    todo.push({x0, y0});
    while (!todo.empty()) {
        auto [x, y] = todo.front();
        todo.pop();
        // Only four-way neighbours count. Floor cells that touch only at a corner are not joined,
        // and the count stops short of the scanned total.
        const int step[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (auto& d : step) {
            int nx = x + d[0], ny = y + d[1];
            if (kind(nx, ny) == kKindFloor && seen.insert({nx, ny}).second) todo.push({nx, ny});
        }
    }
    // For a single connected floor this equals the scanned floor count; a smaller value means
    // another region exists.
    return static_cast<int>(seen.size());
}

// The grid's kind and work fields of every cell, folded into one number (FNV-1a).
uint32_t grid_checksum() {
    // The FNV offset basis. Each field is xored in and then multiplied by the FNV prime, so the
    // order of cells and of the two fields matters.
    uint32_t h = 2166136261u;
    for (int y = 0; y <= kLevelSize; ++y)
        for (int x = 0; x <= kLevelSize; ++x)
            for (int field : {kCellKind, kCellWork}) {
                // Each field is truncated to int first, so only whole-number changes in kind or
                // work move the checksum. Negative values enter as their two's-complement bits.
                h ^= static_cast<uint32_t>(static_cast<int>(game_cell(x, y, field)));
                h *= 16777619u;
            }
    return h;
}

// Every crawler as "cell x,cell y,direction,speed", space separated.
std::string crawlers() {
    std::string out;
    for (int s = 0; s < kCrawlers; ++s) {
        // 64 bytes holds four integers and a four-decimal float; snprintf truncates rather than
        // writing past the buffer.
        char one[64];
        // Pixel positions are divided by 32 to give the cell, e.g. x 400 gives cell 12. Speed is
        // printed to four decimals, and only crawlers after the first get a leading space.
        std::snprintf(one, sizeof one, "%s%d,%d,%d,%.4f", s ? " " : "", static_cast<int>(game_obj(s, kObjX)) / 32,
                      static_cast<int>(game_obj(s, kObjY)) / 32, static_cast<int>(game_obj(s, kObjDir)),
                      game_obj(s, kObjSpeed));
        out += one;
    }
    return out;
}

}  // namespace

// build sets only the seed, game type and target area. The player position and m_targetCount stay
// as the previous build or test left them.
class CaveTest : public GameTest {
protected:
    // target_area defaults to 100; the capping test passes 420.
    void build(int seed, float target_area = 100) {
        bb_random_Seed = seed;
        bb_tova_TOVA_GameType = 2;
        game_plr(kPlrTargetArea) = target_area;
        game->p_GetLev();
    }
};

// The second build of 77 runs after the first, so it also shows that leftovers from one build do
// not change the next. Seed 78 differing shows the seed is actually used.
TEST_F(CaveTest, SameSeedBuildsTheSameLevelAndAnotherSeedAnother) {
    build(77);
    std::vector<float> first = snapshot();
    build(77);
    EXPECT_EQ(first, snapshot());
    build(78);
    EXPECT_NE(first, snapshot());
}

// Over many seeds: the floor is the one labelled region, walled in, away from the border; the
// player and every crawler stand on it.
TEST_F(CaveTest, LevelShapeHoldsForManySeeds) {
    // Seeds are multiples of 7919 up to 150 * 7919 = 1187850.
    for (int seed = 1; seed <= 150; ++seed) {
        SCOPED_TRACE(seed);
        // If X is still negative after the build, no start cell was drawn and the position was
        // kept, so the on-floor check below is skipped.
        game_plr(kPlrX) = -1;
        build(seed * 7919);
        EXPECT_EQ(game_plr(kPlrWidth), 32);
        EXPECT_EQ(game_plr(kPlrHeight), 32);
        EXPECT_EQ(game_plr(kPlrBombs), 3);
        int floor = 0, fx = -1, fy = -1;
        for (int x = 0; x <= kLevelSize; ++x)
            for (int y = 0; y <= kLevelSize; ++y) {
                int k = kind(x, y);
                // Border cells must be kind 0, and continue keeps them out of the floor count.
                if (x == 0 || y == 0 || x == kLevelSize || y == kLevelSize) {
                    ASSERT_EQ(k, 0) << x << "," << y;
                    continue;
                }
                if (k != kKindFloor) continue;
                ++floor, fx = x, fy = y;
                // Floor stays at least two cells in from every edge, so all of its neighbours lie
                // inside the border ring.
                ASSERT_TRUE(x >= 2 && x <= kLevelSize - 2 && y >= 2 && y <= kLevelSize - 2);
                for (auto [nx, ny] : {std::pair{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}})
                    ASSERT_NE(kind(nx, ny), 0) << "floor " << x << "," << y << " opens onto nothing";
            }
        // kPlrArea is the builder's own floor count and must match the scan.
        EXPECT_EQ(floor, game_plr(kPlrArea));
        ASSERT_GT(floor, 0);
        // fx, fy is the last floor cell scanned. Reaching every floor cell from it proves the
        // floor is one four-connected region.
        EXPECT_EQ(reachable(fx, fy), floor);

        float px = game_plr(kPlrX), py = game_plr(kPlrY);
        if (px >= 0) {
            EXPECT_EQ(kind(static_cast<int>(px) / 32, static_cast<int>(py) / 32), kKindFloor);
        }
        // Checked even when the position was kept: both values are the player position offset by
        // (400, 300).
        EXPECT_EQ(bb_tova_aimx, px - 400);
        EXPECT_EQ(bb_tova_scry, py - 300);

        for (int s = 0; s < kCrawlers; ++s) {
            float cx = game_obj(s, kObjX), cy = game_obj(s, kObjY);
            EXPECT_EQ(game_obj(s, kObjState), kStateCrawler);
            // Crawlers sit at the middle of a cell horizontally: x 400 is 12 * 32 + 16, inside
            // cell 12.
            EXPECT_EQ(static_cast<int>(cx) % 32, 16);
            EXPECT_EQ(kind(static_cast<int>(cx) / 32, static_cast<int>(cy) / 32), kKindFloor);
            // Speed must lie in [1, 4) and direction must be one of 0..3.
            EXPECT_GE(game_obj(s, kObjSpeed), 1.0f);
            EXPECT_LT(game_obj(s, kObjSpeed), 4.0f);
            float d = game_obj(s, kObjDir);
            EXPECT_TRUE(d == 0 || d == 1 || d == 2 || d == 3);
        }
    }
}

// Levels built from fixed generator states, pinned whole: a change to any draw, loop order or
// step of the generator shows here. Start (336, 236) is the player's position before the build.
TEST_F(CaveTest, FixedSeedsBuildTheseLevels) {
    // Each entry pins one build. The inputs are seed, type, target count before and target area.
    // The outputs are grid checksum, start position, area, target count after, random state after
    // and crawler string.
    struct Level {
        int seed, type, targets_before;
        float target_area;
        uint32_t grid;
        float start_x, start_y, area;
        int targets_after, seed_after;
        const char* crawlers;
    };
    // The seeds include 0, 2147483647, -1 and a large negative value, so sign and extreme seeds
    // are pinned too.
    const Level levels[] = {
    {0, 1, 1, 60, 0x0a5dfb8eu, 736, 384, 149, 1, -176334060,
     "12,8,3,1.6116 20,11,2,3.5562 20,11,1,2.1665 19,7,0,3.5973 19,7,2,3.7838 18,8,3,3.8994 "
     "7,11,0,3.9114 23,11,2,2.8310 22,13,3,1.3797 18,7,2,1.9773 9,14,0,1.0930 8,5,1,2.8042 "
     "13,13,2,2.5569 17,5,1,2.5724 6,12,3,2.8550 7,12,3,1.6279 3,10,1,2.7188 13,14,0,1.7946 "
     "5,17,0,1.0183 12,6,1,3.7180 9,12,0,3.8167 16,9,0,1.9112 20,9,0,3.2347 13,10,3,2.7050 "
     "17,5,1,1.5768 22,12,0,1.3006 13,8,0,1.0758 7,17,1,3.5704 3,12,0,3.7105 10,14,0,2.7810 "
     "15,12,2,3.1106 10,11,0,3.2602 17,6,1,1.4314 10,5,2,3.4022 14,4,0,1.3688 14,8,2,2.4959 "
     "14,8,1,1.6930 10,8,2,2.7638 4,14,3,2.4735 15,11,0,1.4289 12,8,0,3.5887 13,10,0,2.3277 "
     "15,4,2,1.7231 13,9,1,1.4368 10,8,1,2.6485 18,9,2,1.4291 17,5,1,2.0179 22,7,3,1.6770 "
     "10,12,3,1.0996 13,10,1,3.0895 18,8,3,3.0638"},
    {2147483647, 2, 3, 150, 0xf19435bcu, 608, 256, 156, 5, 1794388075,
     "19,4,0,2.9040 10,13,2,1.5647 18,6,0,2.1828 17,3,1,1.8915 17,10,3,3.4602 14,17,1,1.4817 "
     "7,23,3,1.6564 6,21,1,2.4969 11,24,2,3.4805 10,19,3,2.8622 10,16,3,1.7938 11,9,3,1.0866 "
     "18,7,1,1.5057 15,8,1,2.7592 12,24,2,2.7714 16,9,2,2.4000 18,9,0,3.9537 13,17,3,2.8539 "
     "15,13,3,2.7315 15,12,0,2.1690 17,8,0,3.6926 20,7,2,1.6052 10,13,2,1.6638 7,17,1,1.7598 "
     "18,8,2,2.8821 12,15,3,1.5168 4,22,3,3.9427 8,19,3,1.3758 12,15,1,1.9532 12,21,0,2.9870 "
     "11,21,1,1.8443 16,7,0,3.8603 11,14,0,1.2161 14,4,0,2.7891 14,13,0,3.8035 9,24,3,2.9064 "
     "18,10,1,1.0134 17,4,1,1.6957 11,18,2,3.6785 15,14,2,2.6071 20,10,1,1.0647 15,15,1,1.4466 "
     "18,7,0,3.6186 20,10,0,3.7712 13,14,1,2.3769 15,3,1,2.9094 19,8,1,1.2206 15,12,1,1.9443 "
     "11,18,0,2.3289 18,10,0,3.4069 9,21,1,3.7658"},
    {-1, 3, 5, 150, 0x2c1286e8u, 736, 384, 134, 8, 1895816511,
     "17,8,2,3.2997 22,8,3,1.9400 22,7,1,3.1564 17,6,3,2.1087 21,6,3,3.9969 15,10,1,3.5492 "
     "14,6,0,3.4088 24,10,3,2.6162 15,12,3,3.5566 17,13,2,1.9645 9,9,1,3.1221 17,11,2,1.4082 "
     "20,9,2,1.1134 14,7,2,2.5073 16,12,2,3.4831 10,8,0,3.9294 17,8,3,3.9239 7,8,3,2.0890 "
     "12,9,3,3.3637 13,6,0,1.6778 16,11,0,1.4565 23,6,3,2.4028 10,8,2,2.5258 24,12,0,2.6023 "
     "21,14,2,2.3949 20,7,1,2.4427 24,4,1,2.8758 17,6,1,3.5669 18,7,2,1.6258 16,10,0,3.4704 "
     "23,13,1,3.5324 24,8,1,1.4064 7,9,1,2.5777 17,12,3,1.0587 16,13,1,2.0200 16,11,1,2.1779 "
     "18,8,1,3.6129 13,6,2,3.0504 24,13,2,3.7973 16,8,1,1.8612 13,4,0,2.5914 10,8,2,2.0929 "
     "22,13,3,3.2492 23,6,0,3.1925 16,11,1,1.3481 23,15,3,3.5204 11,9,2,3.5618 15,9,0,1.1039 "
     "16,7,1,1.2317 11,5,2,2.5671 25,13,1,1.4677"},
    {65498, 1, 1, 60, 0x7d8ae872u, 336, 236, 49, 2, -1043327294,
     "6,10,3,3.3337 14,20,0,2.9193 8,10,3,1.4112 11,19,0,3.1099 13,12,3,1.8190 15,23,1,2.9905 "
     "13,25,3,1.5437 11,17,1,3.9359 8,10,2,1.7637 10,13,3,3.1548 13,20,2,1.4388 11,12,0,3.1383 "
     "10,11,2,1.5393 14,20,3,1.3235 10,20,0,3.2506 11,15,2,3.1623 13,22,0,3.4932 10,11,3,1.3709 "
     "11,20,3,1.7115 10,18,3,3.6581 10,14,2,2.9740 9,10,1,3.5473 13,20,2,3.3233 12,19,0,2.2827 "
     "12,14,3,3.9535 11,14,0,1.9758 14,24,1,1.7926 14,24,2,3.9848 10,21,0,3.6803 11,12,0,2.1566 "
     "11,13,0,1.2837 11,19,3,1.6885 10,21,0,2.5032 12,13,1,3.3552 13,12,3,1.5675 15,24,1,3.6974 "
     "9,10,0,1.6602 12,21,0,3.1110 10,14,2,2.5866 15,23,2,3.9490 14,22,0,2.2742 14,25,2,3.4484 "
     "11,19,2,2.5834 13,23,0,1.6216 11,16,0,2.0414 7,10,3,1.3047 10,13,1,1.5598 13,11,2,1.1221 "
     "10,11,1,3.1182 14,25,0,3.4303 13,19,3,1.6626"},
    {14703, 2, 3, 85, 0xa46dba06u, 336, 236, 55, 3, 1021531039,
     "14,14,0,2.9014 15,8,0,1.3420 14,8,3,3.2387 17,10,3,1.2272 15,9,3,3.2459 15,13,3,3.8427 "
     "17,16,1,3.1376 15,10,0,3.8822 15,19,1,3.6637 15,17,1,2.7778 15,9,2,3.4978 18,10,3,2.8511 "
     "15,9,3,1.6519 16,10,1,3.5841 14,13,1,1.7528 14,15,0,3.0581 15,14,3,1.2291 14,19,0,2.6803 "
     "14,15,0,2.2550 15,13,2,3.1252 15,11,1,1.5757 12,14,0,1.9282 13,17,3,1.1328 12,14,3,2.4468 "
     "18,10,0,1.3921 18,16,3,1.1116 14,17,0,3.8543 13,8,0,1.8193 17,7,3,3.4891 17,9,3,3.4591 "
     "16,18,0,1.5344 12,15,2,2.9918 16,8,3,1.1793 14,16,1,2.7136 15,18,3,2.7106 15,9,3,2.7833 "
     "12,13,1,1.9774 13,8,3,1.5425 15,11,2,2.5632 15,7,2,1.1470 13,13,2,2.5224 18,9,2,2.7504 "
     "13,16,0,1.6888 16,16,0,3.4709 15,15,0,2.1929 18,9,0,1.4873 13,14,0,1.7879 13,9,2,1.8875 "
     "12,14,2,1.9074 13,9,1,1.1561 16,16,0,1.2184"},
    {-2118008091, 2, 3, 100, 0x8872a966u, 864, 384, 95, 5, 1492104905,
     "28,17,3,2.7266 24,3,1,2.1592 25,9,0,3.9115 22,19,2,3.5621 23,22,0,1.6647 23,19,2,2.6437 "
     "21,18,0,3.4233 24,17,0,3.9104 25,12,2,3.7055 26,16,3,1.4654 23,10,3,3.9696 24,4,0,2.9799 "
     "23,9,2,1.8076 23,7,0,2.6416 27,15,3,1.4413 24,16,0,2.8464 26,10,2,3.0686 25,9,3,1.4222 "
     "26,12,1,2.4869 23,9,1,3.6686 24,17,3,1.9476 23,18,0,1.2005 23,21,3,3.9044 25,4,0,1.6913 "
     "24,23,2,2.7006 25,12,2,3.1415 25,12,2,2.6557 20,16,0,2.7365 25,13,1,2.1486 23,4,3,1.6013 "
     "21,19,2,3.3600 25,12,3,3.8434 20,19,2,3.4579 25,17,3,2.9088 23,11,2,1.7339 26,13,0,3.1220 "
     "25,13,1,3.8410 23,21,0,3.3199 27,16,2,2.5648 26,12,1,3.3078 27,10,2,3.3739 23,19,2,1.3489 "
     "21,18,3,1.5037 23,21,3,1.9559 23,12,2,3.7502 25,14,1,3.2719 25,7,1,1.0945 26,12,0,1.1339 "
     "26,15,2,1.6769 24,10,3,2.4976 22,16,1,2.0665"},
    };
    for (const Level& l : levels) {
        SCOPED_TRACE(l.seed);
        // Reset before every build. Rows expecting 336, 236 back are builds that drew no start
        // cell and kept this position.
        game_plr(kPlrX) = 336;
        game_plr(kPlrY) = 236;
        // An accepted level adds the game type to this count: seed 2147483647 with type 2 goes
        // from 3 to 5, while seed 0 stays at 1.
        game->m_targetCount = l.targets_before;
        bb_random_Seed = l.seed;
        bb_tova_TOVA_GameType = l.type;
        game_plr(kPlrTargetArea) = l.target_area;
        game->p_GetLev();
        EXPECT_EQ(grid_checksum(), l.grid);
        EXPECT_EQ(game_plr(kPlrX), l.start_x);
        EXPECT_EQ(game_plr(kPlrY), l.start_y);
        EXPECT_EQ(game_plr(kPlrArea), l.area);
        EXPECT_EQ(game->m_targetCount, l.targets_after);
        EXPECT_EQ(crawlers(), l.crawlers);
        // The random state after the build pins how many draws the builder made.
        EXPECT_EQ(bb_random_Seed, l.seed_after);
        // The histogram's counts do not outlive the build: nothing lies between crawlers and bomb.
        for (int e = kCrawlers * kObjRecord; e < kBombSlot * kObjRecord; ++e)
            ASSERT_EQ(bb_tova_obj[e], 0) << "slot " << e / kObjRecord;
    }
}

// Most levels have a floor cell that drew 5; a small floor may have none, and then the player
// stays where it was.
TEST_F(CaveTest, StartCellIsDrawnOrThePositionIsKept) {
    // kept marks seeds whose build is expected to leave the player position alone.
    struct Case {
        int seed;
        bool kept;
    };
    const Case cases[] = {{14703, true}, {65498, true}, {0, false}, {-1, false}, {31, false}};
    for (const Case& c : cases) {
        // 12345 mod 32 is 25, so a kept position cannot be mistaken for a drawn start, which sits
        // at a multiple of 32.
        game_plr(kPlrX) = 12345;
        game_plr(kPlrY) = 777;
        build(c.seed);
        if (c.kept) {
            EXPECT_EQ(game_plr(kPlrX), 12345) << c.seed;
            EXPECT_EQ(game_plr(kPlrY), 777) << c.seed;
        } else {
            float x = game_plr(kPlrX), y = game_plr(kPlrY);
            // A drawn start lies at a cell's corner (x mod 32 is 0), unlike crawlers, which sit at
            // 16.
            EXPECT_EQ(static_cast<int>(x) % 32, 0) << c.seed;
            EXPECT_EQ(kind(static_cast<int>(x) / 32, static_cast<int>(y) / 32), kKindFloor) << c.seed;
        }
    }
}

// Seed 5 is built once to learn its area. The same level is then rebuilt with targets around that
// area: within 29 the level is accepted and m_targetCount grows by the type, at 30 it is not. For
// example, area + 29 with type 3 gives 4 + 3 = 7, while area + 30 leaves 4.
TEST_F(CaveTest, AcceptanceAddsTheDifficultyToTheTargets) {
    build(5);
    float area = game_plr(kPlrArea);
    struct Case {
        float target;
        int type;
        int added;
    };
    const Case cases[] = {
        {area, 1, 1}, {area + 29, 3, 3}, {area - 29, 2, 2}, {area + 30, 3, 0}, {area - 30, 1, 0},
    };
    for (const Case& c : cases) {
        game->m_targetCount = 4;
        // Reseeding to 5 rebuilds the same level, so only target and type vary between cases.
        bb_random_Seed = 5;
        bb_tova_TOVA_GameType = c.type;
        game_plr(kPlrTargetArea) = c.target;
        game->p_GetLev();
        EXPECT_EQ(game->m_targetCount, 4 + c.added) << c.target;
    }
}

// The level figures are set to non-default values first, so the build must visibly reset them:
// completion and bomb-running go to 0, bombs back to 3, the bomb slot's state to 0, and 420 is cut
// to 300.
TEST_F(CaveTest, LevelFiguresAreResetAndTheTargetAreaCapped) {
    game_plr(kPlrComplete) = 50;
    game_plr(kPlrBombRunning) = 1;
    game_plr(kPlrBombs) = 0;
    game_obj(kBombSlot, kObjState) = 3;
    build(9, 420);
    EXPECT_EQ(game_plr(kPlrTargetArea), 300);
    EXPECT_EQ(game_plr(kPlrComplete), 0);
    EXPECT_EQ(game_plr(kPlrBombRunning), 0);
    EXPECT_EQ(game_plr(kPlrBombs), 3);
    EXPECT_EQ(game_obj(kBombSlot, kObjState), 0);
}
