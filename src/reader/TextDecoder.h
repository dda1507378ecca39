#pragma once

#include "reader/Encoding.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class TIconvDecoder;

// Turns the bytes of one text in one encoding into UTF-16, chunk by chunk:
// a sequence cut by the end of a chunk is completed by the next one. Bytes
// that do not decode give U+FFFD, one per bad sequence (for UTF-8 the
// Encoding Standard's "maximal subpart"), and decoding goes on. Time is
// linear in the input. A byte-order mark is not removed here: the page's
// encoding decision tells how long it is.
class TTextDecoder {
public:
    // Bytes a decoder may hold back between chunks.
    static constexpr std::size_t MaxHeldBytes = 16;

    // Throws Exception when iconv has no converter for the encoding (see
    // CanDecode).
    explicit TTextDecoder(TEncoding encoding);
    ~TTextDecoder();
    TTextDecoder(const TTextDecoder&) = delete;
    TTextDecoder& operator=(const TTextDecoder&) = delete;

    TEncoding Encoding() const { return FEncoding; }

    // The most units one Decode of size bytes, or Finish (size 0), writes.
    static constexpr std::size_t MaxDecodedLength(std::size_t size) { return size + MaxHeldBytes; }

    // Decodes the next size bytes into out, which has room for
    // MaxDecodedLength(size) units; returns the end of what was written.
    char16_t* Decode(const uint8_t* data, std::size_t size, char16_t* out);
    // Ends the text: a sequence still open gives one U+FFFD. The decoder can
    // then start a new text.
    char16_t* Finish(char16_t* out);

private:
    char16_t* DecodeUtf8(const uint8_t* data, const uint8_t* end, char16_t* out);
    char16_t* DecodeUtf16(const uint8_t* data, const uint8_t* end, char16_t* out);

    TEncoding FEncoding;
    // UTF-8: continuation bytes still needed, the bounds of the next one and
    // the code point so far.
    uint8_t FNeeded = 0;
    uint8_t FLower = 0x80;
    uint8_t FUpper = 0xBF;
    char32_t FCodePoint = 0;
    // UTF-16: the first byte of a unit, and a high surrogate waiting for its
    // low half (0 for none).
    int FLeadByte = -1;
    char16_t FHighSurrogate = 0;
    std::unique_ptr<TIconvDecoder> FIconv;
};

// The whole text decoded: Decode and Finish in one.
std::u16string DecodeText(std::string_view bytes, TEncoding encoding);
