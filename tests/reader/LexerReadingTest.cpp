#include "TokenList.h"
#include "support/AnsiText.h"

#include "reader/ParseError.h"
#include "support/ChildRun.h"
#include "surface/Exceptions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// A lexer reading a page from memory; the page lives as long as the fixture.
class LexerReading : public testing::Test {
protected:
    void Start(std::string page)
    {
        FPage = std::move(page);
        Lexer.Source.OpenMemory(FPage.data(), FPage.size());
        Lexer.Reset();
        Lexer.NextChar();
    }

    // The characters NextChar gives up to the first "<" or the end.
    std::string CharsUntilTag()
    {
        std::string chars;
        while (Lexer.CurChar != '<' && Lexer.CurChar != THtmlLexer::EndChar) {
            chars += static_cast<char>(Lexer.CurChar);
            Lexer.NextChar();
        }
        return chars;
    }

    THtmlLexer Lexer;

private:
    std::string FPage;
};

// A file in the temporary folder, removed with the fixture.
class LexerFile : public testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        Path = std::filesystem::temp_directory_path()
            / (std::string("tess_lexer_") + info->name() + "_" + std::to_string(::getpid()));
    }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(Path, ignored);
    }
    void Write(const std::string& bytes)
    {
        std::ofstream out(Path, std::ios::binary);
        out << bytes;
    }

    std::filesystem::path Path;
};

TEST_F(LexerReading, PreformattedTextCharByChar)
{
    // Preformatted text is read through NextChar: line ends folded, tabs are
    // blanks, comments skipped, blanks kept.
    Start("<PRE>a\r\nb\n\rc\rd\ne\r\rf\tg  <!-- x -->h</PRE>");
    Lexer.NextToken();
    ASSERT_EQ(Lexer.CurSymbol, hsPre);
    EXPECT_EQ(CharsUntilTag(), "a\rb\rc\rd\re\r\rf g  h");
    Lexer.NextToken();
    EXPECT_EQ(Lexer.CurSymbol, hsPreEnd);
}

TEST_F(LexerReading, SkipBlanksAfterTag)
{
    Start("<P> \r\n\t x");
    Lexer.NextToken();
    EXPECT_EQ(Lexer.CurChar, ' ');
    Lexer.SkipBlanks();
    EXPECT_EQ(Lexer.CurChar, 'x');
    EXPECT_EQ(Lexer.CurCharUp, 'X');
}

TEST_F(LexerReading, AttrListKeepsTheLastAttributeTag)
{
    Start("<A HREF=x><P ALIGN=CENTER><B>");
    Lexer.NextToken();
    Lexer.NextToken();
    ASSERT_EQ(Lexer.CurSymbol, hsP);
    Lexer.NextToken();
    ASSERT_EQ(Lexer.AttrList.Count(), 1);
    EXPECT_EQ(Lexer.AttrList[0]->Which, hsHref);
    EXPECT_EQ(Lexer.AttrList[0]->Name, "x");
}

TEST_F(LexerReading, HeadingLevelClearedByTheNextTag)
{
    Start("<H2>x<B>");
    Lexer.NextToken();
    EXPECT_EQ(Lexer.HeadingLevel, 2);
    Lexer.NextToken();
    Lexer.NextToken();
    EXPECT_EQ(Lexer.CurSymbol, hsB);
    EXPECT_EQ(Lexer.HeadingLevel, 0);
}

TEST_F(LexerReading, OpenCommentAtTheEnd)
{
    struct Case {
        const char* Page;
        std::vector<THtmlSymbol> Before;
    };
    const Case cases[] = {
        { "<B>text<!-- open", { hsB } },
        { "<!", {} },
        { "<A HREF=\"<!x", {} },
        { "x<!-- a\r\n", {} },
        { "<!-- a > b", {} },
        { "<B>x<!-- a -- > --", { hsB } },
        { "<!---", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Page);
        std::vector<THtmlSymbol> before;
        try {
            Start(c.Page);
            for (Lexer.NextToken(); Lexer.CurSymbol != hsEof; Lexer.NextToken()) {
                before.push_back(Lexer.CurSymbol);
            }
            ADD_FAILURE() << "no EParseError";
        } catch (const EParseError& error) {
            EXPECT_EQ(error.Message, "Open Comment at End of HTML File");
        }
        EXPECT_EQ(before, c.Before);
    }
}

