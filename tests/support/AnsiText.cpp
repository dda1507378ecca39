#include "support/AnsiText.h"

#include "surface/UnicodeText.h"

#include <cstdint>
#include <cstdio>

namespace {

constexpr char16_t HighControls[32]
    = { 0x20AC, 0x81, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
          0x2039, 0x0152, 0x8D, 0x017D, 0x8F, 0x90, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013,
          0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D, 0x017E, 0x0178 };

} // namespace

std::string AnsiText(std::u16string_view text)
{
    std::string result;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t count = 0;
        const char32_t c = CodePointAt(text, i, count);
        i += count;
        if (c == 0xFFFF) {
            result += '\xFF';
            continue;
        }
        if (c < 0x80 || (c >= 0xA0 && c < 0x100)) {
            result += static_cast<char>(c);
            continue;
        }
        bool found = false;
        for (int byte = 0; byte < 32 && !found; ++byte) {
            if (HighControls[byte] == c) {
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
        const auto byte = static_cast<uint8_t>(c);
        result += byte >= 0x80 && byte < 0xA0 ? HighControls[byte - 0x80] : byte;
    }
    return result;
}
