#pragma once

#include <algorithm>
#include <cstdint>

// Vertical positions and heights of a document: block tops and heights, line
// and table extents, the document height, scroll and print positions.
using TCoord = int32_t;

// The tallest document; taller sums are held here rather than wrapping.
constexpr TCoord MaxCoord = INT32_MAX;

// A sum of coordinates, held to the coordinate range.
inline TCoord CoordSum(int64_t value)
{
    return static_cast<TCoord>(std::clamp<int64_t>(value, -MaxCoord, MaxCoord));
}
