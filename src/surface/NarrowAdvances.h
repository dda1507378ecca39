#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// A font's advances of the characters below U+0800 (the letters UTF-8 writes
// in one or two bytes: Latin, Greek, Cyrillic, Armenian, Hebrew, Arabic), as
// a backend keeps them while it measures: an entry below 0 is not known yet,
// and so far below that eight advances with one of those among them add up
// below 0.
inline constexpr char16_t NarrowEnd = 0x800;

// Whether the eight units at c are all below NarrowEnd: their top five bits,
// read as two words, are all zero. Cheaper than testing the eight one by one.
inline bool AllNarrow(const char16_t* c)
{
    uint64_t first = 0;
    uint64_t second = 0;
    std::memcpy(&first, c, sizeof first);
    std::memcpy(&second, c + 4, sizeof second);
    return ((first | second) & 0xF800F800F800F800) == 0;
}

// Whether c is below NarrowEnd with its advance known.
inline bool KnownNarrow(const int* advances, char16_t c)
{
    return c < NarrowEnd && advances[c] >= 0;
}

// Takes the leading characters of text that are below NarrowEnd with known
// advances while their advances, added to used, keep it at most width; gives
// their count. The walk stops at the first character that is wider than what
// is left, or not known (KnownNarrow): that one is for the backend to measure.
// Eight at a time keep text that fits to one comparison per eight, and fewer
// than eight left that all fit, as most pieces of a line end, take one more.
inline std::size_t WalkNarrow(const int* advances, std::u16string_view text, int width, int& used)
{
    const char16_t* const c = text.data();
    const std::size_t size = text.size();
    std::size_t i = 0;
    for (; size - i >= 8 && AllNarrow(c + i); i += 8) {
        const int sum = advances[c[i]] + advances[c[i + 1]] + advances[c[i + 2]]
            + advances[c[i + 3]] + advances[c[i + 4]] + advances[c[i + 5]] + advances[c[i + 6]]
            + advances[c[i + 7]];
        if (sum < 0 || used + sum > width) {
            break;
        }
        used += sum;
    }
    if (size - i < 8) {
        // Unrolled: the few are summed without a loop, each index kept in the
        // table whatever the character.
        unsigned any = 0;
        int sum = 0;
        const char16_t* const rest = c + i;
        switch (size - i) {
        case 7:
            any |= rest[6];
            sum += advances[rest[6] & (NarrowEnd - 1)];
            [[fallthrough]];
        case 6:
            any |= rest[5];
            sum += advances[rest[5] & (NarrowEnd - 1)];
            [[fallthrough]];
        case 5:
            any |= rest[4];
            sum += advances[rest[4] & (NarrowEnd - 1)];
            [[fallthrough]];
        case 4:
            any |= rest[3];
            sum += advances[rest[3] & (NarrowEnd - 1)];
            [[fallthrough]];
        case 3:
            any |= rest[2];
            sum += advances[rest[2] & (NarrowEnd - 1)];
            [[fallthrough]];
        case 2:
            any |= rest[1];
            sum += advances[rest[1] & (NarrowEnd - 1)];
            [[fallthrough]];
        case 1:
            any |= rest[0];
            sum += advances[rest[0] & (NarrowEnd - 1)];
            break;
        default:
            break;
        }
        if (any < NarrowEnd && sum >= 0 && used + sum <= width) {
            used += sum;
            return size;
        }
    }
    for (; i != size && KnownNarrow(advances, c[i]); ++i) {
        const int next = used + advances[c[i]];
        if (next > width) {
            break;
        }
        used = next;
    }
    return i;
}
