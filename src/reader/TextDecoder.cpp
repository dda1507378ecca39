#include "reader/TextDecoder.h"

#include "reader/AsciiBytes.h"
#include "reader/IconvDecoder.h"
#include "reader/Utf8Blocks.h"
#include "reader/Utf8Lead.h"
#include "surface/Utf16.h"
#include "surface/Windows1252.h"

#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

static_assert(TIconvDecoder::HeldCapacity <= TTextDecoder::MaxHeldBytes);

namespace {

#if defined(__SSE2__)
// Sixteen bytes at a time widened to the units of the same value, up to the
// first that `special` picks; answers where that stopped (fewer than sixteen
// bytes are left, or a special byte is next). Each step writes sixteen units,
// past what it keeps when it met a special byte: out has room for them, as
// the bytes are there.
template <typename Special>
const uint8_t* WidenPlainBytes(
    const uint8_t* data, const uint8_t* end, char16_t*& out, Special special)
{
    const __m128i zero = _mm_setzero_si128();
    while (end - data >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
        const int found = _mm_movemask_epi8(special(bytes));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(bytes, zero));
        if (found != 0) {
            const int plain = std::countr_zero(static_cast<unsigned>(found));
            out += plain;
            return data + plain;
        }
        data += 16;
        out += 16;
    }
    return data;
}
#endif

// Windows-1252 bytes from 128 to 159 are the only ones that change.
char16_t* DecodeWindows1252(const uint8_t* data, const uint8_t* end, char16_t* out)
{
#if defined(__SSE2__)
    // As signed bytes, 128 to 159 are exactly those below -96 (160).
    const __m128i first = _mm_set1_epi8(static_cast<char>(0xA0));
    const auto changes = [first](__m128i bytes) { return _mm_cmplt_epi8(bytes, first); };
    for (;;) {
        data = WidenPlainBytes(data, end, out, changes);
        if (end - data < 16) {
            break;
        }
        *out++ = Windows1252ToUnicode(*data++);
    }
#endif
    for (; data != end; ++data) {
        *out++ = Windows1252ToUnicode(*data);
    }
    return out;
}

} // namespace

TTextDecoder::TTextDecoder(TEncoding encoding)
    : FEncoding(encoding)
{
    if (IsIconvEncoding(encoding)) {
        FIconv = std::make_unique<TIconvDecoder>(IconvName(encoding));
    }
}

TTextDecoder::~TTextDecoder() = default;

char16_t* TTextDecoder::Decode(const uint8_t* data, std::size_t size, char16_t* out)
{
    const uint8_t* end = data + size;
    switch (FEncoding) {
    case TEncoding::Utf8:
        return DecodeUtf8(data, end, out);
    case TEncoding::Utf16LE:
    case TEncoding::Utf16BE:
        return DecodeUtf16(data, end, out);
    case TEncoding::Windows1252:
        return DecodeWindows1252(data, end, out);
    default:
        return FIconv->Decode(data, size, out);
    }
}

char16_t* TTextDecoder::Finish(char16_t* out)
{
    if (FIconv) {
        return FIconv->Finish(out);
    }
    const bool open = FNeeded != 0 || FLeadByte >= 0 || FHighSurrogate != 0;
    FNeeded = 0;
    FLower = 0x80;
    FUpper = 0xBF;
    FLeadByte = -1;
    FHighSurrogate = 0;
    if (open) {
        *out++ = ReplacementCharacter;
    }
    return out;
}

