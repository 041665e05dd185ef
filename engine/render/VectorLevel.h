#pragma once

// The widest vector instructions the span kernels use. Every level gives the same pixels; the
// processor's widest is used unless a benchmark or a test asks for a narrower one to compare.
namespace eng::span {

enum class VectorLevel { BASELINE, AVX2, AVX512 };

// The widest level that this build and this processor support.
VectorLevel supportedVectorLevel();
// The level the kernels use now.
VectorLevel vectorLevel();
// Caps the kernels at `level` (never above what is supported) and returns the level now in use.
VectorLevel limitVectorLevel(VectorLevel level);

}  // namespace eng::span
