/*
 * Checks that the map of a page's markup agrees with what the lexer reads. The fixture pages are
 * read with and without spans, and the map's token starts and kinds are compared with the
 * resulting tokens; a small page then spells out the kind of every character. The remaining tests
 * edit a mapped text through Change and require the same marks as a new map gets from Reset on the
 * edited text.
 */
#include "TokenList.h"
#include "support/FixturePages.h"

#include "reader/MarkupMap.h"
#include "reader/PageEncoding.h"
#include "reader/ParseError.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace {

// Binary mode keeps line ends and byte 26 as they are in the file on every platform. A file that
// can't be opened gives an empty string.
std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
}

// The tokens of the text as the viewer reads them, with or without spans.
std::vector<TToken> TextTokens(const std::u16string& text, TEncoding encoding, TMarkupSpans* spans)
{
    THtmlLexer lexer;
    lexer.Spans = spans;
    lexer.Source.OpenText(text.data(), text.size(), encoding);
    lexer.Reset();
    try {
        lexer.NextChar();
        return Tokens(lexer);
    } catch (const EParseError&) {
        // Tokens read before the error are lost, so callers can't tell a page that failed from one
        // without tokens.
        return {};
    }
}

// Unknown tags count, and so do script and style tokens, whose start is the "<" of their start
// tag.
bool IsTag(THtmlSymbol symbol)
{
    return symbol != hsText && symbol != hsOtherChar && symbol != hsEof;
}

void ExpectSameMarks(const TMarkupMap& map, const TMarkupMap& fresh)
{
    // The loop below uses one index for both maps, so it may run only if the texts are equal.
    ASSERT_EQ(map.Text(), fresh.Text());
    EXPECT_EQ(map.TokenStarts(), fresh.TokenStarts());
    for (std::size_t i = 0; i < map.Text().size(); ++i) {
        if (map.KindAt(i) != fresh.KindAt(i) || map.StartsAt(i) != fresh.StartsAt(i)) {
            ADD_FAILURE() << "marks differ at " << i;
            return;
        }
    }
}

} // namespace

// The spans' tokens are the reader's: a tag starts at its "<", a reference at
// its "&", and reading with spans changes no token.
TEST(MarkupMapTest, EveryPageIsMarkedWhereTheReaderReadsItsTokens)
{
    const auto pages = FixturePages();
    // Without this, a missing fixture folder would let the test pass with nothing checked.
    ASSERT_GE(pages.size(), 10u);
    for (const auto& page : pages) {
        SCOPED_TRACE(page.string());
        const TDecodedPage decoded = DecodePageText(ReadBytes(page));
        const std::u16string& text = decoded.Text;
        const TEncoding encoding = decoded.Encoding.Encoding;
        TMarkupSpans spans;
        const std::vector<TToken> plain = TextTokens(text, encoding, nullptr);
        EXPECT_EQ(TextTokens(text, encoding, &spans), plain);

        TMarkupMap map;
        map.Reset(text, encoding);
        const std::vector<std::size_t>& starts = map.TokenStarts();
        if (plain.empty()) {
            continue; // a comment open at the end
        }
        // Start i belongs to token i, so the loop below may index both lists alike only when their
        // sizes match.
        ASSERT_EQ(starts.size(), plain.size());
        std::size_t tags = 0;
        for (std::size_t i = 0; i < plain.size(); ++i) {
            const std::size_t at = starts[i];
            const TMarkupKind kind = map.KindAt(at);
            if (IsTag(plain[i].Symbol)) {
                ++tags;
                EXPECT_EQ(text[at], u'<') << i;
                EXPECT_EQ(kind, TMarkupKind::Tag) << i;
                EXPECT_TRUE(map.StartsAt(at)) << i;
            } else if (kind == TMarkupKind::Reference || kind == TMarkupKind::LiteralReference) {
                EXPECT_EQ(plain[i].Symbol, hsText) << i;
                EXPECT_EQ(text[at], u'&') << i;
            } else {
                EXPECT_EQ(kind, TMarkupKind::Text) << i;
            }
        }
        // Each span starts as its kind does.
        std::size_t tagStarts = 0;
        for (std::size_t at = 0; at < text.size(); ++at) {
            if (!map.StartsAt(at)) {
                continue;
            }
            switch (map.KindAt(at)) {
            case TMarkupKind::Tag:
                ++tagStarts;
                EXPECT_EQ(text[at], u'<') << at;
                break;
            case TMarkupKind::AttributeName:
                EXPECT_TRUE(UpperCase(text[at]) >= 'A' && UpperCase(text[at]) <= 'Z') << at;
                break;
            case TMarkupKind::Comment:
                EXPECT_EQ(text.substr(at, 2), u"<!") << at;
                break;
            case TMarkupKind::RawText:
                // Raw text follows the ">" of its start tag directly, so there is a character
                // before it.
                EXPECT_EQ(text[at - 1], u'>') << at;
                break;
            case TMarkupKind::Reference:
            case TMarkupKind::LiteralReference:
                EXPECT_EQ(text[at], u'&') << at;
                break;
            default:
                break;
            }
        }
        // Attributes and comments split a tag into several stretches of the same kind, but only
        // its "<" may count as a start.
        EXPECT_EQ(tagStarts, tags);
    }
}