TEST_F(LexerReading, ResetAfterAnErrorStartsClean)
{
    Start("<A HREF=x>y<!-- open");
    EXPECT_THROW(Tokens(Lexer), EParseError);
    Start("abc<B>");
    EXPECT_EQ(Tokens(Lexer), (std::vector<TToken> { Text("abc"), Tag(hsB) }));
    EXPECT_EQ(Lexer.AttrList.Count(), 0);
    EXPECT_EQ(Lexer.LineNumber, 1);
}

TEST_F(LexerReading, LineNumbers)
{
    struct Case {
        const char* Name;
        std::string Page;
        std::vector<int64_t> TokenLines;
        int64_t LastLine;
    };
    const Case cases[] = {
        { "one line", "<B>x</B>", { 1, 1, 1 }, 1 },
        { "each fold counts once", "<B>\r\n\n\r\r\r<I>", { 1, 2, 5 }, 5 },
        { "tag after a line end", "a\r\n<B>", { 1, 2 }, 2 },
        { "lines in comments", "<!--\n\n-->\n<B>", { 4, 4 }, 4 },
        { "lines in quoted values", "<A HREF=\"a\nb\">\n<B>", { 1, 3, 3 }, 3 },
        { "lines in a tag", "<A\nHREF=x\n>y", { 1, 3 }, 3 },
        { "line end at the very end", "x\n", { 1 }, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Start(c.Page);
        std::vector<int64_t> lines;
        for (Lexer.NextToken(); Lexer.CurSymbol != hsEof; Lexer.NextToken()) {
            lines.push_back(Lexer.TokenLine);
        }
        EXPECT_EQ(lines, c.TokenLines);
        EXPECT_EQ(Lexer.LineNumber, c.LastLine);
        EXPECT_EQ(Lexer.TokenLine, c.LastLine);
    }
}

TEST_F(LexerReading, HugeTagNameAndQuotedValue)
{
    Start("<" + std::string(10 * 1024 * 1024, 'A') + ">x");
    EXPECT_EQ(Tokens(Lexer), (std::vector<TToken> { Tag(hsUnknownTag), Text("x") }));

    // An unclosed value of 1 MB: 255 characters, the rest read as a name.
    Start("<A HREF=\"" + std::string(1024 * 1024, 'a'));
    EXPECT_EQ(Tokens(Lexer),
        (std::vector<TToken> {
            Tag(hsA, { { hsHref, 0, std::string(255, 'a') }, { hsUnknownAttr, 0, "" } }) }));

    Start("<IMG ALT='" + std::string(1024 * 1024, '1') + "'>x");
    EXPECT_EQ(Tokens(Lexer),
        (std::vector<TToken> { Tag(hsImg, { { hsAlt, 0, std::string(255, '1') } }), Text("x") }));
}

// Text runs are taken many characters at a time, narrowed to bytes where
// they are below U+0100: a character from U+0100 on, wherever it falls in a
// run of Latin letters (with or without blanks), stays text, and U+FFFF still
// ends the run.
TEST_F(LexerReading, CharactersFromU0100OnAnywhereInARun)
{
    struct Case {
        const char* What;
        char16_t Unit;
        bool Text;
    };
    const Case cases[] = {
        { "Latin Extended", u'\u0100', true },
        { "Greek", u'\u03B2', true },
        { "euro sign", u'\u20AC', true },
        { "ideograph from U+8000 on", u'\u8A9E', true },
        { "last before U+FFFF", u'\uFFFE', true },
        { "U+FFFF", u'\uFFFF', false },
    };
    for (const char16_t* fill : { u"x", u"x " }) {
        for (std::size_t length = 0; length <= 40; ++length) {
            std::u16string before;
            while (before.size() < length) {
                before += fill;
            }
            before.resize(length);
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.What) + " after " + std::to_string(length));
                std::string page = "\xFF\xFE"; // UTF-16LE
                for (const char16_t unit : before + c.Unit + u"yy<B>") {
                    page += static_cast<char>(unit & 0xFF);
                    page += static_cast<char>(unit >> 8);
                }
                Start(page);
                std::vector<std::pair<THtmlSymbol, std::u16string>> tokens;
                for (Lexer.NextToken(); Lexer.CurSymbol != hsEof; Lexer.NextToken()) {
                    tokens.emplace_back(
                        Lexer.CurSymbol, Lexer.CurSymbol == hsText ? Lexer.TokenText : u"");
                }
                std::vector<std::pair<THtmlSymbol, std::u16string>> expected;
                if (c.Text) {
                    expected.emplace_back(hsText, before + c.Unit + u"yy");
                } else {
                    if (!before.empty()) {
                        expected.emplace_back(hsText, before);
                    }
                    expected.emplace_back(hsOtherChar, u"");
                    expected.emplace_back(hsText, u"yy");
                }
                expected.emplace_back(hsB, u"");
                EXPECT_EQ(tokens, expected);
            }
        }
    }
}

