/*
 * Follows a page's bytes to the choice of an encoding and on to UTF-16 text. The cases fix an
 * order: a byte order mark wins over a META, a usable META over the look of the bytes, and without
 * either a page with valid UTF-8 sequences is utf-8 and the rest windows-1252. PageCases serves
 * twice, for whole pages and for the same pages fed in chunks to a TPageEncodingSniffer. Other
 * tests move sequences across the block edges of the UTF-8 check, watch when the sniffer has
 * decided, and look up labels.
 */
#include "reader/PageEncoding.h"
#include "reader/MetaPrescan.h"
#include "reader/TextDecoder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

using namespace std::literals;

namespace {

// A macro and not a constant, so that it joins the literals beside it: u"a" BAD u"z" is one
// string. Each BAD stands for one replacement character.
#define BAD u"\uFFFD"

struct PageCase {
    const char* What;
    // A hex escape takes all the hex digits that follow it, so "\xBF" and "Caf" have to be
    // separate literals. Bytes with a zero among them need the s suffix, or the string would end
    // at the first zero.
    std::string Bytes;
    std::string_view Encoding;
    std::u16string Text;
};

// Text enough to push what follows past the prescan.
const std::string Filler(TPageEncodingSniffer::PrescanLength, 'x');

// Filler has to be defined above this table, which copies from it while the file's globals are set
// up in order. The META used with it is 21 bytes long: after PrescanLength - 22 letters it ends
// one byte short of the limit and counts, while after PrescanLength - 10 letters its last 11 bytes
// lie beyond the limit and it does not. The expected text keeps the tags but not the mark.
const PageCase PageCases[] = {
    { "UTF-8 mark",
        "\xEF\xBB\xBF"
        "Caf\xC3\xA9",
        "utf-8", u"Café" },
    { "UTF-16LE mark", "\xFF\xFEh\0\xE9\0"s, "utf-16le", u"hé" },
    { "UTF-16BE mark", "\xFE\xFF\0h\0\xE9"s, "utf-16be", u"hé" },
    { "UTF-8 mark and nothing", "\xEF\xBB\xBF", "utf-8", u"" },
    { "UTF-16LE mark and nothing", "\xFF\xFE", "utf-16le", u"" },
    { "UTF-16BE mark and nothing", "\xFE\xFF", "utf-16be", u"" },
    { "mark over a META", "\xEF\xBB\xBF<meta charset=koi8-r>\xC3\xA9", "utf-8",
        u"<meta charset=koi8-r>é" },
    { "UTF-8 mark over bad bytes", "\xEF\xBB\xBFx\xE9", "utf-8", u"x" BAD },
    { "META CHARSET", "<META CHARSET=koi8-r>\xF0\xD2\xC9", "koi8-r", u"<META CHARSET=koi8-r>При" },
    { "META CHARSET, odd case, single quotes", "<mEtA cHaRsEt='Windows-1251'>\xCF", "windows-1251",
        u"<mEtA cHaRsEt='Windows-1251'>П" },
    { "META CHARSET, blanks around", "<meta\tcharset = \" latin1 \" >\xE9", "windows-1252",
        u"<meta\tcharset = \" latin1 \" >é" },
    { "META after other tags and a slash", "<html><head><meta/charset=\"utf-8\"/>\xE2\x82", "utf-8",
        u"<html><head><meta/charset=\"utf-8\"/>" BAD },
    { "HTTP-EQUIV",
        "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=shift_jis\">\x93\xFA",
        "shift_jis",
        u"<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=shift_jis\">日" },
    { "HTTP-EQUIV after CONTENT, odd quotes",
        "<meta content='text/html;CHARSET=\"KOI8-R\"' http-equiv=CONTENT-TYPE>\xF0", "koi8-r",
        u"<meta content='text/html;CHARSET=\"KOI8-R\"' http-equiv=CONTENT-TYPE>П" },
    { "CONTENT with blanks around =",
        "<meta http-equiv='content-type' content='text/html; charset = windows-1251; x'>\xCF",
        "windows-1251",
        u"<meta http-equiv='content-type' content='text/html; charset = windows-1251; x'>П" },
    { "CONTENT without HTTP-EQUIV", "<meta content=\"text/html; charset=koi8-r\">\xF0",
        "windows-1252", u"<meta content=\"text/html; charset=koi8-r\">ð" },
    { "META in a comment", "<!-- <meta charset=koi8-r> -->\xF0", "windows-1252",
        u"<!-- <meta charset=koi8-r> -->ð" },
    { "META in an attribute value", "<p title=\"<meta charset=koi8-r>\">\xF0", "windows-1252",
        u"<p title=\"<meta charset=koi8-r>\">ð" },
    { "META in a declaration", "<!DOCTYPE <meta charset=koi8-r>\xF0", "windows-1252",
        u"<!DOCTYPE <meta charset=koi8-r>ð" },
    { "comment <!--> ends at once", "<!--><meta charset=koi8-r>\xF0", "koi8-r",
        u"<!--><meta charset=koi8-r>П" },
    { "METAX is no META", "<metax charset=koi8-r>\xF0", "windows-1252",
        u"<metax charset=koi8-r>ð" },
    { "META after the prescan", Filler + "<meta charset=koi8-r>\xF0", "windows-1252",
        std::u16string(Filler.begin(), Filler.end()) + u"<meta charset=koi8-r>ð" },
    { "META cut by the end of the prescan", Filler.substr(10) + "<meta charset=koi8-r>\xF0",
        "windows-1252",
        std::u16string(Filler.begin() + 10, Filler.end()) + u"<meta charset=koi8-r>ð" },
    { "META just within the prescan", Filler.substr(22) + "<meta charset=koi8-r>\xF0", "koi8-r",
        std::u16string(Filler.begin() + 22, Filler.end()) + u"<meta charset=koi8-r>П" },
    { "a declared UTF-16 reads as UTF-8", "<meta charset=\"utf-16\">\xC3\xA9", "utf-8",
        u"<meta charset=\"utf-16\">é" },
    { "a declared UTF-16BE reads as UTF-8", "<meta charset=utf-16be>\xC3\xA9", "utf-8",
        u"<meta charset=utf-16be>é" },
    { "x-user-defined", "<meta charset=x-user-defined>\xC3\xA9", "windows-1252",
        u"<meta charset=x-user-defined>Ã©" },
    { "unknown label, valid UTF-8", "<meta charset=klingon>\xC3\xA9", "utf-8",
        u"<meta charset=klingon>é" },
    { "unknown label, other bytes", "<meta charset=klingon>\xE9", "windows-1252",
        u"<meta charset=klingon>é" },
    { "label we cannot decode", "<meta charset=iso-2022-kr>\xE9", "windows-1252",
        u"<meta charset=iso-2022-kr>é" },
    { "an unknown label, then a known one", "<meta charset=klingon><meta charset=koi8-r>\xF0",
        "koi8-r", u"<meta charset=klingon><meta charset=koi8-r>П" },
    { "first META wins", "<meta charset=koi8-r><meta charset=windows-1251>\xF0", "koi8-r",
        u"<meta charset=koi8-r><meta charset=windows-1251>П" },
    { "valid UTF-8", "Caf\xC3\xA9 \xE2\x80\x94 \xF0\x9F\x98\x80", "utf-8", u"Café — \U0001F600" },
    { "valid UTF-8 after the prescan", Filler + "\xC3\xA9", "utf-8",
        std::u16string(Filler.begin(), Filler.end()) + u"é" },
    { "ASCII only", "plain <b>text</b>", "windows-1252", u"plain <b>text</b>" },
    { "invalid UTF-8", "Caf\xE9 \x93quoted\x94", "windows-1252", u"Café “quoted”" },
    { "UTF-8 cut at the end", "Caf\xC3", "windows-1252", u"CafÃ" },
    { "invalid UTF-8 after the prescan", Filler + "\xC3\xA9\xE9", "windows-1252",
        std::u16string(Filler.begin(), Filler.end()) + u"Ã©é" },
    { "declared UTF-8, cut in the middle", "<meta charset=utf8>a\xE2\x82z", "utf-8",
        u"<meta charset=utf8>a" BAD u"z" },
    { "declared UTF-8, cut at the end", "<meta charset=utf8>a\xF0\x9F\x98", "utf-8",
        u"<meta charset=utf8>a" BAD },
    { "empty page", "", "windows-1252", u"" },
};

TEST(PageEncoding, DecidesAndDecodes)
{
    for (const PageCase& c : PageCases) {
        SCOPED_TRACE(c.What);
        // Decides and decodes in one call, so a wrong choice of encoding usually shows in the text
        // as well.
        const TDecodedPage page = DecodePageText(c.Bytes);
        EXPECT_EQ(EncodingName(page.Encoding.Encoding), c.Encoding);
        EXPECT_EQ(page.Text, c.Text);
    }
}

// Plain ASCII is checked many bytes at a time: a byte that is no UTF-8, or a
// sequence, decides wherever it stands among the letters.
TEST(PageEncoding, HighBytesAmongAscii)
{
    // Letters before it up to past two blocks of 64.
    for (std::size_t before = 0; before <= 140; ++before) {
        SCOPED_TRACE(std::to_string(before) + " letters before");
        const std::string letters(before, 'a');
        // E9 leads a sequence of three bytes, but a letter follows it, so this one byte makes the
        // whole page invalid as UTF-8. The 70 letters behind it are more than another block.
        EXPECT_EQ(
            EncodingName(DecidePageEncoding(letters + "\xE9" + std::string(70, 'z')).Encoding),
            "windows-1252");
        // A single good sequence is enough for utf-8, as pure ASCII would give windows-1252. With
        // 63 letters before it, C3 is the last byte of the first 64 and A9 the first of the next.
        EXPECT_EQ(
            EncodingName(DecidePageEncoding(letters + "\xC3\xA9" + std::string(70, 'z')).Encoding),
            "utf-8");
    }
}

// Text with sequences is checked and decoded sixteen bytes at a time: each
// sequence, good or bad, gives the same answer wherever it and the next one
// stand, across the blocks' edges too.
TEST(PageEncoding, SequencesWhereverTheyStand)
{
    // Valid tells what the page is taken for, Text what a UTF-8 decoder makes of the bytes even
    // when the page is not taken for UTF-8.
    struct SequenceCase {
        const char* What;
        std::string Bytes;
        bool Valid;
        // As UTF-8 decodes it.
        std::u16string Text;
    };
    // A sequence that starts well and breaks off gives one BAD for all its bytes, as E6 BC does. A
    // byte that fits nowhere gives one of its own: after E0 the next byte must be at least A0, so
    // E0 9F BF gives three. None of these starts with a continuation byte, so with no gap the
    // second copy cannot complete a first one that is cut.
    const SequenceCase cases[] = {
        { "two bytes", "\xC3\xA9", true, u"\u00E9" },
        { "three bytes", "\xE6\xBC\xA2", true, u"\u6F22" },
        { "lowest after E0", "\xE0\xA0\x80", true, u"\u0800" },
        { "overlong after E0", "\xE0\x9F\xBF", false, BAD BAD BAD },
        { "highest after ED", "\xED\x9F\xBF", true, u"\uD7FF" },
        { "surrogate after ED", "\xED\xA0\x80", false, BAD BAD BAD },
        { "last of the plane", "\xEF\xBF\xBF", true, u"\uFFFF" },
        { "four bytes", "\xF0\x9F\x98\x80", true, u"\U0001F600" },
        { "two bytes cut", "\xC3", false, BAD },
        { "three bytes cut", "\xE6\xBC", false, BAD },
        { "continuation too many", "\xC3\xA9\xA9", false, u"\u00E9" BAD },
        { "overlong two bytes", "\xC0\xAF", false, BAD BAD },
        { "lead after lead", "\xE6\xC3\xA9", false, BAD u"\u00E9" },
    };
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.What);
        for (std::size_t before = 0; before <= 40; ++before) {
            // The gaps near 16 bring the second copy to about the same place in the next block:
            // two bytes and a gap of 14, or three and 13, put it exactly 16 bytes after the first.
            for (const std::size_t gap : { 0, 1, 2, 13, 14, 15, 16, 17 }) {
                SCOPED_TRACE(std::to_string(before) + " letters before, " + std::to_string(gap)
                    + " between");
                const std::string page = std::string(before, 'a') + c.Bytes + std::string(gap, 'b')
                    + c.Bytes + std::string(30, 'z');
                EXPECT_EQ(EncodingName(DecidePageEncoding(page).Encoding),
                    c.Valid ? "utf-8" : "windows-1252");
                const std::u16string text = std::u16string(before, u'a') + c.Text
                    + std::u16string(gap, u'b') + c.Text + std::u16string(30, u'z');
                // The encoding is given here, not decided, so the replacement characters are
                // checked for the pages that were judged windows-1252 too.
                EXPECT_EQ(DecodeText(page, TEncoding::Utf8), text);
            }
        }
    }
}

