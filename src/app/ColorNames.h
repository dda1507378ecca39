#pragma once

#include "surface/Color.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

struct TNamedColor {
    TColor Value;
    const char* Name;
};

// The 37 named colours of the windows, in their fixed order: the 16 basic
// colours, then the 21 system colours by number.
extern const std::array<TNamedColor, 37> NamedColors;

// The colour's name, or "$" and its value in eight hexadecimal digits.
std::string ColorToString(TColor color);

// A colour name (in any letter case), "$" and hexadecimal digits, or a
// decimal number; none for anything else.
std::optional<TColor> StringToColor(std::string_view text);
