#pragma once

#include "reader/Encoding.h"
#include "reader/TextDecoder.h"

#include <memory>
#include <string>
#include <string_view>

class TIconvEncoder;

// Turns UTF-16 text into the bytes of one encoding, the way back of
// TTextDecoder. A character the encoding cannot hold is written as the HTML
// reference "&#N;" (N its code point in decimal), so nothing is lost and the
// page shows it; a lone surrogate counts as U+FFFD. What is written decodes
// back to the text: a character that iconv maps to bytes TTextDecoder reads as
// another (EUC-JP's em dash) is written as its reference too. UTF-8, UTF-16 and
// Windows-1252 are our own, the others go through iconv. No byte-order mark
// is written here.
class TTextEncoder {
public:
    // Throws Exception when iconv has no converter for the encoding.
    explicit TTextEncoder(TEncoding encoding);
    ~TTextEncoder();
    TTextEncoder(const TTextEncoder&) = delete;
    TTextEncoder& operator=(const TTextEncoder&) = delete;

    TEncoding Encoding() const { return FEncoding; }

    // Appends the bytes of text to out. Each call is a text of its own: a
    // stateful encoding (ISO-2022-JP) is back in its first state at the end.
    void Encode(std::u16string_view text, std::string& out);

private:
    // The text through iconv, each part that would not decode back to itself
    // split in halves down to a character, which is then written as its
    // reference.
    void EncodeChecked(std::u16string_view text, std::string& out);

    TEncoding FEncoding;
    std::unique_ptr<TIconvEncoder> FIconv;
    std::unique_ptr<TTextDecoder> FCheck;
    std::string FBytes;
    std::u16string FBack;
};

// The whole text encoded.
std::string EncodeText(std::u16string_view text, TEncoding encoding);

// The byte-order mark of the encoding (UTF-8, UTF-16LE and UTF-16BE have one).
std::string_view ByteOrderMark(TEncoding encoding);

// The byte that Windows-1252 has for the character, or -1 when it has none.
int Windows1252ByteOf(char32_t character);
