// The linear congruential generator behind every random draw, and the math helpers.
#include "runtime/random.h"

int bb_random_Seed;

float bb_random_Rnd() {
    bb_random_Seed = RandomStep(bb_random_Seed);
    return static_cast<float>(static_cast<uint32_t>(bb_random_Seed) >> 8) * 5.9604645e-08f;
}

// Both ranged draws round to float once, after the whole computation.
float bb_random_Rnd2(float low, float high) {
    double draw = bb_random_Rnd();
    return static_cast<float>(low + draw * (static_cast<double>(high) - low));
}

float bb_random_Rnd3(float range) {
    double draw = bb_random_Rnd();
    return static_cast<float>(draw * range);
}

int bb_math_Abs(int x) { return x >= 0 ? x : static_cast<int>(0u - static_cast<uint32_t>(x)); }

float bb_math_Abs2(float x) { return x >= 0 ? x : -x; }

int bb_math_Max(int a, int b) { return a < b ? b : a; }

float bb_math_Max2(float a, float b) { return a > b ? a : b; }