// The text runs, references, tags and comments of a page, and what the lexer
// noted while reading it.
struct TReading {
    std::vector<std::pair<THtmlSymbol, std::u16string>> Tokens;
    std::vector<std::string> Ids;
    int64_t Lines = 0;
    bool operator==(const TReading&) const = default;
};

TReading ReadAll(THtmlLexer& lexer)
{
    TReading reading;
    lexer.Reset();
    lexer.NextChar();
    for (lexer.NextToken(); lexer.CurSymbol != hsEof; lexer.NextToken()) {
        reading.Tokens.emplace_back(lexer.CurSymbol, lexer.TokenText);
    }
    reading.Ids = lexer.Ids;
    reading.Lines = lexer.LineNumber;
    return reading;
}

// Text runs are taken from the buffer as they stand wherever they can be:
// a page decoded chunk by chunk must read as the same page held whole, with
// every stop meeting a chunk's end at every offset, after a full run of 100
// units and after a short one.
TEST_F(LexerReading, SameTokensWhereverAChunkEnds)
{
    const std::u16string words[] = { u"word ", u"words ", u"wordy", u"\U0001F600", u"\u4E2D" };
    const std::u16string stops[] = { u"  ", u"\r\n", u"\n\r", u"\r", u"\n", u"\t", u"<!-- c -->",
        u"<!>", u"&amp;", u"&#233;", u"&#x1F600;", u"<B>", u"<A HREF=\"q\" ID=i>", u"\u00FF",
        u"\uFFFF", u"\x01", u"<", u">", u"\U0001F600" };
    std::mt19937 random(4096);
    // The chunks of a UTF-16 page hold half as many characters as it has bytes.
    constexpr std::size_t ChunkChars = TCharSource::ChunkSize / 2;
    for (const std::u16string& stop : stops) {
        // The full run ends 10 units before the chunk's end at offset 0.
        for (std::size_t offset = 0; offset < 45; ++offset) {
            std::u16string text = std::u16string(ChunkChars - 113 + offset, u'a') + u"<B>"
                + std::u16string(100, u'x') + stop + u"<B>word " + stop;
            // The next chunk, decoded over the first, is filled.
            while (text.size() < 2 * ChunkChars + 100) {
                text += random() % 8 != 0 ? words[random() % std::size(words)]
                                          : stops[random() % std::size(stops)];
            }
            std::string page = "\xFF\xFE";
            for (const char16_t unit : text) {
                page += static_cast<char>(unit & 0xFF);
                page += static_cast<char>(unit >> 8);
            }
            SCOPED_TRACE(AnsiText(stop) + " at " + std::to_string(offset));
            THtmlLexer whole;
            whole.Source.OpenText(text.data(), text.size(), TEncoding::Utf16LE);
            THtmlLexer chunked;
            chunked.Source.OpenMemory(page.data(), page.size());
            ASSERT_EQ(ReadAll(chunked), ReadAll(whole));
        }
    }
}

