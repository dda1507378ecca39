#pragma once

#include <cstdint>

// One laid-out line of a section: ExtraAbove, then the text line of TextHeight
// with its baseline LineDescent above its bottom, then ExtraBelow.
struct LineRec {
    int16_t StartIndex = 0;
    int16_t ExtraAbove = 0;
    int16_t ExtraBelow = 0;
    int16_t TextHeight = 0;
    int16_t CharCount = 0;
    int16_t LineDescent = 0;
    int16_t StartX = 0;

    int16_t FullHeight() const
    {
        return static_cast<int16_t>(ExtraAbove + TextHeight + ExtraBelow);
    }
};