char16_t* TTextDecoder::DecodeUtf8(const uint8_t* data, const uint8_t* end, char16_t* out)
{
    while (data != end) {
        if (FNeeded == 0) {
            // Most text is ASCII and sequences of two bytes, decoded many
            // bytes at a time where the processor can; ASCII is widened
            // sixteen or eight bytes at a time up to the next high byte.
            // Tried where ASCII stands, not after each bad sequence.
            if (*data < 0x80) {
                data = DecodeUtf8Blocks(data, end, out);
            }
#if defined(__SSE2__)
            data = WidenPlainBytes(data, end, out, [](__m128i bytes) { return bytes; });
#else
            while (end - data >= 8) {
                const int ascii = AsciiPrefixOfEight(data);
                for (int i = 0; i < 8; ++i) {
                    out[i] = data[i];
                }
                data += ascii;
                out += ascii;
                if (ascii != 8) {
                    break;
                }
            }
#endif
            while (data != end && *data < 0x80) {
                *out++ = *data++;
            }
            if (data == end) {
                break;
            }
            // Two-byte sequences (Latin, Greek, Cyrillic letters) first.
            if (data[0] >= 0xC2 && data[0] <= 0xDF && end - data >= 2 && (data[1] & 0xC0) == 0x80) {
                *out++ = static_cast<char16_t>((data[0] & 0x1Fu) << 6 | (data[1] & 0x3Fu));
                data += 2;
                continue;
            }
            // A whole sequence in the chunk is decoded at once.
            if (const int length = WholeUtf8Sequence(data, end - data); length != 0) {
                char32_t c = Utf8LeadBits(data[0], static_cast<uint8_t>(length - 1));
                for (int i = 1; i < length; ++i) {
                    c = c << 6 | (data[i] & 0x3Fu);
                }
                out = WriteUtf16(c, out);
                data += length;
                continue;
            }
            const uint8_t byte = *data++;
            const TUtf8Lead lead = Utf8Lead(byte);
            if (lead.Needed == 0) {
                *out++ = ReplacementCharacter;
                continue;
            }
            FNeeded = lead.Needed;
            FLower = lead.Lower;
            FUpper = lead.Upper;
            FCodePoint = Utf8LeadBits(byte, lead.Needed);
            continue;
        }
        const uint8_t byte = *data;
        const bool fits = byte >= FLower && byte <= FUpper;
        FLower = 0x80;
        FUpper = 0xBF;
        if (!fits) {
            // What came before is one bad sequence; this byte starts afresh.
            FNeeded = 0;
            *out++ = ReplacementCharacter;
            continue;
        }
        ++data;
        FCodePoint = FCodePoint << 6 | (byte & 0x3Fu);
        if (--FNeeded == 0) {
            out = WriteUtf16(FCodePoint, out);
        }
    }
    return out;
}

char16_t* TTextDecoder::DecodeUtf16(const uint8_t* data, const uint8_t* end, char16_t* out)
{
    const bool little = FEncoding == TEncoding::Utf16LE;
    auto put = [this, &out](char16_t unit) {
        if (FHighSurrogate != 0) {
            if (IsLowSurrogate(unit)) {
                *out++ = FHighSurrogate;
                *out++ = unit;
                FHighSurrogate = 0;
                return;
            }
            *out++ = ReplacementCharacter;
            FHighSurrogate = 0;
        }
        if (IsHighSurrogate(unit)) {
            FHighSurrogate = unit;
        } else {
            *out++ = IsLowSurrogate(unit) ? ReplacementCharacter : unit;
        }
    };
    auto unitOf = [little](unsigned first, unsigned second) {
        return static_cast<char16_t>(little ? first | second << 8 : first << 8 | second);
    };
    if (FLeadByte >= 0 && data != end) {
        put(unitOf(static_cast<unsigned>(FLeadByte), *data++));
        FLeadByte = -1;
    }
    for (; end - data >= 2; data += 2) {
        put(unitOf(data[0], data[1]));
    }
    if (data != end) {
        FLeadByte = *data;
    }
    return out;
}

std::u16string DecodeText(std::string_view bytes, TEncoding encoding)
{
    TTextDecoder decoder(encoding);
    std::u16string text(TTextDecoder::MaxDecodedLength(bytes.size()) + 1, u'\0');
    char16_t* end
        = decoder.Decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), text.data());
    end = decoder.Finish(end);
    text.resize(static_cast<std::size_t>(end - text.data()));
    return text;
}
