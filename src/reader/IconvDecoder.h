#pragma once

#include <cstddef>
#include <cstdint>
#include <iconv.h>
#include <string_view>

// One iconv converter from a named encoding to UTF-16 in the machine's byte
// order, as TTextDecoder's streaming needs it: a sequence cut by the end of a
// chunk waits in FHeld for the next one, and a byte iconv cannot read gives
// U+FFFD and is passed.
class TIconvDecoder {
public:
    static constexpr std::size_t HeldCapacity = 16;

    // Throws Exception when iconv has no such converter.
    explicit TIconvDecoder(std::string_view iconvName);
    ~TIconvDecoder();
    TIconvDecoder(const TIconvDecoder&) = delete;
    TIconvDecoder& operator=(const TIconvDecoder&) = delete;

    // out has room for size + HeldCapacity units.
    char16_t* Decode(const uint8_t* data, std::size_t size, char16_t* out);
    char16_t* Finish(char16_t* out);

private:
    // Converts what it can of [data, data + size) into out, with room for
    // room units; returns the bytes left, the start of a cut sequence.
    std::size_t Convert(const uint8_t* data, std::size_t size, char16_t*& out, std::size_t room);

    iconv_t FConverter;
    uint8_t FHeld[HeldCapacity] = {};
    std::size_t FHeldSize = 0;
};
