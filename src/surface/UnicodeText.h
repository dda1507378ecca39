#pragma once

#include "surface/Utf16.h"

#include <cstddef>
#include <string>
#include <string_view>

// Document text is UTF-16: one code unit is one position, and a character
// above U+FFFF is a surrogate pair that no cut, break or bound splits. Names
// (attribute values, links, titles) are UTF-8, the form file names take.

void AppendUtf8(std::string& text, char32_t c);

// The character starting at text[i], and the units it takes in count; a lone
// surrogate stands for itself.
char32_t CodePointAt(std::u16string_view text, std::size_t i, std::size_t& count);

// Lone surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);
void AppendUtf16AsUtf8(std::string& out, std::u16string_view text);
// Bytes that do not decode become U+FFFD, one per bad sequence.
std::u16string Utf8ToUtf16(std::string_view text);
// Each byte as the character of the same code (ASCII and Latin-1 literals).
std::u16string Latin1ToUtf16(std::string_view text);

// The most units up to limit that end on a character's end, so that a cut
// there keeps every pair whole.
std::size_t CutWithinPairs(std::u16string_view text, std::size_t limit);
// The UTF-8 text cut to at most limit UTF-16 units, at a character's end.
std::string BoundedUtf8(std::string_view text, std::size_t limit);
