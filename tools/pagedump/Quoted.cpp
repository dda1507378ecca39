/*
 * Writes text as a quoted ASCII string for the dump lines; the UTF-8 overload converts to UTF-16
 * and calls the other.
 */
#include "Quoted.h"

#include "surface/UnicodeText.h"

#include <cstdio>

std::string Quoted(std::u16string_view text)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string result;
    result.reserve(text.size() + 2);
    result += '"';
    for (std::size_t i = 0; i < text.size();) {
        std::size_t count = 0;
        const char32_t c = CodePointAt(text, i, count);
        // count is the number of units the code point took, so a surrogate pair gives one escape.
        i += count;
        if (c == '"' || c == '\\') {
            result += '\\';
            result += static_cast<char>(c);
        } else if (c < 32 || (c > 126 && c < 256)) {
            result += "\\x";
            // Here c is below 256, so two digits are enough: 10 gives \x0A.
            result += Hex[c >> 4];
            result += Hex[c & 15];
        } else if (c > 255) {
            char code[16];
            std::snprintf(code, sizeof code, "\\u{%X}", static_cast<unsigned>(c));
            result += code;
        } else {
            result += static_cast<char>(c);
        }
    }
    result += '"';
    return result;
}

std::string Quoted(std::string_view text)
{
    return Quoted(Utf8ToUtf16(text));
}
