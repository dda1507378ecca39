#pragma once

#include <algorithm>
#include <cstdint>

// a * b / c with a wide product, rounded to the nearest integer, halves away
// from zero. A zero divisor gives -1, as the platform's routine does.
int32_t MulDiv(int32_t a, int32_t b, int32_t c);

// The low 16 bits of a wider value, as 16-bit layout arithmetic keeps them.
inline int16_t Low16(int32_t value)
{
    return static_cast<int16_t>(value);
}

// A wider value held to the 16-bit range, for totals that must not wrap.
inline int16_t Saturated16(int32_t value)
{
    return static_cast<int16_t>(std::clamp<int32_t>(value, INT16_MIN, INT16_MAX));
}
