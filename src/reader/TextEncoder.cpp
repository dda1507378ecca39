/*
 * Turns UTF-16 text into bytes by one of two paths, chosen by encoding. For UTF-8, UTF-16 and
 * Windows-1252, ForEachCharacter joins surrogate pairs into code points and a small appender
 * writes each one straight to the output. The other encodings go through EncodeChecked, which
 * encodes a part, decodes the bytes again and keeps them only when they give the same units. Both
 * paths only append to the caller's string.
 */
#include "reader/TextEncoder.h"

#include "reader/IconvEncoder.h"
#include "surface/Utf16.h"
#include "surface/Windows1252.h"

#include <array>

namespace {

// Written as plain ASCII bytes, past iconv: U+20AC gives "&#8364;".
void AppendReference(std::string& out, char32_t character)
{
    out += "&#";
    out += std::to_string(static_cast<uint32_t>(character));
    out += ';';
}

// Expects a code point that is no surrogate and at most U+10FFFF, which ForEachCharacter provides.
// U+20AC takes the third branch and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void AppendUtf16(std::string& out, char16_t unit, bool bigEndian)
{
    const auto low = static_cast<char>(unit & 0xFF);
    const auto high = static_cast<char>(unit >> 8);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
}

// Calls emit with each character of the text; a lone surrogate is U+FFFD.
template <typename TEmit> void ForEachCharacter(std::u16string_view text, TEmit emit)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (!IsSurrogate(unit)) {
            emit(static_cast<char32_t>(unit));
        } else if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            emit(CombineSurrogates(unit, text[i + 1]));
            // The low half went out with its pair; without this step it would be met again as a
            // lone surrogate.
            ++i;
        } else {
            emit(static_cast<char32_t>(ReplacementCharacter));
        }
    }
}

// The bytes 128 to 159 by the character they stand for.
struct THighByte {
    char16_t Character;
    uint8_t Byte;
};

constexpr std::array<THighByte, 32> HighBytes = [] {
    std::array<THighByte, 32> bytes {};
    for (int i = 0; i < 32; ++i) {
        bytes[static_cast<std::size_t>(i)] = { Windows1252High[i], static_cast<uint8_t>(0x80 + i) };
    }
    return bytes;
}();

} // namespace

int Windows1252ByteOf(char32_t character)
{
    // U+0080 to U+009F are left out here because the bytes of those values stand for the
    // characters in the table; U+20AC, for one, is found there as byte 0x80.
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) {
        return static_cast<int>(character);
    }
    for (const THighByte& high : HighBytes) {
        if (high.Character == character) {
            return high.Byte;
        }
    }
    return -1;
}

std::string_view ByteOrderMark(TEncoding encoding)
{
    switch (encoding) {
    case TEncoding::Utf8:
        return "\xEF\xBB\xBF";
    case TEncoding::Utf16LE:
        return "\xFF\xFE";
    case TEncoding::Utf16BE:
        return "\xFE\xFF";
    default:
        return {};
    }
}

TTextEncoder::TTextEncoder(TEncoding encoding)
    : FEncoding(encoding)
{
    if (IsIconvEncoding(encoding)) {
        FIconv = std::make_unique<TIconvEncoder>(IconvName(encoding));
        FCheck = std::make_unique<TTextDecoder>(encoding);
    }
}

TTextEncoder::~TTextEncoder() = default;

void TTextEncoder::Encode(std::u16string_view text, std::string& out)
{
    switch (FEncoding) {
    case TEncoding::Utf8:
        ForEachCharacter(text, [&out](char32_t c) { AppendUtf8(out, c); });
        return;
    case TEncoding::Utf16LE:
    case TEncoding::Utf16BE: {
        const bool bigEndian = FEncoding == TEncoding::Utf16BE;
        ForEachCharacter(text, [&out, bigEndian](char32_t c) {
            char16_t units[2];
            // One unit, or two for a character above U+FFFF: U+1F600 becomes D83D DE00, and the
            // byte order applies within each unit, not to the pair.
            const char16_t* const end = WriteUtf16(c, units);
            for (const char16_t* unit = units; unit != end; ++unit) {
                AppendUtf16(out, *unit, bigEndian);
            }
        });
        return;
    }
    case TEncoding::Windows1252:
        ForEachCharacter(text, [&out](char32_t c) {
            const int byte = Windows1252ByteOf(c);
            if (byte >= 0) {
                out += static_cast<char>(byte);
            } else {
                AppendReference(out, c);
            }
        });
        return;
    default:
        EncodeChecked(text, out);
        return;
    }
}

void TTextEncoder::EncodeChecked(std::u16string_view text, std::string& out)
{
    // FBytes and FBack are shared by all levels of the recursion. That works because a level has
    // appended or given up their contents before it calls itself.
    FBytes.clear();
    FIconv->Encode(text, FBytes);
    FBack.resize(TTextDecoder::MaxDecodedLength(FBytes.size()));
    char16_t* end = FCheck->Decode(
        reinterpret_cast<const uint8_t*>(FBytes.data()), FBytes.size(), FBack.data());
    // Finish turns a sequence left open into U+FFFD, so the comparison sees it, and resets the
    // decoder for the next part.
    end = FCheck->Finish(end);
    if (std::u16string_view(FBack.data(), static_cast<std::size_t>(end - FBack.data())) == text) {
        out += FBytes;
        return;
    }
    const bool pair = text.size() == 2 && IsHighSurrogate(text[0]) && IsLowSurrogate(text[1]);
    if (text.size() == 1 || pair) {
        ForEachCharacter(text, [&out](char32_t c) { AppendReference(out, c); });
        return;
    }
    std::size_t half = text.size() / 2;
    // A cut between the halves of a pair would make two lone surrogates, so the pair stays in the
    // first part. Neither part is empty: a text of two units that is a pair has returned above.
    if (IsLowSurrogate(text[half]) && IsHighSurrogate(text[half - 1])) {
        ++half;
    }
    // First half first, to keep the text's order. If only the dash of "ab—d" fails, "ab" is kept
    // whole, "—d" is split again, and the result is "ab&#8212;d".
    EncodeChecked(text.substr(0, half), out);
    EncodeChecked(text.substr(half), out);
}

std::string EncodeText(std::u16string_view text, TEncoding encoding)
{
    std::string out;
    // One byte per unit is only a starting size; references and longer sequences make the string
    // grow.
    out.reserve(text.size());
    TTextEncoder(encoding).Encode(text, out);
    return out;
}
