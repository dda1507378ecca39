#pragma once

#include <array>
#include <cstdint>

// What each character is to the lexer, looked up once instead of tested piece
// by piece on every character. Characters from 256 on are text, except
// U+FFFF, which stands for images in a section's text.
enum TCharClass : uint8_t {
    // Part of a text run: CR and 32 to 254 except "&", "<" and ">", and from 256
    // on all but U+FFFF.
    ccText = 1,
    // Passes NextChar unchanged and ends neither a text run nor a name: no
    // line end, tab, blank, control character, "<", "&", ">" or 255.
    ccPlainText = 2,
    ccLetter = 4,
    // Passes NextChar unchanged inside quotes: no control character, quote,
    // "<" or ">".
    ccPlainQuoted = 8,
    // The same for bare values, which also end at a blank.
    ccPlainBare = 16,
};

constexpr std::array<uint8_t, 256> CharClasses = [] {
    std::array<uint8_t, 256> classes {};
    for (int c = 0; c < 256; ++c) {
        uint8_t bits = 0;
        if (c == 13 || (c >= 32 && c <= 254 && c != '&' && c != '<' && c != '>')) {
            bits |= ccText;
        }
        if (c > 32 && c < 255 && c != '&' && c != '<' && c != '>') {
            bits |= ccPlainText;
        }
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            bits |= ccLetter;
        }
        if (c >= 32 && c != '"' && c != '\'' && c != '<' && c != '>') {
            bits |= ccPlainQuoted;
        }
        if (c > 32 && c != '<' && c != '>') {
            bits |= ccPlainBare;
        }
        classes[static_cast<std::size_t>(c)] = bits;
    }
    return classes;
}();

constexpr char16_t NoTextChar = 0xFFFF;
constexpr uint8_t WideClasses = ccText | ccPlainText | ccPlainQuoted | ccPlainBare;

constexpr bool HasClass(char16_t c, TCharClass charClass)
{
    if (c < 256) {
        return (CharClasses[c] & charClass) != 0;
    }
    return c != NoTextChar && (WideClasses & charClass) != 0;
}

// Only "a" to "z" have an upper case; accented letters stay as they are.
constexpr char16_t UpperCase(char16_t c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char16_t>(c - 32) : c;
}
