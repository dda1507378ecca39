#pragma once

#include <cstddef>
#include <cstdint>

// What a byte means at the start of a UTF-8 sequence: how many continuation
// bytes follow and the range the first of them must lie in, which excludes
// overlong forms, surrogates and values above U+10FFFF. Needed is 0 for a
// byte that cannot start a sequence (and for ASCII, which needs nothing).
struct TUtf8Lead {
    uint8_t Needed;
    uint8_t Lower;
    uint8_t Upper;
};

constexpr TUtf8Lead Utf8Lead(uint8_t byte)
{
    if (byte >= 0xC2 && byte <= 0xDF) {
        return { 1, 0x80, 0xBF };
    }
    if (byte >= 0xE0 && byte <= 0xEF) {
        return { 2, byte == 0xE0 ? uint8_t { 0xA0 } : uint8_t { 0x80 },
            byte == 0xED ? uint8_t { 0x9F } : uint8_t { 0xBF } };
    }
    if (byte >= 0xF0 && byte <= 0xF4) {
        return { 3, byte == 0xF0 ? uint8_t { 0x90 } : uint8_t { 0x80 },
            byte == 0xF4 ? uint8_t { 0x8F } : uint8_t { 0xBF } };
    }
    return { 0, 0, 0 };
}

// The length of the whole, valid sequence at data (at most `left` bytes are
// there), or 0 when it is not one: what decoding takes at once before it goes
// byte by byte.
constexpr int WholeUtf8Sequence(const uint8_t* data, std::ptrdiff_t left)
{
    const TUtf8Lead lead = Utf8Lead(data[0]);
    if (lead.Needed == 0 || left <= lead.Needed || data[1] < lead.Lower || data[1] > lead.Upper) {
        return 0;
    }
    for (int i = 2; i <= lead.Needed; ++i) {
        if ((data[i] & 0xC0) != 0x80) {
            return 0;
        }
    }
    return lead.Needed + 1;
}

// The bits a lead byte adds to the code point.
constexpr char32_t Utf8LeadBits(uint8_t byte, uint8_t needed)
{
    return byte & (0x3Fu >> needed);
}