// Every lead byte with every byte after it, and every third byte after two
// good ones, wherever they stand against the blocks the check takes at once:
// a page is UTF-8 exactly when its sequences are well formed.
TEST(PageEncoding, EveryPairOfBytesAtEveryBlockEdge)
{
    // The well-formed sequences: each lead, the range of the byte after it
    // and the count of bytes (any further ones are 80 to BF).
    struct Lead {
        // All bounds are inclusive. They are ints so that bytes from 80 up compare as positive
        // numbers.
        int First, Last, Lower, Upper, Length;
    };
    // Leads missing here, 80 to C1 and F5 to FF, start no sequence. The narrower second ranges
    // keep out overlong forms (E0, F0), surrogates (ED A0 80 would be D800) and values above
    // 10FFFF (F4 90 and up).
    const Lead leads[] = {
        { 0xC2, 0xDF, 0x80, 0xBF, 2 },
        { 0xE0, 0xE0, 0xA0, 0xBF, 3 },
        { 0xE1, 0xEC, 0x80, 0xBF, 3 },
        { 0xED, 0xED, 0x80, 0x9F, 3 },
        { 0xEE, 0xEF, 0x80, 0xBF, 3 },
        { 0xF0, 0xF0, 0x90, 0xBF, 4 },
        { 0xF1, 0xF3, 0x80, 0xBF, 4 },
        { 0xF4, 0xF4, 0x80, 0x8F, 4 },
    };
    // The result points into leads, or is null for a byte that can start no sequence.
    const auto leadOf = [&](int byte) -> const Lead* {
        for (const Lead& lead : leads) {
            if (byte >= lead.First && byte <= lead.Last) {
                return &lead;
            }
        }
        return nullptr;
    };
    // Overwrites letters of a page of 96 and keeps its length, as the furthest place, 90, plus
    // four bytes is still inside. So a letter follows the bytes under test.
    const auto decided = [](std::size_t at, const std::string& bytes) {
        std::string page(96, 'a');
        page.replace(at, bytes.size(), bytes);
        return EncodingName(DecidePageEncoding(page).Encoding);
    };
    // Not at 0, where FE FF and FF FE are marks.
    for (const std::size_t at : { 1, 2, 29, 30, 31, 32, 33, 61, 62, 63, 64, 90 }) {
        SCOPED_TRACE("at " + std::to_string(at));
        for (int first = 0x80; first <= 0xFF; ++first) {
            const Lead* lead = leadOf(first);
            for (int second = 0; second <= 0xFF; ++second) {
                std::string bytes { static_cast<char>(first), static_cast<char>(second) };
                if (lead) {
                    // Fills up with good continuation bytes, E1 80 to E1 80 80 for one, so that
                    // the second byte alone decides. Without a lead the page is bad whatever comes
                    // second.
                    bytes.resize(static_cast<std::size_t>(lead->Length), '\x80');
                }
                const bool wellFormed = lead && second >= lead->Lower && second <= lead->Upper;
                // Stops at the first wrong pair: each place tries 32768 of them, and one fault
                // could otherwise flood the output.
                ASSERT_EQ(decided(at, bytes), wellFormed ? "utf-8" : "windows-1252")
                    << std::hex << first << ' ' << second;
            }
        }
        // The last byte of a sequence, or one before its last.
        const std::pair<std::string, bool> starts[] = {
            { "\xE1\x80", true },
            { "\xF1\x80\x80", true },
            { "\xF1\x80", false },
        };
        // F1 80 still lacks two bytes. Only one is added before the letters of the page go on, so
        // no value of it can make the sequence whole.
        for (const auto& [start, last] : starts) {
            for (int next = 0; next <= 0xFF; ++next) {
                const bool wellFormed = last && next >= 0x80 && next <= 0xBF;
                ASSERT_EQ(decided(at, start + static_cast<char>(next)),
                    wellFormed ? "utf-8" : "windows-1252")
                    << std::hex << next;
            }
        }
    }
}

