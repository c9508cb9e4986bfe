// Number helpers shared by the framework's files: angles, clamps, a floor and a remainder that
// stay defined for any input, and the random generator's warm-up.
#pragma once

#include <cmath>

#include "runtime/float_int.h"
#include "runtime/random.h"
#include "runtime/wrapping.h"

// Degrees become radians in single precision; the sine and cosine are taken in double.
inline double tova_sin(float degrees) {
    return std::sin(static_cast<double>(degrees * 0.017453292f));
}
inline double tova_cos(float degrees) {
    return std::cos(static_cast<double>(degrees * 0.017453292f));
}

inline float tova_clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int tova_clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The floor, saturating like TruncToInt.
inline int tova_floor(double v) { return TruncToInt(std::floor(v)); }

// floor(v) as an index when it lies in 0..count-1. The count is a whole number, so floor(v) lies
// below it exactly when v does, and for v >= 0 truncation is the floor: no floor is taken.
inline bool tova_index(float v, int count, int& index) {
    if (!(v >= 0.0f && v < static_cast<float>(count))) return false;
    index = static_cast<int>(v);
    return true;
}

// The remainder of signed division; a zero divisor leaves the dividend, and -1 gives 0.
inline int tova_rem(int a, int m) {
    if (m == 0) return a;
    if (m == -1) return 0;
    return a % m;
}
// Seeds the generator with a value advanced by 21 steps.
inline void tova_warm_seed(int value) {
    for (int i = 0; i < 21; ++i) value = RandomStep(value);
    bb_random_Seed = value;
}
