#include <cmath>
#include <string>
#include <vector>

#include "tests/game/play_fixture.h"

TEST_F(PlayTest, ChainScoresOneTwoThree) {
    keep_a_target();
    // The bomb reaches only the first; each blast reaches only the next (and never 128 away).
    blast_at(kBombSlot, kStateBomb, 100, 500, 1);
    crawler(1, 160, 500);
    crawler(2, 230, 500);
    crawler(3, 300, 500);
    run_out_blasts();
    EXPECT_EQ(score(), 6);
    EXPECT_EQ(awards(), 3);
    // Each blast starts from its catcher's count and counts its own catch on.
    EXPECT_EQ(game_obj(1, kObjChain), 2);
    EXPECT_EQ(game_obj(2, kObjChain), 3);
    EXPECT_EQ(game_obj(3, kObjChain), 3);
    EXPECT_EQ(played(kSfxTargetCatch), 0);
    EXPECT_EQ(played(10) + played(11) + played(12), 3);
}

TEST_F(PlayTest, OneBlastCatchingThreeScoresEachTheNextCount) {
    keep_a_target();
    blast_at(kBombSlot, kStateBomb, 500, 500, 1);
    crawler(4, 510, 500);
    crawler(5, 500, 510);
    crawler(6, 490, 500);
    update();  // radius 8
    EXPECT_EQ(score(), 0);
    update();  // radius 15: all three
    EXPECT_EQ(score(), 6);
    EXPECT_EQ(game_obj(4, kObjChain), 1);
    EXPECT_EQ(game_obj(5, kObjChain), 2);
    EXPECT_EQ(game_obj(6, kObjChain), 3);
    for (int s : {4, 5, 6}) EXPECT_EQ(game_obj(s, kObjState), kStateBlast);
    // Each catch throws four sparks and one number.
    int sparks = 0, numbers = 0;
    for (int p = 0; p < kPartRing; ++p) {
        sparks += bb_tova_part[p * kPartRecord] == 4;
        numbers += bb_tova_part[p * kPartRecord] == 10;
    }
    EXPECT_EQ(sparks, 12);
    EXPECT_EQ(numbers, 3);
}

TEST_F(PlayTest, TargetBlastMakesStrongBlasts) {
    game->m_targetCount = 1;
    crawler(2, 3 * 32, 3 * 32);  // stays alive, but is no target
    blast_at(0, kStateBlast, 500, 500, 0);
    crawler(5, 503, 500);
    blast_at(6, kStateBlast, 800, 800, 0);
    crawler(7, 803, 800);
    update();
    EXPECT_EQ(game_obj(5, kObjState), kStateStrong);
    EXPECT_EQ(played(kSfxTargetCatch), 1);
    EXPECT_EQ(played(kSfxStrong), 1);
    std::vector<std::string> plays;  // in the order played
    for (const std::string& c : rec.calls)
        if (c.rfind("PlaySound ", 0) == 0) plays.push_back(c.substr(10, c.find(' ', 10) - 10));
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(plays[0], "sfx13");
    EXPECT_EQ(plays[1], "sfx7");
    EXPECT_EQ(game_obj(7, kObjState), kStateBlast);
    EXPECT_EQ(played(10) + played(11) + played(12), 1);

    // Strong blasts grow by 7 and end past 80; ordinary ones by 4.
    EXPECT_EQ(game_obj(5, kObjSpeed), 7);
    EXPECT_EQ(game_obj(7, kObjSpeed), 4);
}

TEST_F(PlayTest, CatchNeedsStrictlyInsideTheRadiusAndUnder128OnEachAxis) {
    keep_a_target();
    struct Case {
        int state;
        float radius_before, dx, dy;
        bool caught;
    };
    const Case cases[] = {
        {kStateBlast, 16, 20, 0, false},  // radius 20, distance exactly 20
        {kStateBlast, 16, 12, 16, false},
        {kStateBlast, 16, 19.5f, 0, true},
        {kStateBomb, 130, 128, 0, false},  // ends this update but still catches
        {kStateBomb, 130, 127, 0, true},
        {kStateBomb, 130, 0, -128, false},
    };
    for (const Case& c : cases) {
        blast_at(10, c.state, 500, 500, c.radius_before);
        crawler(11, 500 + c.dx, 500 + c.dy);
        update();
        EXPECT_EQ(game_obj(11, kObjState) != kStateCrawler, c.caught) << c.dx << "," << c.dy;
        game_obj(10, kObjState) = game_obj(11, kObjState) = 0;
    }
}