TEST_F(LexerReading, RandomBytesGiveBoundedTokens)
{
    std::mt19937 random(26);
    for (int round = 0; round < 50; ++round) {
        std::string page(4096, '\0');
        for (char& c : page) {
            // Mostly markup characters, so that tags, values and references occur.
            static const char Markup[] = "<>!&#;=\"' \r\n\tAHREFa1-%/";
            const unsigned pick = random() % 64;
            c = pick < sizeof Markup - 1 ? Markup[pick] : static_cast<char>(random() % 256);
        }
        SCOPED_TRACE(round);
        Start(page);
        try {
            for (int count = 0; Lexer.CurSymbol != hsEof || count == 0; ++count) {
                Lexer.NextToken();
                ASSERT_LE(count, 4096) << "no progress";
                ASSERT_LE(Lexer.TokenText.size(), THtmlLexer::MaxTokenText);
                if (Lexer.CurSymbol == hsText || Lexer.CurSymbol == hsOtherChar) {
                    ASSERT_FALSE(Lexer.TokenText.empty());
                }
                for (const auto& attribute : Lexer.AttrList) {
                    ASSERT_LE(attribute->Name.size(), 255u);
                    ASSERT_TRUE(attribute->Name.empty() || attribute->Value == 0);
                }
            }
        } catch (const EParseError&) {
        }
    }
}

TEST_F(LexerFile, SameTokensAsFromMemoryAcrossBufferEnds)
{
    // Every construct straddles the end of the first chunk decoded at some offset.
    const std::string tail = "\r\n<!-- c -->&amp;&#233;<A HREF=\"q\r\nr\" NAME=n>t\n\r<H2>";
    for (std::size_t offset = TCharSource::ChunkSize - 15; offset <= TCharSource::ChunkSize + 2;
         ++offset) {
        SCOPED_TRACE(offset);
        const std::string page = std::string(offset, 'x') + tail + std::string(1000, 'y');
        Write(page);
        THtmlLexer lexer;
        lexer.Source.OpenFile(Path.string());
        lexer.Reset();
        lexer.NextChar();
        EXPECT_EQ(Tokens(lexer), Tokens(page));
        EXPECT_EQ(lexer.LineNumber, 4);
    }
}

TEST_F(LexerFile, IdsRawTextAndCommentsAcrossBufferEnds)
{
    // The tags are looked at in the buffer for an ID before their attributes
    // are read; a buffer end inside the tag must change nothing.
    const std::string tail = "<H2 ALIGN=center id=\"x\">t</H2><P WIDTH=1 TITLE='a>b' ID=n>"
                             "<SCRIPT>a</SCRIPT>b<!-- c > d -->e<P CLASS=q\r\nId=y>";
    for (std::size_t offset = TCharSource::ChunkSize - 20; offset <= TCharSource::ChunkSize + 12;
         ++offset) {
        SCOPED_TRACE(offset);
        const std::string page = std::string(offset, 'x') + tail + std::string(1000, 'y');
        Write(page);
        THtmlLexer lexer;
        lexer.Source.OpenFile(Path.string());
        lexer.Reset();
        lexer.NextChar();
        THtmlLexer fromMemory;
        fromMemory.Source.OpenMemory(page.data(), page.size());
        fromMemory.Reset();
        fromMemory.NextChar();
        EXPECT_EQ(Tokens(lexer), Tokens(fromMemory));
        // Nobody took the IDs, so they are all still there.
        EXPECT_EQ(lexer.Ids, (std::vector<std::string> { "x", "y" }));
        EXPECT_EQ(fromMemory.Ids, lexer.Ids);
    }
}

TEST_F(LexerFile, TextRunsAcrossBufferEnds)
{
    // Runs scanned many bytes at a time meet the end of the first chunk at every
    // offset, with every kind of stop close by.
    const std::string tail = "ab  cd\tef <B>gh</B> ij&amp;kl\r\nmn <A HREF=\"q\">op <!-- c --> qr";
    std::string words;
    while (words.size() < TCharSource::ChunkSize + 100) {
        words += "word ";
    }
    for (std::size_t offset = TCharSource::ChunkSize - 25; offset <= TCharSource::ChunkSize + 10;
         ++offset) {
        SCOPED_TRACE(offset);
        const std::string page = words.substr(0, offset) + tail + words;
        Write(page);
        THtmlLexer lexer;
        lexer.Source.OpenFile(Path.string());
        lexer.Reset();
        lexer.NextChar();
        EXPECT_EQ(Tokens(lexer), Tokens(page));
        EXPECT_EQ(lexer.LineNumber, 2);
    }
}

