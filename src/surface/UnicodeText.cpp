/*
 * Converts text between UTF-8, UTF-16 and Latin-1 and cuts it without splitting a character. The
 * UTF-8 and UTF-16 conversions walk the text: a decoder returns a code point and the count of
 * units it took, an encoder appends it, and the index moves on by that count. The count is at
 * least 1 even for malformed input, so the loops end. Malformed input becomes U+FFFD instead of
 * stopping a conversion.
 */
#include "surface/UnicodeText.h"

#include <cstdint>

namespace {

// The character of the sequence at text[i] and its length; U+FFFD for one
// byte of a sequence that is cut, overlong, a surrogate or beyond U+10FFFF.
char32_t DecodeUtf8(std::string_view text, std::size_t i, std::size_t& count)
{
    const auto lead = static_cast<uint8_t>(text[i]);
    count = 1;
    if (lead < 0x80) {
        return lead;
    }
    std::size_t length = 0;
    char32_t c = 0;
    char32_t least = 0;
    // C0 and C1 could start only overlong forms and 80 to BF are continuation bytes, so none of
    // them counts as a lead.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1Fu;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0Fu;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07u;
        least = 0x10000;
    } else {
        return ReplacementCharacter;
    }
    std::size_t taken = 1;
    for (; taken < length && i + taken < text.size(); ++taken) {
        const auto next = static_cast<uint8_t>(text[i + taken]);
        if ((next & 0xC0u) != 0x80) {
            break;
        }
        // After the second byte c lacks only the low bits still to come, so the limits below are
        // shifted to match: ED A0 gives 0x340 | 0x20 = 0x360, which is 0xD800 >> 6, the first
        // surrogate.
        c = c << 6 | (next & 0x3Fu);
        // Overlong, surrogate and too large forms fail at their second byte.
        if (taken == 1
            && ((length == 3 && c < (least >> 6)) || (length == 4 && c < (least >> 12))
                || (length == 3 && c >= 0x360 && c <= 0x37F) || (length == 4 && c > 0x10F))) {
            break;
        }
    }
    if (taken < length) {
        // The bytes accepted before the failure form one bad sequence: E2 82 41 gives a count of
        // 2, and 41 is then decoded on its own.
        count = taken;
        return ReplacementCharacter;
    }
    count = length;
    return c;
}

} // namespace

void AppendUtf8(std::string& text, char32_t c)
{
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (c >> 18));
        text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
}

char32_t CodePointAt(std::u16string_view text, std::size_t i, std::size_t& count)
{
    const char16_t c = text[i];
    count = 1;
    if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
        count = 2;
        // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        return 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
    }
    return c;
}

void AppendUtf16AsUtf8(std::string& out, std::u16string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        // Runs of ASCII, most of every name, go over at once.
        std::size_t ascii = i;
        while (ascii < text.size() && text[ascii] < 0x80) {
            ++ascii;
        }
        if (ascii != i) {
            const std::size_t at = out.size();
            out.resize(at + (ascii - i));
            for (std::size_t k = i; k < ascii; ++k) {
                out[at + k - i] = static_cast<char>(text[k]);
            }
            i = ascii;
            continue;
        }
        std::size_t count = 0;
        const char32_t c = CodePointAt(text, i, count);
        // A surrogate that comes back here had no partner, and UTF-8 has no valid form for it.
        AppendUtf8(out, IsSurrogate(c) ? ReplacementCharacter : c);
        i += count;
    }
}

std::string Utf16ToUtf8(std::u16string_view text)
{
    std::string result;
    result.reserve(text.size());
    AppendUtf16AsUtf8(result, text);
    return result;
}

std::u16string Utf8ToUtf16(std::string_view text)
{
    std::u16string result;
    // No sequence gives more units than it has bytes, so this is enough room.
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t count = 0;
        AppendUtf16(result, DecodeUtf8(text, i, count));
        i += count;
    }
    return result;
}

std::u16string Latin1ToUtf16(std::string_view text)
{
    std::u16string result(text.size(), u'\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Without the cast a signed char E9 would widen to FFE9 instead of 00E9.
        result[i] = static_cast<uint8_t>(text[i]);
    }
    return result;
}

std::size_t CutWithinPairs(std::u16string_view text, std::size_t limit)
{
    if (limit >= text.size()) {
        return text.size();
    }
    // Only a cut between the halves of a pair moves back: limit 1 in a text of one pair gives 0.
    if (limit > 0 && IsHighSurrogate(text[limit - 1]) && IsLowSurrogate(text[limit])) {
        return limit - 1;
    }
    return limit;
}

std::string BoundedUtf8(std::string_view text, std::size_t limit)
{
    std::size_t units = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t count = 0;
        const char32_t c = DecodeUtf8(text, i, count);
        const std::size_t width = c >= 0x10000 ? 2 : 1;
        if (units + width > limit) {
            break;
        }
        units += width;
        i += count;
    }
    // Malformed bytes are copied unchanged; each bad sequence was counted as one unit, the U+FFFD
    // that Utf8ToUtf16 makes of it.
    return std::string(text.substr(0, i));
}
