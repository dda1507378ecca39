#pragma once

#include <cstddef>
#include <string_view>

// Scripts written without blanks between words: from the CJK radicals on
// (kana, ideographs, Hangul, full-width forms) and everything beyond U+FFFF,
// except U+FFFF, the image placeholder. Lines of such text may also break
// between its characters.
constexpr bool IsWideScript(char16_t c)
{
    return c >= 0x2E80 && c != 0xFFFF;
}

// Whether text holds any character of those scripts.
bool HasWideScript(std::u16string_view text);
// The index of the first such character from `from` on, or text.size().
std::size_t FindWideScript(std::u16string_view text, std::size_t from);
