#pragma once

#include <string>

// Texts hold UTF-16: a character above U+FFFF is a surrogate pair, kept whole.
inline constexpr char16_t ReplacementCharacter = 0xFFFD;
inline constexpr char32_t MaxCodePoint = 0x10FFFF;

constexpr bool IsSurrogate(char32_t c)
{
    return c >= 0xD800 && c <= 0xDFFF;
}
constexpr bool IsHighSurrogate(char32_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}
constexpr bool IsLowSurrogate(char32_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The character of a surrogate pair.
constexpr char32_t CombineSurrogates(char16_t high, char16_t low)
{
    return 0x10000 + ((char32_t { high } - 0xD800) << 10) + (char32_t { low } - 0xDC00);
}

// Writes a code point (at most U+10FFFF, no surrogate) as one or two units;
// returns the end of what was written.
constexpr char16_t* WriteUtf16(char32_t c, char16_t* out)
{
    if (c < 0x10000) {
        *out++ = static_cast<char16_t>(c);
    } else {
        *out++ = static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        *out++ = static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
    return out;
}

inline void AppendUtf16(std::u16string& text, char32_t c)
{
    char16_t units[2];
    text.append(units, WriteUtf16(c, units));
}
