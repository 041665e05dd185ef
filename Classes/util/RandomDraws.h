#pragma once

// Draws from the engine's one seedable stream, so that a run can be replayed.

// True with probability p.
bool drawWithChance(float p);
// Uniform over min .. max, both included; min when max is below min.
int drawInteger(int min, int max);
// Uniform over min .. max, both included, in steps of 10^-precision; min when max is below min.
// The values are counted in whole steps, so that a range that floats cannot hold exactly (2.2 to
// 2.3) still reaches its maximum.
float drawInSteps(float min, float max, int precision);
