#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The reader's and document's texts are bounded; the excess is cut silently.
inline std::string Bounded(std::string_view text, std::size_t limit)
{
    return std::string(text.substr(0, limit));
}

// The common bound of a text handled by the reader and the document.
constexpr std::size_t MaxShortString = 255;
