/*
 * Checks bb_random_Rnd against a linear congruential generator kept in bb_random_Seed: state =
 * state·1664525 + 1013904223 mod 2^32. Each draw is the top 24 bits of the new state divided by
 * 2^24, so draws lie in [0, 1). Rnd2 and Rnd3 scale one draw; the math helpers are checked on
 * their edge cases.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

#include "runtime/random.h"

TEST(Random, FirstDrawsAreBitExact) {
    struct Case {
        int seed;
        unsigned state;
        unsigned top24;
    };
    // From seed 1234: 1234·1664525 + 1013904223 = 3067928073, and 3067928073 >> 8 = 11984094. From
    // seed 0 the state becomes 1013904223, and >> 8 gives 3960563.
    for (Case c : {Case{1234, 3067928073u, 11984094u}, Case{0, 1013904223u, 3960563u}}) {
        bb_random_Seed = c.seed;
        float draw = bb_random_Rnd();
        EXPECT_EQ(static_cast<unsigned>(bb_random_Seed), c.state) << c.seed;
        EXPECT_EQ(draw, std::ldexp(static_cast<float>(c.top24), -24)) << c.seed;
    }
}

TEST(Random, SequenceFollowsTheGeneratorModulo2To32) {
    for (int seed : {1234, 0, -1, INT_MIN, INT_MAX}) {
        bb_random_Seed = seed;
        uint64_t state = static_cast<uint32_t>(seed);
        for (int i = 0; i < 1000; ++i) {
            state = (state * 1664525 + 1013904223) % (uint64_t(1) << 32);
            float draw = bb_random_Rnd();
            // state >> 8 is below 2^24, so converting it to float is exact.
            ASSERT_EQ(draw, static_cast<float>(state >> 8) / 16777216.0f) << seed << " draw " << i;
            ASSERT_LT(draw, 1.0f);
        }
    }
}

TEST(Random, RangedDrawsAdvanceOnceAndRoundOnce) {
    bb_random_Seed = 1234;
    // Even an empty range advances the state once, to the same value a plain draw from 1234 gives.
    EXPECT_EQ(bb_random_Rnd2(5, 5), 5.0f);
    EXPECT_EQ(static_cast<unsigned>(bb_random_Seed), 3067928073u);
    bb_random_Seed = 1234;
    EXPECT_EQ(bb_random_Rnd3(0), 0.0f);
    EXPECT_EQ(static_cast<unsigned>(bb_random_Seed), 3067928073u);

    double first = 11984094.0 / 16777216.0;
    bb_random_Seed = 1234;
    EXPECT_EQ(bb_random_Rnd2(-3.3f, 7.1f), static_cast<float>(-3.3f + first * (double(7.1f) - -3.3f)));
    bb_random_Seed = 1234;
    EXPECT_EQ(bb_random_Rnd3(0.1f), static_cast<float>(first * 0.1f));
}

TEST(Math, Helpers) {
    EXPECT_EQ(bb_math_Abs(-5), 5);
    EXPECT_EQ(bb_math_Abs(7), 7);
    // INT_MIN has no positive int counterpart and comes back unchanged.
    EXPECT_EQ(bb_math_Abs(INT_MIN), INT_MIN);
    EXPECT_EQ(bb_math_Max(3, 9), 9);
    EXPECT_EQ(bb_math_Max(-1, -8), -1);

    EXPECT_EQ(bb_math_Abs2(-2.5f), 2.5f);
    // The results fit `x >= 0 ? x : -x`: -0.0 compares equal to 0 and is kept, while a NaN fails
    // the comparison and has its sign flipped.
    EXPECT_TRUE(std::signbit(bb_math_Abs2(-0.0f))) << "-0.0 stays -0.0";
    float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(std::signbit(bb_math_Abs2(nan)));
    EXPECT_FALSE(std::signbit(bb_math_Abs2(-nan)));

    EXPECT_EQ(bb_math_Max2(1.0f, 2.0f), 2.0f);
    EXPECT_EQ(bb_math_Max2(2.0f, 1.0f), 2.0f);
    // The results fit `a > b ? a : b`: any comparison with NaN is false, so the second argument
    // wins.
    EXPECT_EQ(bb_math_Max2(nan, 1.0f), 1.0f);
    EXPECT_TRUE(std::isnan(bb_math_Max2(1.0f, nan)));
}
