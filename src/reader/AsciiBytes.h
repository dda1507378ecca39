#pragma once

#include <cstdint>
#include <cstring>

// Whether the eight bytes at data are all ASCII, tested as one word: the
// quick step of UTF-8 checking and decoding.
inline bool EightAsciiBytes(const uint8_t* data)
{
    uint64_t word;
    std::memcpy(&word, data, sizeof word);
    return (word & 0x8080808080808080u) == 0;
}