TEST_F(PlayTest, BlastsEndByKind) {
    keep_a_target();
    struct Case {
        int state;
        float radius_before;
        bool ends;
    };
    const Case cases[] = {{2, 76, false}, {2, 77, true}, {4, 73, false}, {4, 74, true}, {3, 120, false}, {3, 121, true}};
    for (const Case& c : cases) {
        blast_at(20, c.state, 500, 500, c.radius_before);
        update();
        EXPECT_EQ(game_obj(20, kObjState) == 0, c.ends) << c.state << " " << c.radius_before;
    }
}

TEST_F(PlayTest, WinningPaysByBombsLeft) {
    struct Case {
        int bombs, sound;
        float points;
    };
    const Case cases[] = {{2, 1, 1000}, {1, 2, 500}, {0, 3, 250}};
    for (const Case& c : cases) {
        game_plr(kPlrScore) = game_plr(kPlrAwards) = 0;
        game_plr(kPlrComplete) = 0;
        game_plr(kPlrBombs) = static_cast<float>(c.bombs);
        game_plr(kPlrTargetArea) = 100;
        rec.calls.clear();
        update();  // no target alive, no blast: won
        EXPECT_EQ(score(), c.points);
        EXPECT_EQ(awards(), 1);
        EXPECT_EQ(played(c.sound), 1);
        EXPECT_EQ(game_plr(kPlrComplete), 1);
        EXPECT_EQ(game_plr(kPlrTargetArea), 110);
        EXPECT_EQ(bb_tova_TOVA_EndofGame, 0);
    }
}

TEST_F(PlayTest, LevelCompleteRunsNinetyUpdatesThenBuildsTheNext) {
    game_plr(kPlrBombs) = 2;
    update();
    EXPECT_EQ(game_plr(kPlrComplete), 1);
    for (int i = 0; i < 89; ++i) update();
    EXPECT_EQ(game_plr(kPlrComplete), 90);
    EXPECT_EQ(game_plr(kPlrBombs), 2);
    float area = game_plr(kPlrTargetArea);
    update();  // 91: the next level
    EXPECT_EQ(game_plr(kPlrComplete), 0);
    EXPECT_EQ(game_plr(kPlrBombs), 3);
    EXPECT_EQ(score(), 1000);  // no second bonus; the area rose again for the new level
    EXPECT_EQ(game_plr(kPlrTargetArea), area + 10);
}

// Both raises of the target area come before the next level is built, so that level is judged
// once, against its final target, and adds its targets once. From generator state 65498 the
// next level's floor area is 49: within 30 of the area before the second raise (75), not of
// the area after it (85).
TEST_F(PlayTest, TheNextLevelIsJudgedAgainstItsFinalTargetArea) {
    bb_tova_TOVA_GameType = 2;
    game->m_targetCount = 3;
    game_plr(kPlrComplete) = 90;
    game_plr(kPlrTargetArea) = game_plr(kPlrArea) = 75;
    bb_random_Seed = 65498;
    update();
    EXPECT_EQ(game_plr(kPlrComplete), 0);
    EXPECT_EQ(game_plr(kPlrArea), 49);
    EXPECT_EQ(game_plr(kPlrTargetArea), 85);
    EXPECT_EQ(game->m_targetCount, 3);
    EXPECT_EQ(score(), 0);
    // Rebuilt until one fits, then played: the targets grow by the difficulty once.
    int updates = 0;
    while (game_level_rejected() && updates < 500) {
        update();
        ++updates;
    }
    ASSERT_FALSE(game_level_rejected());
    EXPECT_EQ(game->m_targetCount, 5);
    for (int i = 0; i < 5; ++i) update();
    EXPECT_EQ(game->m_targetCount, 5);
    EXPECT_EQ(game_plr(kPlrTargetArea), 85);
}

