// The one random generator every draw of the system comes from, and the math helpers.
#pragma once

#include <cstdint>

extern int bb_random_Seed;

// One step of the generator on a seed value: times 1664525 plus 1013904223, modulo 2^32.
inline int RandomStep(int seed) {
    return static_cast<int>(static_cast<uint32_t>(seed) * 1664525u + 1013904223u);
}

float bb_random_Rnd();
float bb_random_Rnd2(float low, float high);
float bb_random_Rnd3(float range);

int bb_math_Abs(int x);
float bb_math_Abs2(float x);
int bb_math_Max(int a, int b);
float bb_math_Max2(float a, float b);