TEST(MarkupMapTest, KindsOfASmallPage)
{
    const std::u16string text = u"<P ALIGN=\"x\">a&amp;b&zz;<!-- c --><STYLE>p{}</STYLE>";
    TMarkupMap map;
    map.Reset(text, TEncoding::Windows1252);
    std::string mask;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The letters stand in the order of the enumerators, so reordering TMarkupKind means
        // reordering this string.
        mask += ".tavrlcs"[static_cast<int>(map.KindAt(i))];
    }
    EXPECT_EQ(mask,
        "ttt"
        "aaaaa"
        "t"
        "vvv"
        "t"
        "."
        "rrrrr"
        "."
        "llll"
        "cccccccccc"
        "ttttttt"
        "sss"
        "tttttttt");
}

// However the text is edited, the map reads as a fresh reading of the whole
// text would.
TEST(MarkupMapTest, AnEditedTextIsMarkedAsItWouldBeReadWhole)
{
    // Most of these open or close something, so one small insertion can change how text far behind
    // it reads: a lone "<!--" hides everything up to the next "-->".
    static constexpr const char16_t* Pieces[]
        = { u"<", u">", u"!--", u"-->", u"\"", u"'", u"&amp;", u"&", u"x", u" ", u"\n", u"\r\n",
              u"=", u"<SCRIPT>", u"</SCRIPT>", u"<!", u"<A HREF=", u"\u00E9", u"\U0001F600" };
    // The fixed seed repeats the same edits in every run, so a failure can be reproduced.
    std::mt19937 random(23);
    const auto pages = FixturePages();
    for (std::size_t p = 0; p < pages.size(); p += 3) {
        SCOPED_TRACE(pages[p].string());
        const TDecodedPage decoded = DecodePageText(ReadBytes(pages[p]));
        std::u16string text = decoded.Text.substr(0, 3000);
        TMarkupMap map;
        map.Reset(text, decoded.Encoding.Encoding);
        for (int edit = 0; edit < 60; ++edit) {
            // The end of the text is a possible position too, so some edits append.
            const std::size_t position = text.empty() ? 0 : random() % (text.size() + 1);
            // About one edit in four removes up to 11 units, limited to what is left after the
            // position.
            const std::size_t removed = std::min<std::size_t>(
                random() % 4 == 0 ? random() % 12 : 0, text.size() - position);
            const std::u16string added = random() % 5 == 0
                ? std::u16string()
                : std::u16string(Pieces[random() % std::size(Pieces)]);
            const TMarkupMap::TRange changed = map.Change(position, removed, added);
            text.replace(position, removed, added);
            // The range counts in the edited text and must cover at least the inserted part; it
            // may be wider where the edit changes how its surroundings read.
            EXPECT_LE(changed.From, position);
            EXPECT_GE(changed.To, position + added.size());
            TMarkupMap fresh;
            fresh.Reset(text, map.Encoding());
            ExpectSameMarks(map, fresh);
            // Later edits would build on a map that is already wrong and only repeat the failure.
            if (HasFailure()) {
                return;
            }
        }
    }
}

// The NUL that the lexer drops after "<" belongs to the tag: its token starts
// at the "<", and an edit before it reads it so again.
TEST(MarkupMapTest, ANulDroppedAfterALessThanSignBelongsToTheTag)
{
    using namespace std::literals;
    TMarkupMap map;
    // The suffix makes a string that keeps its NULs; a plain literal would be taken to end at the
    // first. The tokens start at "x", "<", "y" and the second "<", that is at 0, 1, 5 and 8.
    map.Reset(u"x<\0B>y\r\n<\0I>"s, TEncoding::Windows1252);
    EXPECT_EQ(map.TokenStarts(), (std::vector<std::size_t> { 0, 1, 5, 8 }));
    EXPECT_TRUE(map.StartsAt(1));
    EXPECT_EQ(map.KindAt(2), TMarkupKind::Tag);
    // The insertion falls inside the tag, behind the NUL, so the tag must be read again from its
    // "<" at 1. The two later starts move from 5 and 8 to 6 and 9.
    map.Change(4, 0, u"x");
    TMarkupMap fresh;
    fresh.Reset(u"x<\0Bx>y\r\n<\0I>"s, TEncoding::Windows1252);
    ExpectSameMarks(map, fresh);
    EXPECT_EQ(map.TokenStarts(), (std::vector<std::size_t> { 0, 1, 6, 9 }));
}