TEST_F(PlayTest, LevelCompletePausesWhileABlastRuns) {
    game_plr(kPlrComplete) = 5;
    blast_at(30, kStateBlast, 500, 500, 1);
    update();
    EXPECT_EQ(game_plr(kPlrComplete), 5);
}

TEST_F(PlayTest, BombThatCatchesNothingLastOneEndsTheGameWhenItIsOver) {
    keep_a_target();
    bb_tova_TOVA_MusicPlaying = 1;
    game_plr(kPlrBombs) = 0;
    blast_at(kBombSlot, kStateBomb, 900, 900, 1);
    game_plr(kPlrBombRunning) = 1;
    update();
    EXPECT_EQ(bb_tova_TOVA_EndofGame, 0);
    run_out_blasts();
    update();
    EXPECT_EQ(bb_tova_TOVA_EndofGame, 1);
    EXPECT_EQ(bb_tova_TOVA_EndReason, 0);
    EXPECT_EQ(bb_tova_TOVA_MusicPlaying, 0);
    EXPECT_EQ(played(kSfxGameOver), 1);
    update();
    EXPECT_EQ(played(kSfxGameOver), 1);  // once
}

// A catch takes its draws in a fixed order: per spark speed, angle, colour and then the spark's
// own three; then the crawler's colour angle; then the catch sound and its rate.
TEST_F(PlayTest, CatchDrawsInOrder) {
    blast_at(10, kStateBlast, 500, 500, 16);
    crawler(11, 505, 500);
    bb_tova_ResetParticles();
    bb_tova_TOVA_Partto = 0;

    const int seed = 4242;
    std::vector<double> u;
    bb_random_Seed = seed;
    for (int i = 0; i < 400; ++i) u.push_back(bb_random_Rnd());
    bb_random_Seed = seed;
    update();
    ASSERT_EQ(game_obj(11, kObjState), kStateBlast);

    const double near = 1e-3;
    auto part = [](int slot, int e) { return bb_tova_part[slot * kPartRecord + e]; };
    auto matches_at = [&](size_t o) {
        if (o + 27 > u.size()) return false;
        for (int k = 0; k < 4; ++k) {
            const size_t b = o + 6 * k;
            const int slot = 2 + k;  // slot 1 holds the number particle
            const double speed = u[b] + 0.5;
            const int angle = static_cast<int>(std::floor(40 + u[b + 1] * (50 + 0.99f - 40)));
            const int colour = static_cast<int>(std::floor(1 + u[b + 2] * (9 + 0.99f - 1)));
            const double vx = part(slot, 3), vy = part(slot, 4);
            double heading = std::atan2(vx, -vy) * 180.0 / M_PI;
            if (heading < 0) heading += 360;
            if (std::fabs(std::hypot(vx, vy) - speed) > near) return false;
            if (std::fabs(heading - (angle + 90 * k)) > near) return false;
            if (part(slot, 9) != colour) return false;
            if (std::fabs(part(slot, 5) - 360 * u[b + 3]) > near) return false;
            if (std::fabs(part(slot, 6) - (6 * u[b + 4] - 3)) > near) return false;
            if (part(slot, 8) != std::floor(15.99f * u[b + 5])) return false;
        }
        return std::fabs(game_obj(11, kObjHue) - 360 * u[o + 24]) < near;
    };
    size_t o = 0;
    while (o < u.size() && !matches_at(o)) ++o;
    ASSERT_LT(o, u.size()) << "the sparks and the colour angle are not one run of draws in order";
    EXPECT_EQ(part(1, 0), 10);
    EXPECT_EQ(part(1, 8), 1);
    const int sound = static_cast<int>(std::floor(10 + u[o + 25] * (12 + 0.99f - 10)));
    EXPECT_EQ(played(sound), 1);
    EXPECT_EQ(played(10) + played(11) + played(12), 1);
}
