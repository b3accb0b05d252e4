// The console math library: trigonometry on 16-bit angles (65536 units a turn), arc
// tangents returning 16-bit angles, power, exponential and logarithm, floor, and the
// library's random number generator. Single precision, in the library's order of operations.
#pragma once
#include "platform/types.h"
extern u32 nl_random_next;

// Converts to int by truncation; NaN and values outside the int range give 0.
int nl_trunc(f32 v);
void nl_math_reset();

extern "C" {
int nlRand();
f32 nlRandom();
void nlRandomSeed(u32 seed);
f32 nlSin(int a);
f32 nlCos(int a);
f32 nlTan(int a);
int nlArcTan(f32 x);
int nlArcTan2(f32 y, f32 x);
// A direction in 256 steps a turn: 0 along +x, 64 along +y.
int nlAtan256(f32 y, f32 x);
f32 nlExp(f32 x);
f32 nlLog(f32 x);
f32 nlLdexpf(f32 x, int n);
f32 nlPow(f32 a, f32 b);
f32 nlFloor(f32 x);
}
