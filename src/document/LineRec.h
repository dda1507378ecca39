#pragma once

#include "surface/Coord.h"

#include <cstdint>

// One laid-out line of a section: ExtraAbove, then the text line of TextHeight
// with its baseline LineDescent above its bottom, then ExtraBelow.
struct LineRec {
    int16_t StartIndex = 0;
    TCoord ExtraAbove = 0; // room for pictures taller than the text
    TCoord ExtraBelow = 0;
    int16_t TextHeight = 0;
    int16_t CharCount = 0;
    int16_t LineDescent = 0;
    int16_t StartX = 0;

    TCoord FullHeight() const { return CoordSum(int64_t { ExtraAbove } + TextHeight + ExtraBelow); }
};
