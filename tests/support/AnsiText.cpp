/*
 * Turns document text into Windows-1252 bytes and back, so that tests can compare it.
 */
#include "support/AnsiText.h"

#include "surface/UnicodeText.h"
#include "surface/Windows1252.h"

#include <cstdint>
#include <cstdio>

std::string AnsiText(std::u16string_view text)
{
    std::string result;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t count = 0;
        const char32_t c = CodePointAt(text, i, count);
        i += count;
        // U+00FF gives the same byte further down, so the result does not tell the two apart.
        if (c == 0xFFFF) {
            result += '\xFF';
            continue;
        }
        if (c < 0x80 || (c >= 0xA0 && c < 0x100)) {
            result += static_cast<char>(c);
            continue;
        }
        bool found = false;
        // The 32 entries stand for bytes 0x80 to 0x9F: U+20AC at index 0 gives 0x80.
        for (int byte = 0; byte < 32 && !found; ++byte) {
            if (Windows1252High[byte] == c) {
                result += static_cast<char>(0x80 + byte);
                found = true;
            }
        }
        if (!found) {
            char code[16];
            std::snprintf(code, sizeof code, "\\u{%X}", static_cast<unsigned>(c));
            result += code;
        }
    }
    return result;
}

std::string AnsiName(std::string_view text)
{
    return AnsiText(Utf8ToUtf16(text));
}

std::u16string FromAnsi(std::string_view bytes)
{
    std::u16string result;
    for (const char c : bytes) {
        // A plain char may be signed, and bytes from 0x80 up would then be negative.
        const auto byte = static_cast<uint8_t>(c);
        result += Windows1252ToUnicode(byte);
    }
    return result;
}
