/*
 * Reads whole pages given as bytes and checks the text that ends up in the document's sections.
 * The first tests cover how the encoding is found and how title and attribute values come out in
 * UTF-8. The rest cover character references and three characters with rules of their own: U+00FF,
 * U+FFFF and U+00A0. Most tests loop over a table, empty the document before each page, read it,
 * and compare AllText with the expected string.
 */
#include "BuilderTestPage.h"

#include <string>

using namespace std::string_literals;

namespace {

// The page as UTF-16LE bytes after a byte-order mark.
std::string Utf16LEPage(std::u16string_view text)
{
    std::string bytes = "\xFF\xFE";
    for (const char16_t c : text) {
        // The low byte goes first, so U+6F22 becomes 22 6F. Characters past U+FFFF are already two
        // units in the text and need no care here.
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

class UnicodeReading : public BuilderPage {
protected:
    // The text of every section, one after another.
    std::u16string AllText() const
    {
        std::u16string text;
        for (const auto& block : Document) {
            // Blocks that are not sections are passed over, and nothing marks the border between
            // two sections. Only the first TextLen units count as text; whatever else the Text
            // buffer holds is left out.
            if (const auto* section = dynamic_cast<const TSection*>(block.get())) {
                text += section->Text.substr(0, static_cast<std::size_t>(section->TextLen));
            }
        }
        return text;
    }
};

} // namespace

// The encoding the bytes decide is the one the whole page is read in: text,
// title and attribute values (names are kept in UTF-8).
TEST_F(UnicodeReading, PagesReadInTheirEncoding)
{
    struct Case {
        const char* What;
        std::string Bytes;
        std::string Encoding;
        std::u16string Text;
        std::string Title; // UTF-8
    };
    // With no mark and no META the bytes themselves decide: E9 followed by < is not valid UTF-8,
    // so that page is Windows-1252, while the next one is valid throughout and is read as UTF-8. A
    // META naming an encoding that cannot be decoded is passed over, and E9 is again read as
    // Windows-1252. The big-endian page needs the s suffix, or its string would end at the first
    // zero byte.
    const Case cases[] = {
        { "Windows-1252", "<title>Caf\xE9</title>\x93q\x94 \x96 \x80", "windows-1252",
            u"\u201Cq\u201D \u2013 \u20AC", "Caf\xC3\xA9" },
        { "valid UTF-8", "<title>Caf\xC3\xA9</title>\xCE\xB1\xD0\xB6 \xE6\xBC\xA2 \xF0\x9F\x98\x80",
            "utf-8", u"\u03B1\u0436 \u6F22 \U0001F600", "Caf\xC3\xA9" },
        { "UTF-8 mark", "\xEF\xBB\xBFx\xC3\xA9", "utf-8", u"x\u00E9", "" },
        { "UTF-16LE mark", Utf16LEPage(u"<b>\u00E9\u6F22</b>"), "utf-16le", u"\u00E9\u6F22", "" },
        { "UTF-16BE mark", "\xFE\xFF\0<\0b\0>\x6F\x22"s, "utf-16be", u"\u6F22", "" },
        { "META CHARSET", "<META CHARSET='koi8-r'>\xF0\xD2\xC9", "koi8-r", u"\u041F\u0440\u0438",
            "" },
        { "META HTTP-EQUIV, legacy through the converter",
            "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">"
            "\x93\xFA\x96\x7B",
            "shift_jis", u"\u65E5\u672C", "" },
        { "a declared UTF-8 cut in the middle", "<meta charset=utf-8>a\xE2\x82z", "utf-8",
            u"a\uFFFDz", "" },
        { "a declared UTF-8 cut at the end", "<meta charset=utf-8>a\xF0\x9F\x98", "utf-8",
            u"a\uFFFD", "" },
        { "a BOM and nothing", "\xEF\xBB\xBF", "utf-8", u"", "" },
        { "a META we cannot decode", "<meta charset=iso-2022-kr>\xE9", "windows-1252", u"\u00E9",
            "" },
    };
    for (const Case& c : cases) {
        // One fixture serves all the cases, so blocks and anchors of the page before must go, or
        // AllText could return old text along with the new.
        Document.Clear();
        Anchors.clear();
        Read(c.Bytes);
        EXPECT_EQ(Page.Encoding, c.Encoding) << c.What;
        EXPECT_EQ(AllText(), c.Text) << c.What;
        EXPECT_EQ(Page.PageTitle, c.Title) << c.What;
    }
}

TEST_F(UnicodeReading, AttributeValuesAreUtf8Names)
{
    // Nothing declares an encoding here; the bytes are valid UTF-8, so the page is read as such.
    // Quoted and unquoted values must both come out with the same bytes they had.
    Read("<a href=\"caf\xC3\xA9.htm\">\xE6\xBC\xA2</a><img src=\xCE\xB1.gif alt='\xE2\x80\x94'>");
    const TSection& section = SectionAt(0);
    // The checks before each use are ASSERT and not EXPECT, because the lines after them read the
    // link and the first image, which must exist.
    ASSERT_TRUE((*section.FontRuns)[0]->Link.has_value());
    EXPECT_EQ(*(*section.FontRuns)[0]->Link, "caf\xC3\xA9.htm");
    ASSERT_EQ(section.ImageObjs->Count(), 1);
    EXPECT_EQ((*section.ImageObjs)[0]->SrcName, "\xCE\xB1.gif");
    EXPECT_EQ((*section.ImageObjs)[0]->AltText, "\xE2\x80\x94");
}

TEST_F(UnicodeReading, References)
{
    struct Case {
        const char* What;
        std::string Html;
        std::u16string Text;
    };
    // 97 zeros and the three digits of 233 make 100 digits. Leading zeros must not use up a limit
    // on length, so this is still U+00E9, while 100 nines must neither wrap round to a small
    // number nor stop the reading, and give U+FFFD.
    const std::string hundredDigits = "&#" + std::string(97, '0') + "233;";
    // One name may stand for two characters, as &NotEqualTilde; does. Numbers from 128 to 159 are
    // looked up as Windows-1252 bytes: 150 gives the en dash U+2013, but 129 has no character
    // there and stays U+0081. The pairs of bad numbers meet each limit in both notations: 57343 is
    // DFFF, the last surrogate, and 1114112 is 110000 in hex, one past the end.
    const Case cases[] = {
        { "named with ;", "&mdash;&hellip;&euro;&alpha;&NotEqualTilde;",
            u"\u2014\u2026\u20AC\u03B1\u2242\u0338" },
        { "a Latin-1 name with ;", "&eacute;&copy;", u"\u00E9\u00A9" },
        { "names without ; stay as written", "&eacute &mdash x", u"&eacute &mdash x" },
        { "unknown name", "&notaname;", u"&notaname;" },
        { "decimal", "&#8212;&#233;", u"\u2014\u00E9" },
        { "hexadecimal", "&#x2014;&#X1F600;", u"\u2014\U0001F600" },
        { "128 to 159 as Windows-1252", "&#128;&#150;&#159;&#129;", u"\u20AC\u2013\u0178\u0081" },
        { "zero", "&#0;", u"\uFFFD" },
        { "a surrogate", "&#xD800;&#57343;", u"\uFFFD\uFFFD" },
        { "past the last code point", "&#x110000;&#1114112;", u"\uFFFD\uFFFD" },
        { "the last code point", "&#x10FFFF;", u"\U0010FFFF" },
        { "100 digits", hundredDigits, u"\u00E9" },
        { "100 digits too large", "&#" + std::string(100, '9') + ";", u"\uFFFD" },
    };
    for (const Case& c : cases) {
        Document.Clear();
        Read(c.Html);
        EXPECT_EQ(AllText(), c.Text) << c.What;
    }
}

// Byte 255 of a Windows-1252 page is dropped from running text; U+00FF of
// every other page is the letter, and so is a reference to it in any page.
TEST_F(UnicodeReading, YDiaeresisShowsExceptAsByte255OfAWindows1252Page)
{
    struct Case {
        const char* What;
        std::string Bytes;
        std::u16string Text;
    };
    const std::string references = "&yuml;|&#255;|&#xFF;";
    // The dropping depends on the byte and on where it stands, not on the character: in PRE the
    // same byte 255 stays as the letter. A page labelled iso-8859-1 is read as Windows-1252, so it
    // loses the byte too, but iso-8859-15 keeps it. In Windows-1250 byte 255 is U+02D9 and is not
    // touched. The literals are split after FF because b and d would count as hex digits.
    const Case cases[] = {
        { "Windows-1252 byte 255",
            "a\xFF"
            "b \xFF",
            u"ab " },
        { "Windows-1252 by its label",
            "<meta charset=iso-8859-1>a\xFF"
            "b",
            u"ab" },
        { "Windows-1252 references", references, u"\u00FF|\u00FF|\u00FF" },
        { "Windows-1252 byte 255 in PRE",
            "<PRE>a\xFF"
            "b</PRE>",
            u"a\u00FFb" },
        { "UTF-8 by its bytes",
            "a\xC3\xBF"
            "b \xC3\xBF",
            u"a\u00FFb \u00FF" },
        { "UTF-8 declared",
            "<meta charset=utf-8>\xC3\xBF"
            "de",
            u"\u00FFde" },
        { "UTF-8 references", "<meta charset=utf-8>" + references, u"\u00FF|\u00FF|\u00FF" },
        { "UTF-16LE", Utf16LEPage(u"a\u00FFb"), u"a\u00FFb" },
        { "UTF-16LE references", Utf16LEPage(u"&yuml;|&#255;"), u"\u00FF|\u00FF" },
        { "ISO-8859-15 through the converter",
            "<meta charset=iso-8859-15>a\xFF"
            "b",
            u"a\u00FFb" },
        { "ISO-8859-15 references", "<meta charset=iso-8859-15>" + references,
            u"\u00FF|\u00FF|\u00FF" },
        { "Windows-1250 byte 255 is another letter", "<meta charset=windows-1250>a\xFF",
            u"a\u02D9" },
    };
    for (const Case& c : cases) {
        Document.Clear();
        Read(c.Bytes);
        EXPECT_EQ(AllText(), c.Text) << c.What;
    }
}

// U+FFFF stands for images in a section's text: the page's own is no image.
TEST_F(UnicodeReading, APagesOwnImageCharacterIsNoImage)
{
    // The bytes EF BF BF are U+FFFF in UTF-8. In running text the character is dropped, giving ab;
    // in PRE it is replaced by U+FFFD, so the c and d keep something between them.
    Read("<meta charset=utf-8>a\xEF\xBF\xBF"
         "b<PRE>c\xEF\xBF\xBF"
         "d</PRE>");
    EXPECT_EQ(AllText(),
        u"ab"
        u"c\uFFFDd");
    for (const auto& block : Document) {
        if (const auto* section = dynamic_cast<const TSection*>(block.get())) {
            // No image object may be made for the character either, since the page has no image at
            // all.
            EXPECT_EQ(section->ImageObjs->Count(), 0);
        }
    }
}

// U+00A0 is no blank to the reader: blanks beside it stay, and it does not
// collapse with them.
TEST_F(UnicodeReading, NoBreakSpacesDoNotCollapse)
{
    struct Case {
        const char* What;
        const char* Html;
        std::u16string Text;
    };
    // The blank on each side of a no-break space counts as a run of its own, so "a &nbsp; b" keeps
    // both, while the three blanks after the last &nbsp; shrink to one. The bare A0 bytes are not
    // valid UTF-8, which makes that page Windows-1252, where A0 is U+00A0.
    const Case cases[] = {
        { "alone", "a&nbsp;b", u"a\u00A0b" },
        { "between blanks", "a &nbsp; b", u"a \u00A0 b" },
        { "several", "a&nbsp;&nbsp;&nbsp;b", u"a\u00A0\u00A0\u00A0b" },
        { "as a Windows-1252 byte", "a \xA0\xA0 b", u"a \u00A0\u00A0 b" },
        { "blanks after it still collapse", "&nbsp;   b", u"\u00A0 b" },
    };
    for (const Case& c : cases) {
        Document.Clear();
        Read(c.Html);
        EXPECT_EQ(AllText(), c.Text) << c.What;
    }
}
