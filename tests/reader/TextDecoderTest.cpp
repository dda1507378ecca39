/*
 * Turns byte strings in many encodings into UTF-16 and compares the result with what is expected.
 * One table of cases feeds two tests: the first decodes each text in one call, the second feeds it
 * to a decoder in pieces and must get the same text. The later tests build their own input: a
 * decoder used again after Finish, empty texts, a long run of bad UTF-8, and changed bytes among
 * plain letters. With a decoder object the order is Decode for each piece, then Finish, which
 * writes what a cut sequence still owes.
 */
#include "reader/TextDecoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace std::literals;

namespace {

// Both views point at string literals, so a case owns nothing. A literal with a zero byte in it
// needs the sv suffix: without it the view would end at the first zero, and "h\0\xE9\0" would
// shrink to one byte.
struct DecodeCase {
    TEncoding Encoding;
    std::string_view Bytes;
    std::u16string_view Text;
};

// U+FFFD, short for the tables.
#define BAD u"\uFFFD"

// A maximal subpart is the longest start of a sequence that could still have become valid. E0 must
// be followed by A0 to BF, so in E0 80 80 no byte joins another and three U+FFFD come out. In F1
// 80 80 E1 80 C2 b the parts are F1 80 80, E1 80 and C2, three again, and the b survives. Literals
// are split before a letter such as b because it would otherwise be read as another hex digit of
// the escape. A byte-order mark is kept as U+FEFF, not dropped.
const DecodeCase DecodeCases[] = {
    { TEncoding::Utf8, "plain ASCII text, longer than eight bytes",
        u"plain ASCII text, longer than eight bytes" },
    { TEncoding::Utf8, "Caf\xC3\xA9 \xE2\x80\x94 \xE2\x80\x9Cq\xE2\x80\x9D", u"Café — “q”" },
    { TEncoding::Utf8, "\xF0\x9F\x98\x80!", u"\U0001F600!" },
    { TEncoding::Utf8, "\xF4\x8F\xBF\xBF", u"\U0010FFFF" },
    // Bad sequences, one U+FFFD for each maximal subpart.
    { TEncoding::Utf8, "\xC0\xAF", BAD BAD },
    { TEncoding::Utf8, "\xE0\x80\x80", BAD BAD BAD },
    { TEncoding::Utf8, "\xED\xA0\x80", BAD BAD BAD },
    { TEncoding::Utf8, "\xF4\x90\x80\x80", BAD BAD BAD BAD },
    { TEncoding::Utf8, "\x80\xBF", BAD BAD },
    { TEncoding::Utf8, "\xFE\xFF", BAD BAD },
    { TEncoding::Utf8,
        "a\xF1\x80\x80\xE1\x80\xC2"
        "b",
        u"a" BAD BAD BAD u"b" },
    { TEncoding::Utf8,
        "a\xE2\x82"
        "b",
        u"a" BAD u"b" },
    { TEncoding::Utf8, "ab\xE2\x82", u"ab" BAD },
    { TEncoding::Utf8, "\xF0\x9F\x98", BAD },
    { TEncoding::Utf8, "\xEF\xBB\xBFx", u"\uFEFFx" },
    { TEncoding::Windows1252, "\x80\x81\x93\x94\x96\x9F\xA0\xE9\xFF", u"€\u0081“”–Ÿ\u00A0éÿ" },
    { TEncoding::Windows1252, "\x00\x1A"sv, u"\u0000\u001A"sv },
    { TEncoding::Utf16LE, "h\0\xE9\0"sv, u"hé" },
    { TEncoding::Utf16LE, "\x3D\xD8\x00\xDE"sv, u"\U0001F600" },
    { TEncoding::Utf16LE, "\x00\xDCz\0"sv, BAD u"z" },
    { TEncoding::Utf16LE, "\x3D\xD8z\0"sv, BAD u"z" },
    { TEncoding::Utf16LE, "\x3D\xD8\x3D\xD8\x00\xDE"sv, BAD u"\U0001F600" },
    { TEncoding::Utf16LE, "z\0\x3D\xD8"sv, u"z" BAD },
    { TEncoding::Utf16LE, "z\0!"sv, u"z" BAD },
    { TEncoding::Utf16BE, "\0h\0\xE9"sv, u"hé" },
    { TEncoding::Utf16BE, "\xD8\x3D\xDE\x00"sv, u"\U0001F600" },
    { TEncoding::Utf16BE, "\xDE\x00\0z"sv, BAD u"z" },
    // Through iconv.
    { TEncoding::Koi8R, "\xF0\xD2\xC9\xD7\xC5\xD4", u"Привет" },
    { TEncoding::Windows1251, "\xCF\xF0\xE8", u"При" },
    { TEncoding::Iso8859_7, "\xE1\xE2", u"αβ" },
    { TEncoding::Iso8859_3,
        "a\xA5"
        "b",
        u"a" BAD u"b" },
    { TEncoding::ShiftJis, "\x93\xFA\x96\x7B", u"日本" },
    { TEncoding::ShiftJis, "\x93\xFA\x96", u"日" BAD },
    { TEncoding::ShiftJis, "\x81 x", BAD u" x" },
    { TEncoding::EucJp, "\xC6\xFC\xCB\xDC", u"日本" },
    { TEncoding::Iso2022Jp, "a\x1B$BF|K\\\x1B(Bb", u"a日本b" },
    { TEncoding::Gbk, "\xD6\xD0\xCE\xC4", u"中文" },
    { TEncoding::Gb18030, "\x81\x30\x81\x30\x90\x30\x81\x30", u"\u0080\U00010000" },
    { TEncoding::Big5, "\xA4\xA4\xA4\xE5", u"中文" },
    { TEncoding::EucKr, "\xC7\xD1\xB1\xDB", u"한글" },
};

// The cuts are offsets into bytes and must rise and stay within its size, since cut - start is
// unsigned and would wrap. They are taken by value because the end of the text is added to them
// here.
std::u16string DecodeInChunks(
    TEncoding encoding, std::string_view bytes, std::vector<std::size_t> cuts)
{
    TTextDecoder decoder(encoding);
    std::u16string text;
    std::size_t start = 0;
    // Without this last cut the bytes after the final given one would never be decoded. When the
    // caller already cut at the end, it makes an empty chunk, which must add nothing.
    cuts.push_back(bytes.size());
    for (const std::size_t cut : cuts) {
        const std::size_t size = cut - start;
        // Each chunk gets a buffer of just the size MaxDecodedLength promises, so the bound is put
        // to use even when a chunk first has to settle bytes held over from the one before. Decode
        // returns the end of what it wrote, and only that much is kept.
        std::u16string part(TTextDecoder::MaxDecodedLength(size), u'\0');
        char16_t* end = decoder.Decode(
            reinterpret_cast<const uint8_t*>(bytes.data() + start), size, part.data());
        text.append(part.data(), end);
        start = cut;
    }
    // No bytes go in here, yet Finish may still write: after "ab\xE2\x82" the two held bytes
    // become one U+FFFD. MaxDecodedLength(0) has to leave room for that.
    std::u16string last(TTextDecoder::MaxDecodedLength(0), u'\0');
    text.append(last.data(), decoder.Finish(last.data()));
    return text;
}

std::string Hex(std::string_view bytes)
{
    std::string hex;
    for (const char c : bytes) {
        // The cast comes first because char may be signed, and a negative value would give a
        // negative index. For E9 the shift gives 14, the mask 9, and the output is "E9 ".
        hex += "0123456789ABCDEF"[static_cast<uint8_t>(c) >> 4];
        hex += "0123456789ABCDEF"[static_cast<uint8_t>(c) & 15];
        hex += ' ';
    }
    return hex;
}

TEST(TextDecoder, DecodesWholeTexts)
{
    for (const DecodeCase& c : DecodeCases) {
        SCOPED_TRACE(std::string(EncodingName(c.Encoding)) + ": " + Hex(c.Bytes));
        EXPECT_EQ(DecodeText(c.Bytes, c.Encoding), c.Text);
    }
}

// Every cut of every case, and a byte at a time: the text comes out the same,
// whatever position of a sequence the end of a chunk falls on.
TEST(TextDecoder, ChunksCutAnywhere)
{
    for (const DecodeCase& c : DecodeCases) {
        SCOPED_TRACE(std::string(EncodingName(c.Encoding)) + ": " + Hex(c.Bytes));
        // Both ends are included: a cut at 0 starts with an empty chunk, and a cut at the size
        // ends with one.
        for (std::size_t cut = 0; cut <= c.Bytes.size(); ++cut) {
            EXPECT_EQ(DecodeInChunks(c.Encoding, c.Bytes, { cut }), c.Text) << "cut at " << cut;
        }
        std::vector<std::size_t> everyByte;
        // The cuts stop before the size because DecodeInChunks adds that one itself. A text of
        // three bytes gives 1 and 2, and so three chunks of one byte.
        for (std::size_t cut = 1; cut < c.Bytes.size(); ++cut) {
            everyByte.push_back(cut);
        }
        EXPECT_EQ(DecodeInChunks(c.Encoding, c.Bytes, everyByte), c.Text) << "a byte at a time";
    }
}

// After Finish a decoder starts afresh: a cut sequence does not join the next text.
TEST(TextDecoder, FinishEndsTheText)
{
    for (const TEncoding encoding : { TEncoding::Utf8, TEncoding::Utf16LE, TEncoding::ShiftJis }) {
        SCOPED_TRACE(std::string(EncodingName(encoding)));
        // Joined, each cut and its rest would be one character: E2 82 AC is the euro sign, D83D
        // DE00 is U+1F600, and 93 FA is a kanji. Apart, each half is bad and gives one U+FFFD, so
        // a decoder that kept state over Finish would show it.
        const std::string_view cut = encoding == TEncoding::Utf8 ? "\xE2\x82"sv
            : encoding == TEncoding::Utf16LE                     ? "\x3D\xD8"sv
                                                                 : "\x93"sv;
        const std::string_view rest = encoding == TEncoding::Utf8 ? "\xAC"sv
            : encoding == TEncoding::Utf16LE                      ? "\x00\xDE"sv
                                                                  : "\xFA"sv;
        TTextDecoder decoder(encoding);
        char16_t out[64];
        char16_t* end
            = decoder.Decode(reinterpret_cast<const uint8_t*>(cut.data()), cut.size(), out);
        // Finish writes on from where Decode stopped, so it must be given the returned end and not
        // the start of the buffer.
        end = decoder.Finish(end);
        EXPECT_EQ(std::u16string(out, end), BAD);
        // The second text is written over the first from the start of out, so the last comparison
        // sees only its own output.
        end = decoder.Decode(reinterpret_cast<const uint8_t*>(rest.data()), rest.size(), out);
        end = decoder.Finish(end);
        EXPECT_EQ(std::u16string(out, end), BAD);
    }
}

TEST(TextDecoder, EmptyTexts)
{
    // This takes the encodings to be numbered from 0 without gaps, and tries each one without
    // asking CanDecode first.
    for (std::size_t i = 0; i < EncodingCount; ++i) {
        const auto encoding = static_cast<TEncoding>(i);
        SCOPED_TRACE(std::string(EncodingName(encoding)));
        EXPECT_EQ(DecodeText("", encoding), u"");
    }
}

// Ten megabytes of bad UTF-8 give one U+FFFD per bad sequence and nothing else.
TEST(TextDecoder, LongInvalidUtf8)
{
    std::string bytes;
    constexpr std::size_t pieces = 2'000'000;
    bytes.reserve(5 * pieces);
    for (std::size_t i = 0; i < pieces; ++i) {
        // E2 82 is cut short by C0, which can start no sequence, and F0 9F is cut short by the
        // next E2 or by the end of the text. Five bytes thus give three units, and 2,000,000
        // pieces give 6,000,000.
        bytes += "\xE2\x82\xC0\xF0\x9F"; // a cut sequence, a bad lead, a cut sequence
    }
    const std::u16string text = DecodeText(bytes, TEncoding::Utf8);
    EXPECT_EQ(text.size(), 3 * pieces);
    EXPECT_EQ(text.find_first_not_of(u'\uFFFD'), std::u16string::npos);
}

// Plain ASCII goes many bytes at a time: a character that changes, or starts a
// sequence, comes out right wherever it stands among them, and the bytes
// around it too. 0x9F and 0xA0 are the two ends of what Windows-1252 changes.
TEST(TextDecoder, ChangedBytesAmongAscii)
{
    const DecodeCase marks[] = {
        { TEncoding::Windows1252, "\x80\x7F\x9F\xA0\xE9", u"€\u007FŸ\u00A0é" },
        { TEncoding::Utf8, "\xC3\xA9\x7F\xE2\x82\xAC", u"é\u007F€" },
        { TEncoding::Utf8, "\xFF", BAD },
    };
    for (const DecodeCase& mark : marks) {
        // The letters before move the mark through 41 offsets, and the 37 after it let the plain
        // run start again. With 3 letters before, the five-byte Windows-1252 mark fills bytes 3 to
        // 7 and the text has 3 + 5 + 37 = 45 units. The first UTF-8 mark shrinks from six bytes to
        // three units, so the places in input and output differ after it.
        for (std::size_t before = 0; before <= 40; ++before) {
            SCOPED_TRACE(std::string(EncodingName(mark.Encoding)) + ": " + Hex(mark.Bytes)
                + " after " + std::to_string(before) + " letters");
            std::string bytes(before, 'a');
            bytes.append(mark.Bytes).append(37, 'z');
            std::u16string text(before, u'a');
            text.append(mark.Text).append(37, u'z');
            EXPECT_EQ(DecodeText(bytes, mark.Encoding), text);
        }
    }
}

} // namespace
