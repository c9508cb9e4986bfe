#include <queue>
#include <set>
#include <utility>
#include <vector>

#include "tests/game/fixture.h"

namespace {

constexpr int N = game_level_size;

int kind(int x, int y) { return static_cast<int>(game_cell(x, y, game_cell_kind)); }

std::vector<float> snapshot() {
    std::vector<float> out;
    for (int y = 0; y <= N; ++y)
        for (int x = 0; x <= N; ++x) out.push_back(game_cell(x, y, game_cell_kind));
    for (int e = 0; e < 100; ++e) out.push_back(game_plr(e));
    for (int e = 0; e < 1010; ++e) out.push_back(bb_tova_obj[e]);
    return out;
}

// Floor cells reachable from (x, y) through floor cells.
int reachable(int x0, int y0) {
    std::set<std::pair<int, int>> seen{{x0, y0}};
    std::queue<std::pair<int, int>> todo;
    todo.push({x0, y0});
    while (!todo.empty()) {
        auto [x, y] = todo.front();
        todo.pop();
        const int step[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (auto& d : step) {
            int nx = x + d[0], ny = y + d[1];
            if (kind(nx, ny) == game_kind_floor && seen.insert({nx, ny}).second) todo.push({nx, ny});
        }
    }
    return static_cast<int>(seen.size());
}

}  // namespace

class CaveTest : public GameTest {
protected:
    void build(int seed, float target_area = 100) {
        bb_random_Seed = seed;
        bb_tova_TOVA_GameType = 2;
        game_plr(game_plr_target_area) = target_area;
        game->p_GetLev();
    }
};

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
    for (int seed = 1; seed <= 150; ++seed) {
        SCOPED_TRACE(seed);
        game_plr(game_plr_x) = -1;
        build(seed * 7919);
        EXPECT_EQ(game_plr(game_plr_width), 32);
        EXPECT_EQ(game_plr(game_plr_height), 32);
        EXPECT_EQ(game_plr(game_plr_bombs), 3);
        int floor = 0, fx = -1, fy = -1;
        for (int x = 0; x <= N; ++x)
            for (int y = 0; y <= N; ++y) {
                int k = kind(x, y);
                if (x == 0 || y == 0 || x == N || y == N) {
                    ASSERT_EQ(k, 0) << x << "," << y;
                    continue;
                }
                if (k != game_kind_floor) continue;
                ++floor, fx = x, fy = y;
                ASSERT_TRUE(x >= 2 && x <= N - 2 && y >= 2 && y <= N - 2);
                for (auto [nx, ny] : {std::pair{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}})
                    ASSERT_NE(kind(nx, ny), 0) << "floor " << x << "," << y << " opens onto nothing";
            }
        EXPECT_EQ(floor, game_plr(game_plr_area));
        ASSERT_GT(floor, 0);
        EXPECT_EQ(reachable(fx, fy), floor);

        float px = game_plr(game_plr_x), py = game_plr(game_plr_y);
        if (px >= 0) {
            EXPECT_EQ(kind(static_cast<int>(px) / 32, static_cast<int>(py) / 32), game_kind_floor);
        }
        EXPECT_EQ(bb_tova_aimx, px - 400);
        EXPECT_EQ(bb_tova_scry, py - 300);

        for (int s = 0; s < game_crawlers; ++s) {
            float cx = game_obj(s, game_obj_x), cy = game_obj(s, game_obj_y);
            EXPECT_EQ(game_obj(s, game_obj_state), game_state_crawler);
            EXPECT_EQ(static_cast<int>(cx) % 32, 16);
            EXPECT_EQ(kind(static_cast<int>(cx) / 32, static_cast<int>(cy) / 32), game_kind_floor);
            EXPECT_GE(game_obj(s, game_obj_speed), 1.0f);
            EXPECT_LT(game_obj(s, game_obj_speed), 4.0f);
            float d = game_obj(s, game_obj_dir);
            EXPECT_TRUE(d == 0 || d == 1 || d == 2 || d == 3);
        }
    }
}

TEST_F(CaveTest, StartCellIsDrawnOrThePositionIsKept) {
    int kept = 0, moved = 0;
    for (int seed = 1; seed <= 60; ++seed) {
        game_plr(game_plr_x) = 12345;
        game_plr(game_plr_y) = 777;
        build(seed * 31);
        if (game_plr(game_plr_x) == 12345) {
            EXPECT_EQ(game_plr(game_plr_y), 777);
            ++kept;
        } else {
            EXPECT_EQ(static_cast<int>(game_plr(game_plr_x)) % 32, 0);
            ++moved;
        }
    }
    EXPECT_GT(moved, 0);
}

TEST_F(CaveTest, AcceptanceAddsTheDifficultyToTheTargets) {
    build(5);
    float area = game_plr(game_plr_area);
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
        bb_random_Seed = 5;
        bb_tova_TOVA_GameType = c.type;
        game_plr(game_plr_target_area) = c.target;
        game->p_GetLev();
        EXPECT_EQ(game->m_targetCount, 4 + c.added) << c.target;
    }
}

TEST_F(CaveTest, LevelFiguresAreResetAndTheTargetAreaCapped) {
    game_plr(game_plr_complete) = 50;
    game_plr(game_plr_bomb_running) = 1;
    game_plr(game_plr_bombs) = 0;
    game_obj(game_bomb_slot, game_obj_state) = 3;
    build(9, 420);
    EXPECT_EQ(game_plr(game_plr_target_area), 300);
    EXPECT_EQ(game_plr(game_plr_complete), 0);
    EXPECT_EQ(game_plr(game_plr_bomb_running), 0);
    EXPECT_EQ(game_plr(game_plr_bombs), 3);
    EXPECT_EQ(game_obj(game_bomb_slot, game_obj_state), 0);
}
