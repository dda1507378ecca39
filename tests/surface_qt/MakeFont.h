#pragma once

#include "surface/Font.h"

#include <string>

// A black font of the given face, size in points and style.
inline TFont MakeFont(const std::string& name, int points, TFontStyles style = 0)
{
    TFont font;
    font.SetName(name);
    font.SetSize(points);
    font.SetStyle(style);
    font.SetColor(clBlack);
    return font;
}
