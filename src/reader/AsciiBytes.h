#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The quick steps of UTF-8 checking and decoding: most text is ASCII, and in
// text that is not, the ASCII between two sequences is passed at once.

// How many of the eight bytes at data, from the first, are ASCII (8 when all
// are).
inline int AsciiPrefixOfEight(const uint8_t* data)
{
    uint64_t word;
    std::memcpy(&word, data, sizeof word);
    const uint64_t high = word & 0x8080808080808080u;
    if (high == 0) {
        return 8;
    }
    if constexpr (std::endian::native == std::endian::little) {
        return std::countr_zero(high) / 8;
    } else {
        return std::countl_zero(high) / 8;
    }
}

// The first byte from data on that is not ASCII, or end.
inline const uint8_t* SkipAscii(const uint8_t* data, const uint8_t* end)
{
#if defined(__SSE2__)
    // Sixteen bytes at a time; runs of ASCII longer than that 64 at a time,
    // their high bits gathered first. The wider test waits for sixteen, so
    // that text with a sequence every few bytes does not pay for it.
    while (end - data >= 16) {
        const int high = _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data)));
        if (high != 0) {
            return data + std::countr_zero(static_cast<unsigned>(high));
        }
        data += 16;
        while (end - data >= 64) {
            const auto* const block = reinterpret_cast<const __m128i*>(data);
            const __m128i bits
                = _mm_or_si128(_mm_or_si128(_mm_loadu_si128(block), _mm_loadu_si128(block + 1)),
                    _mm_or_si128(_mm_loadu_si128(block + 2), _mm_loadu_si128(block + 3)));
            if (_mm_movemask_epi8(bits) != 0) {
                break;
            }
            data += 64;
        }
    }
#endif
    while (end - data >= 8) {
        const int ascii = AsciiPrefixOfEight(data);
        data += ascii;
        if (ascii != 8) {
            return data;
        }
    }
    while (data != end && *data < 0x80) {
        ++data;
    }
    return data;
}