// The tokens of a reading, and whether it ended in EParseError.
std::pair<std::vector<TToken>, bool> TokensOrError(THtmlLexer& lexer)
{
    std::vector<TToken> tokens;
    try {
        lexer.NextChar();
        for (lexer.NextToken(); lexer.CurSymbol != hsEof; lexer.NextToken()) {
            tokens.push_back({ lexer.CurSymbol, AnsiText(lexer.TokenText), lexer.HeadingLevel });
        }
        return { tokens, false };
    } catch (const EParseError&) {
        return { tokens, true };
    }
}

TEST_F(LexerFile, RandomPagesSameFromFileAndMemory)
{
    // The memory source hands the lexer long stretches at once, the file
    // source 1000 bytes at a time: the tokens must not depend on that.
    std::mt19937 random(1000);
    static const char Alphabet[] = "<<>>!&#;=\"'   \r\n\tAHREFamp1-%/x\xE9\xFF";
    for (int round = 0; round < 20; ++round) {
        std::string page(5000, ' ');
        for (char& c : page) {
            c = Alphabet[random() % (sizeof Alphabet - 1)];
        }
        SCOPED_TRACE(round);
        Write(page);
        THtmlLexer fromFile;
        fromFile.Source.OpenFile(Path.string());
        fromFile.Reset();
        THtmlLexer fromMemory;
        fromMemory.Source.OpenMemory(page.data(), page.size());
        fromMemory.Reset();
        EXPECT_EQ(TokensOrError(fromFile), TokensOrError(fromMemory));
        EXPECT_EQ(fromFile.LineNumber, fromMemory.LineNumber);
    }
}

TEST_F(LexerFile, MissingFile)
{
    THtmlLexer lexer;
    try {
        lexer.Source.OpenFile(Path.string());
        ADD_FAILURE() << "no EInOutError";
    } catch (const EInOutError& error) {
        EXPECT_NE(error.Message.find(Path.string()), std::string::npos) << error.Message;
    }
    // A failed open leaves the source at its end.
    lexer.Reset();
    lexer.NextChar();
    EXPECT_EQ(Tokens(lexer), std::vector<TToken> {});
}

// A folder, FIFO or device is as good as missing, and is found to be so
// before anything could block on it.
TEST_F(LexerFile, FilesThatAreNotRegularAreMissing)
{
    struct Case {
        const char* What;
        std::function<void(const std::string&)> Make;
    };
    const Case cases[] = {
        { "folder", [](const std::string& name) { std::filesystem::create_directory(name); } },
        { "FIFO", [](const std::string& name) { ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0); } },
        { "character device",
            [](const std::string& name) {
                ASSERT_EQ(::mknod(name.c_str(), S_IFCHR | 0600, makedev(1, 5)), 0) << "needs root";
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        std::error_code ignored;
        std::filesystem::remove_all(Path, ignored);
        c.Make(Path.string());
        const std::string name = Path.string();
        const TChildRun run = RunInChild([&name] {
            THtmlLexer lexer;
            try {
                lexer.Source.OpenFile(name);
                return 1;
            } catch (const EInOutError& error) {
                if (error.Message != "Can't locate file: " + name) {
                    return 2;
                }
            }
            // A failed open leaves the source at its end.
            lexer.Reset();
            lexer.NextChar();
            return Tokens(lexer).empty() ? 0 : 3;
        });
        EXPECT_TRUE(run.Finished) << "blocked";
        EXPECT_EQ(run.Result, 0);
    }
}

TEST_F(LexerFile, AFileThatGrowsWhileReadEndsAtItsSizeWhenOpened)
{
    const std::string page = "<H1>head</H1>" + std::string(2500, 'x');
    Write(page);
    THtmlLexer lexer;
    lexer.Source.OpenFile(Path.string());
    std::ofstream(Path, std::ios::binary | std::ios::app) << "<P>more" << std::string(3000, 'y');
    lexer.Reset();
    lexer.NextChar();
    EXPECT_EQ(Tokens(lexer), Tokens(page));
}

} // namespace
