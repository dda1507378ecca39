#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

// One of HTML's named character references: "&Name;" stands for First, or
// for First and Second where Second is not 0.
struct TNamedReference {
    std::string_view Name;
    char32_t First;
    char32_t Second;
    // HTML also reads the name without its ";" ("&amp", "&copy"; 106 names).
    bool Legacy;
};

// The longest name, without "&" and ";" ("CounterClockwiseContourIntegral").
inline constexpr std::size_t MaxReferenceNameLength = 31;

// The reference of a name given without "&" and ";" (case matters), among
// all 2125 of HTML; nullptr for none.
const TNamedReference* FindNamedReference(std::string_view name);

// A numeric reference's value as its digits (0 to base - 1) are read, base 10
// or 16: it stops at 0x110000, past every code point, so that any number of
// digits is safe.
constexpr uint32_t AddReferenceDigit(uint32_t value, uint32_t digit, uint32_t base)
{
    constexpr uint32_t tooLarge = 0x110000;
    return value >= tooLarge ? tooLarge : std::min(value * base + digit, tooLarge);
}

// The character "&#value;" stands for: 128 to 159 as Windows-1252 reads those
// bytes ("&#150;" is U+2013); U+FFFD for 0, a surrogate and values above
// U+10FFFF; every other value is its own code point.
char32_t NumericReferenceCharacter(uint32_t value);
