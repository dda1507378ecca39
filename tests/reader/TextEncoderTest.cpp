/*
 * Turns UTF-16 text into the bytes of many encodings and checks both the exact bytes and the way
 * back. A character the target encoding lacks is written as a decimal reference such as &#321;.
 * The table fixes the bytes for chosen texts, while the round trip sends one mixed text through
 * each encoding that can be decoded and reads it with DecodeText. The last test writes two texts
 * with one encoder and looks at the byte-order marks.
 */
#include "reader/TextEncoder.h"
#include "reader/TextDecoder.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::literals;

namespace {

struct EncodeCase {
    TEncoding Encoding;
    std::u16string_view Text;
    std::string_view Bytes;
};

// A lone surrogate becomes U+FFFD before the encoding is asked whether it holds the character, so
// Windows-1252 writes &#65533; for it. In ISO-2022-JP, ESC $ B starts two-byte characters and ESC
// ( B goes back to ASCII. A reference is ASCII, so the encoder must switch back before writing
// &#128512; and switch again for the kanji after it.
const EncodeCase EncodeCases[] = {
    { TEncoding::Utf8, u"plain", "plain" },
    { TEncoding::Utf8, u"é—Ł€", "\xC3\xA9\xE2\x80\x94\xC5\x81\xE2\x82\xAC" },
    { TEncoding::Utf8, u"\U0001F600\U0010FFFF", "\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF" },
    { TEncoding::Utf8, u"\u07FF\u0800\uFFFF", "\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF" },
    // A lone surrogate is no character: U+FFFD.
    { TEncoding::Utf8, u"a\xD800z\xDC00", "a\xEF\xBF\xBDz\xEF\xBF\xBD" },
    { TEncoding::Utf16LE, u"hé\U0001F600", "h\0\xE9\0\x3D\xD8\x00\xDE"sv },
    { TEncoding::Utf16BE, u"hé\U0001F600", "\0h\0\xE9\xD8\x3D\xDE\x00"sv },
    { TEncoding::Utf16LE, u"\xDC00", "\xFD\xFF" },
    // Windows-1252 keeps its typographic bytes and the five C1 controls.
    { TEncoding::Windows1252, u"€\u0081“”–Ÿ\u00A0éÿ\u009D",
        "\x80\x81\x93\x94\x96\x9F\xA0\xE9\xFF\x9D" },
    { TEncoding::Windows1252, u"é—Ł€", "\xE9\x97&#321;\x80" },
    { TEncoding::Windows1252, u"\U0001F600\u0151\0"sv, "&#128512;&#337;\0"sv },
    { TEncoding::Windows1252, u"\xD800", "&#65533;" },
    // Through iconv.
    { TEncoding::Koi8R, u"Привет", "\xF0\xD2\xC9\xD7\xC5\xD4" },
    { TEncoding::Windows1251, u"При€Ł", "\xCF\xF0\xE8\x88&#321;" },
    { TEncoding::ShiftJis, u"日本", "\x93\xFA\x96\x7B" },
    { TEncoding::ShiftJis, u"a\U0001F600b", "a&#128512;b" },
    // A stateful encoding ends every text in its first state.
    { TEncoding::Iso2022Jp, u"日x", "\x1B$BF|\x1B(Bx" },
    { TEncoding::Iso2022Jp, u"日\U0001F600本", "\x1B$BF|\x1B(B&#128512;\x1B$BK\\\x1B(B" },
    { TEncoding::Iso8859_2, u"Łódź", "\xA3\xF3\x64\xBC" },
    // iconv writes the em dash as bytes that read back as another character.
    { TEncoding::EucJp, u"日—", "\xC6\xFC&#8212;" },
};

} // namespace

TEST(TextEncoderTest, EncodesEachEncodingWithReferencesForWhatItCannotHold)
{
    for (const EncodeCase& c : EncodeCases) {
        SCOPED_TRACE(std::string(EncodingName(c.Encoding)));
        // CanDecode decides here whether an encoding is tried for writing too; a case it refuses
        // is passed over without a check.
        if (!CanDecode(c.Encoding)) {
            continue;
        }
        EXPECT_EQ(EncodeText(c.Text, c.Encoding), c.Bytes);
    }
}

// Every encoding's bytes decode back to the text, with references in place
// of what it could not hold.
TEST(TextEncoderTest, WhatIsEncodedDecodesBack)
{
    // The text has no ampersand of its own, so one found in the decoded text can only start a
    // reference.
    const std::u16string text = u"<P>Caf\u00E9 \u2014 \u0141\u20AC \u65E5\u672C \u041F "
                                u"\U0001F600 x\r\n";
    for (std::size_t i = 0; i < EncodingCount; ++i) {
        const auto encoding = static_cast<TEncoding>(i);
        SCOPED_TRACE(std::string(EncodingName(encoding)));
        if (!CanDecode(encoding)) {
            continue;
        }
        const std::string bytes = EncodeText(text, encoding);
        const std::u16string back = DecodeText(bytes, encoding);
        // Each character comes back as itself or as its reference.
        std::size_t at = 0;
        // k walks the original and at walks the decoded text, and they move by different steps. In
        // Windows-1252 the U+0141 is one unit here but the six of &#321; there.
        for (std::size_t k = 0; k < text.size(); ++k) {
            char32_t c = text[k];
            std::size_t units = 1;
            if (c >= 0xD800 && c < 0xDC00) {
                // A reference names the whole character, so the pair is joined first: D83D DE00
                // gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, or 128512. The text must hold a
                // low surrogate after each high one.
                c = 0x10000 + ((c - 0xD800) << 10) + (text[k + 1] - 0xDC00);
                units = 2;
            }
            const std::u16string_view same(text.data() + k, units);
            std::u16string reference;
            for (const char ch : "&#" + std::to_string(static_cast<uint32_t>(c)) + ";") {
                reference += static_cast<char16_t>(ch);
            }
            if (back.compare(at, units, same) == 0) {
                at += units;
            } else {
                // This must stop the test: once a character matches neither form, at no longer
                // points at the right place and each later comparison would fail for no reason of
                // its own.
                ASSERT_EQ(back.compare(at, reference.size(), reference), 0)
                    << "character " << k << " of " << bytes;
                at += reference.size();
            }
            // The loop adds one itself, so a pair moves k by one more to skip its low surrogate.
            k += units - 1;
        }
        // Stray output after the last character would pass the loop, but it shows here.
        EXPECT_EQ(at, back.size());
    }
}

TEST(TextEncoderTest, OneEncoderWritesManyTexts)
{
    TTextEncoder encoder(TEncoding::Utf16LE);
    std::string out;
    // Encode adds to out without clearing it, and puts no byte-order mark in front: the two calls
    // leave exactly six bytes.
    encoder.Encode(u"a", out);
    encoder.Encode(u"\r\n", out);
    EXPECT_EQ(out, "a\0\r\0\n\0"sv);
    EXPECT_EQ(ByteOrderMark(TEncoding::Utf8), "\xEF\xBB\xBF");
    EXPECT_EQ(ByteOrderMark(TEncoding::Utf16BE), "\xFE\xFF");
    EXPECT_EQ(ByteOrderMark(TEncoding::Windows1252), "");
}
