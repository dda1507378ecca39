#pragma once

#include <array>
#include <cstdint>

// What each byte is to the lexer, looked up once instead of tested piece by
// piece on every character.
enum TCharClass : uint8_t {
    // Part of a text run: CR and 32 to 254 except "&", "<" and ">".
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

constexpr bool HasClass(uint8_t c, TCharClass charClass)
{
    return (CharClasses[c] & charClass) != 0;
}

// Only "a" to "z" have an upper case; accented letters stay as they are.
constexpr std::array<uint8_t, 256> UpperCase = [] {
    std::array<uint8_t, 256> upper {};
    for (int c = 0; c < 256; ++c) {
        upper[static_cast<std::size_t>(c)]
            = static_cast<uint8_t>(c >= 'a' && c <= 'z' ? c - 32 : c);
    }
    return upper;
}();
