// The one random generator every draw of the system comes from, and the math helpers.
#pragma once

extern int bb_random_Seed;

float bb_random_Rnd();
float bb_random_Rnd2(float low, float high);
float bb_random_Rnd3(float range);

int bb_math_Abs(int x);
float bb_math_Abs2(float x);
int bb_math_Max(int a, int b);
float bb_math_Max2(float a, float b);
