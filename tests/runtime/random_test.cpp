#include <gtest/gtest.h>

#include <cmath>

#include "runtime/random.h"

TEST(Random, FirstDrawsAreBitExact) {
    struct Case {
        int seed;
        unsigned state;
        unsigned top24;
    };
    for (Case c : {Case{1234, 3067928073u, 11984094u}, Case{0, 1013904223u, 3960563u}}) {
        bb_random_Seed = c.seed;
        float draw = bb_random_Rnd();
        EXPECT_EQ(static_cast<unsigned>(bb_random_Seed), c.state) << c.seed;
        EXPECT_EQ(draw, std::ldexp(static_cast<float>(c.top24), -24)) << c.seed;
    }
}