// Fed in chunks of any size, the sniffer decides as for the whole page.
TEST(PageEncoding, ChunksDecideAlike)
{
    for (const PageCase& c : PageCases) {
        SCOPED_TRACE(c.What);
        const TPageEncoding whole = DecidePageEncoding(c.Bytes);
        // Chunks of one byte split every mark, tag and sequence, while 1000 takes a short page at
        // one go. The empty page is never fed at all, so its result comes from a fresh sniffer.
        for (const std::size_t chunk : { 1, 2, 3, 7, 1000 }) {
            TPageEncodingSniffer sniffer;
            for (std::size_t pos = 0; pos < c.Bytes.size(); pos += chunk) {
                const std::string_view part = std::string_view(c.Bytes).substr(pos, chunk);
                sniffer.Feed(reinterpret_cast<const uint8_t*>(part.data()), part.size());
            }
            EXPECT_EQ(sniffer.Result(), whole) << "chunks of " << chunk;
        }
    }
}

TEST(PageEncoding, DecidedAsSoonAsTheRestCannotMatter)
{
    struct Case {
        const char* What;
        std::string Bytes;
        std::size_t DecidedAfter; // bytes fed; 0: only at the end
        std::string_view Encoding;
    };
    const std::string longPage = Filler + Filler;
    // A mark, a META or a bad byte near the start is still reported only once PrescanLength bytes
    // are in. Past that point a bad byte decides at once, hence longPage.size() + 1. Valid UTF-8
    // stays open to the end, since a later byte could still spoil it.
    const Case cases[] = {
        { "mark", "\xFF\xFE" + longPage, TPageEncodingSniffer::PrescanLength, "utf-16le" },
        { "META", "<meta charset=koi8-r>" + longPage, TPageEncodingSniffer::PrescanLength,
            "koi8-r" },
        { "bad UTF-8 in the prescan", "\xE9" + longPage, TPageEncodingSniffer::PrescanLength,
            "windows-1252" },
        { "bad UTF-8 after it", longPage + "\xFF" + longPage, longPage.size() + 1, "windows-1252" },
        { "valid UTF-8", longPage + "\xC3\xA9" + longPage, 0, "utf-8" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TPageEncodingSniffer sniffer;
        std::size_t decidedAfter = 0;
        for (std::size_t pos = 0; pos < c.Bytes.size(); ++pos) {
            sniffer.Feed(reinterpret_cast<const uint8_t*>(c.Bytes.data() + pos), 1);
            // Keeps the first count at which the sniffer was sure. Feeding goes on after that, so
            // the result below also shows that later bytes do not change it.
            if (sniffer.Decided() && decidedAfter == 0) {
                decidedAfter = pos + 1;
            }
        }
        EXPECT_EQ(decidedAfter, c.DecidedAfter);
        EXPECT_EQ(EncodingName(sniffer.Result().Encoding), c.Encoding);
    }
}

TEST(PageEncoding, LabelsAsTheEncodingStandardMapsThem)
{
    struct Case {
        std::string_view Label;
        std::string_view Encoding; // empty: none
    };
    // Case and outer blanks do not matter, but a blank inside a label does, as in "latin 1". This
    // is the plain lookup: "utf-16" gives utf-16le here, though a META naming it makes the page
    // utf-8, and "x-user-defined" gives none, though a META naming it makes the page windows-1252.
    const Case cases[] = {
        { "iso-8859-1", "windows-1252" },
        { "latin1", "windows-1252" },
        { "us-ascii", "windows-1252" },
        { "ascii", "windows-1252" },
        { "cp1252", "windows-1252" },
        { "ISO_8859-1:1987", "windows-1252" },
        { " \tLatin1\n", "windows-1252" },
        { "utf8", "utf-8" },
        { "UTF-8", "utf-8" },
        { "unicode-1-1-utf-8", "utf-8" },
        { "utf-16", "utf-16le" },
        { "ucs-2", "utf-16le" },
        { "unicodefffe", "utf-16be" },
        { "iso-8859-9", "windows-1254" },
        { "iso-8859-11", "windows-874" },
        { "tis-620", "windows-874" },
        { "l2", "iso-8859-2" },
        { "logical", "iso-8859-8-i" },
        { "koi", "koi8-r" },
        { "koi8-ru", "koi8-u" },
        { "x-sjis", "shift_jis" },
        { "windows-31j", "shift_jis" },
        { "gb2312", "gbk" },
        { "big5-hkscs", "big5" },
        { "ks_c_5601-1987", "euc-kr" },
        { "csiso2022jp", "iso-2022-jp" },
        { "x-euc-jp", "euc-jp" },
        { "klingon", "" },
        { "", "" },
        { "utf-7", "" },
        { "latin 1", "" },
        { "iso-2022-kr", "" },
        { "x-user-defined", "" },
        { "ibm866", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Label));
        const std::optional<TEncoding> encoding = EncodingForLabel(c.Label);
        EXPECT_EQ(encoding ? EncodingName(*encoding) : "", c.Encoding);
    }
}

// Each encoding is found by its own name and this system decodes it.
TEST(PageEncoding, EveryEncodingByItsName)
{
    // The cast relies on the values of TEncoding running from 0 to EncodingCount - 1 without gaps.
    for (std::size_t i = 0; i < EncodingCount; ++i) {
        const auto encoding = static_cast<TEncoding>(i);
        SCOPED_TRACE(std::string(EncodingName(encoding)));
        EXPECT_TRUE(CanDecode(encoding));
        EXPECT_EQ(EncodingForLabel(EncodingName(encoding)), encoding);
    }
}

} // namespace
