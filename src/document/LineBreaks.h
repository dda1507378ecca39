#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// Where the Unicode line-breaking rules (UAX #14, through ICU) let a line end.
// Entry i tells about the place after unit i of a UTF-16 text: between two
// Chinese or Japanese characters a break is Allowed, after a blank too,
// inside a word or a surrogate pair None, after a line end Mandatory. The
// last unit's entry is always Mandatory: the text ends there.
enum class TLineBreak : uint8_t {
    None,
    Allowed,
    Mandatory,
};

std::vector<TLineBreak> FindLineBreaks(std::u16string_view text);
// The same into breaks, whose storage is used again.
void FindLineBreaks(std::u16string_view text, std::vector<TLineBreak>& breaks);
