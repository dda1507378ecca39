/*
 * Checks that the editor colours HTML source by the kind of each character, as the page reader
 * splits it. ColourMask turns the formats laid over a document into letters, so expected colours
 * can be written as strings beside the text. The tests go from the palette, through small texts
 * and a save, to how many lines an edit recolours, and end with whole pages compared against the
 * tokens of THtmlLexer. The mask decodes colours back to kinds, so it depends on the kinds having
 * distinct colours.
 */
#include "FrameFixture.h"
#include "support/FixturePages.h"

#include "app/HtmlHighlighter.h"
#include "app/Mdiedit.h"
#include "app/SourceMemo.h"
#include "reader/Lexer.h"
#include "reader/ParseError.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <QCoreApplication>

#include <filesystem>
#include <map>

namespace {

// One letter a kind: t tag, a attribute name, v value, r reference, l
// reference kept literal, c comment, "." plain text.
constexpr std::pair<TMarkupKind, char> KindLetters[] = {
    { TMarkupKind::Tag, 't' },
    { TMarkupKind::AttributeName, 'a' },
    { TMarkupKind::Value, 'v' },
    { TMarkupKind::Reference, 'r' },
    { TMarkupKind::LiteralReference, 'l' },
    { TMarkupKind::Comment, 'c' },
    { TMarkupKind::RawText, 's' },
};

// The colours of the document's characters as letters, lines joined by "\n".
QString ColourMask(const QTextDocument& document)
{
    // Maps each colour back to its letter. Two kinds with one colour would leave only the later
    // letter here, so the palette test below supports this decoding too.
    std::map<QRgb, char> letters;
    for (const auto& [kind, letter] : KindLetters) {
        letters[MarkupColour(kind).rgb()] = letter;
    }
    QStringList lines;
    for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next()) {
        QString line(block.text().size(), '.');
        // A syntax highlighter puts its colours in the layout's format ranges, not in the text's
        // own character formats, so they are read from there. Characters outside these ranges keep
        // the ".".
        for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
            const auto found = letters.find(range.format.foreground().color().rgb());
            // A colour that belongs to no kind shows as "?", which no expected mask contains.
            const QChar letter = found == letters.end() ? QChar('?') : QChar(found->second);
            for (int i = range.start; i < range.start + range.length; ++i) {
                line[i] = letter;
            }
        }
        lines.append(line);
    }
    return lines.join('\n');
}

class HighlightTest : public FrameTest {
protected:
    // The base fixture has already built Frame, so the initializer can open an editor in it.
    HighlightTest()
        : Editor(Frame->NewChild())
    {
    }

    TEditForm* Editor;
};

// Counts the lines it colours.
class TCountingHighlighter : public THtmlHighlighter {
public:
    using THtmlHighlighter::THtmlHighlighter;

    int Count = 0;

protected:
    void highlightBlock(const QString& text) override
    {
        ++Count;
        // Without this call the lines would be counted but not coloured.
        THtmlHighlighter::highlightBlock(text);
    }
};

} // namespace

TEST(MarkupColourTest, EveryKindHasAColourOfItsOwnApartFromPlainText)
{
    // Each set of colours stands apart from its background and text colour.
    for (const bool dark : { false, true }) {
        SCOPED_TRACE(dark);
        const QColor background = dark ? QColor(0x20, 0x20, 0x20) : QColor(Qt::white);
        const QColor text = dark ? QColor(0xE0, 0xE0, 0xE0) : QColor(Qt::black);
        std::map<QRgb, int> uses;
        for (const auto& [kind, letter] : KindLetters) {
            const QColor colour = MarkupColour(kind, dark);
            // Counts by colour value: seven kinds give seven entries only if no two share one.
            ++uses[colour.rgb()];
            // Readable: far in lightness from the background.
            EXPECT_GE(std::abs(colour.lightness() - background.lightness()), 90) << letter;
        }
        EXPECT_EQ(uses.size(), std::size(KindLetters));
        EXPECT_EQ(uses.count(text.rgb()), 0u);
        // Plain text has no colour of its own; an invalid one leaves it in the default text
        // colour.
        EXPECT_FALSE(MarkupColour(TMarkupKind::Text, dark).isValid());
    }
}

TEST_F(HighlightTest, ColoursTheTextAsTheViewerReadsIt)
{
    struct Case {
        const char* What;
        QString Text;
        QString Mask;
    };
    // Each mask has one letter per character and is split into runs only for reading. In the first
    // case the tag's opening takes three letters with its blank, HREF four, the "=" one, and the
    // quoted x.htm seven, since the quotes count as value. Texts of several lines have their "\n"
    // in the mask as well. In the script case the closing B tag inside the string is still hidden
    // text: only the end tag of the script itself stops the run.
    const Case cases[] = {
        { "a line mixing every kind",
            R"(<A HREF="x.htm" NAME=top WIDTH=50%>caf&eacute; &times;</A><!-- c -->)",
            "ttt"
            "aaaa"
            "t"
            "vvvvvvv"
            "t"
            "aaaa"
            "t"
            "vvv"
            "t"
            "aaaaa"
            "t"
            "vvv"
            "t"
            "..."
            "rrrrrrrr"
            "."
            "rrrrrrr"
            "tttt"
            "cccccccccc" },
        { "a comment runs to \"-->\", a declaration to its \">\"", "<!-- a > b -->x<!DOCTYPE HTML>",
            "cccccccccccccc"
            "."
            "ccccccccccccccc" },
        { "references decoded", "&amp;&eacute;&#9;&#233;&#;&copy;&AMP;&#x41;",
            "rrrrr"
            "rrrrrrrr"
            "rrrr"
            "rrrrrr"
            "rrr"
            "rrrrrr"
            "rrrrr"
            "rrrrrr" },
        { "references kept as written", "&amp &#0233 &abcdefgh; & x",
            "llll"
            "."
            "llllll"
            "."
            "llllllllll"
            "."
            "l"
            ".." },
        { "a heading's attributes", "<H3 ALIGN=CENTER>",
            "tttt"
            "aaaaa"
            "t"
            "vvvvvv"
            "t" },
        { "what does not begin with a letter ends the attributes", "<A HREF=x 1 NAME=y>",
            "ttt"
            "aaaa"
            "t"
            "v"
            "tttttttttt" },
        { "a value ends where the reader ends the tag", R"(<IMG ALT="a > b">)",
            "ttttt"
            "aaa"
            "t"
            "vvv"
            "t"
            "...." },
        { "a comment inside a quoted value", R"(<A HREF="a<!x>b">)",
            "ttt"
            "aaaa"
            "t"
            "vv"
            "cccc"
            "vv"
            "t" },
        { "a comment over two lines", "a <!-- one\ntwo > -->three",
            "..cccccccc\n"
            "ccccccccc....." },
        { "a comment open at the end runs to it", "a <!-- one\ntwo > three",
            "..cccccccc\n"
            "ccccccccccc" },
        { "a tag and a quoted value over three lines", "<IMG SRC=\"a\nb.gif\"\nALT=x>y",
            "ttttt"
            "aaa"
            "t"
            "vv\n"
            "vvvvvv\n"
            "aaa"
            "t"
            "v"
            "t"
            "." },
        { "a percent sign after the line end", "<TD WIDTH=50\n%>",
            "tttt"
            "aaaaa"
            "t"
            "vv\n"
            "vt" },
        { "a \"<\" at the line end: the next line begins with attributes", "a <\nB>c",
            "..t\n"
            "at." },
        { "a script is hidden text up to its end tag", R"(<SCRIPT>if (a<b) x="</b>";</SCRIPT>z)",
            "tttttttt"
            "ssssssssssssssssss"
            "ttttttttt"
            "." },
        { "a style with attributes", R"(<STYLE TYPE="text/css">p{}</STYLE >)",
            "ttttttt"
            "aaaa"
            "t"
            "vvvvvvvvvv"
            "t"
            "sss"
            "ttttttttt" },
    };
    for (const Case& test : cases) {
        // The mask is read right after this, with no events processed in between, so the colouring
        // may not wait for the event loop.
        Editor->Memo1->setPlainText(test.Text);
        EXPECT_EQ(ColourMask(*Editor->Memo1->document()), test.Mask) << test.What;
    }
}

TEST_F(HighlightTest, AnOpenedPageIsColouredAndSavedWithItsLineEnds)
{
    const std::string page = "<P>one\r\n<!-- two\r\nthree -->\r\n";
    WriteFile("page.htm", page);
    TEditForm* editor = OpenEditor("page.htm");
    // The file ends in a line end, so the mask ends in "\n" with an empty last line behind it.
    EXPECT_EQ(ColourMask(*editor->Memo1->document()), "ttt...\ncccccccc\nccccccccc\n");
    ASSERT_EQ(editor->Save1Click(), TSaveOutcome::Saved);
    // Neither colouring nor loading may alter the saved bytes: "\r\n" comes back although the
    // memo's text was compared with "\n".
    EXPECT_EQ(ReadFile("page.htm"), page);
}

TEST(HighlightCostTest, AKeystrokeColoursOnlyTheLinesWhosePlaceItChanges)
{
    QStringList lines;
    for (int i = 0; i < 2000; ++i) {
        // Holds the only ">" in the text, five lines below the edited one, so a comment opened
        // there has a known end.
        lines.append(i == 1005 ? QString("x > y") : QString("line %1").arg(i));
    }
    QPlainTextEdit memo;
    QTextDocument& document = *memo.document();
    TCountingHighlighter highlighter(&document);
    document.setPlainText(lines.join('\n'));

    QTextCursor cursor(document.findBlockByNumber(1000));
    // Filling the document coloured lines as well, so the count starts again here.
    highlighter.Count = 0;
    cursor.insertText("x");
    // The line changes but ends in the same state as before, so no later line has to follow.
    EXPECT_EQ(highlighter.Count, 1);

    // A comment opened on line 1000 reaches the ">" of line 1005; from there
    // on every line ends as before.
    highlighter.Count = 0;
    cursor.insertText("<!");
    EXPECT_EQ(highlighter.Count, 6);
    const QString comment = ColourMask(document).split('\n')[1003];
    EXPECT_EQ(comment, QString(comment.size(), 'c'));
    // In "x > y" the comment covers the first three characters, the ">" included, and the last two
    // are plain.
    EXPECT_EQ(ColourMask(document).split('\n')[1005], "ccc..");

    highlighter.Count = 0;
    document.undo();
    // Taking the comment away changes the same six lines back.
    EXPECT_EQ(highlighter.Count, 6);
    EXPECT_EQ(ColourMask(document).split('\n')[1003], QString(9, '.'));
}

namespace {

// The symbols of a file's tokens as the viewer reads it, from the file.
std::vector<THtmlSymbol> FileSymbols(const std::string& fileName)
{
    THtmlLexer lexer;
    lexer.Source.OpenFile(fileName);
    lexer.Reset();
    std::vector<THtmlSymbol> symbols;
    try {
        // The first character is fetched before the first token is asked for.
        lexer.NextChar();
        for (lexer.NextToken(); lexer.CurSymbol != hsEof; lexer.NextToken()) {
            symbols.push_back(lexer.CurSymbol);
        }
    } catch (const EParseError&) {
        // A page that raises a parse error gives an empty list instead of a partial one, and the
        // caller then leaves out the token comparison.
        symbols.clear();
    }
    return symbols;
}

} // namespace

// Opened in the editor, every page of the fixtures and the sample site is
// coloured by kind exactly where the viewer's reading of the file puts its
// tokens, and stays so after an edit in its middle.
TEST_F(HighlightTest, EveryPageIsColouredWhereTheViewerReadsItsTokens)
{
    const std::vector<std::filesystem::path> pages = FixturePages();
    // Keeps the test from passing on a short or empty list of pages.
    ASSERT_GE(pages.size(), 10u);
    for (const auto& page : pages) {
        SCOPED_TRACE(page.string());
        Editor->Open(QString::fromStdString(page.string()));
        const auto* highlighter = Editor->Highlighter;
        // Held by reference, since expectColours reads the map again after each edit and needs the
        // kinds of the changed text.
        const TMarkupMap& map = highlighter->Map();
        const QTextDocument& document = *Editor->Memo1->document();
        // With equal texts an index into the map is also a position in the document, which the
        // checks below depend on.
        ASSERT_EQ(QString::fromStdU16String(map.Text()), MemoText(*Editor));

        const std::vector<THtmlSymbol> symbols = FileSymbols(page.string());
        if (!symbols.empty()) {
            ASSERT_EQ(map.TokenStarts().size(), symbols.size());
            for (std::size_t i = 0; i < symbols.size(); ++i) {
                const std::size_t at = map.TokenStarts()[i];
                // hsText and hsOtherChar are the tokens that are not tags. For the others the map
                // must have a tag piece beginning exactly at the token's start.
                const bool tag = symbols[i] != hsText && symbols[i] != hsOtherChar;
                EXPECT_EQ(map.KindAt(at) == TMarkupKind::Tag && map.StartsAt(at), tag) << i;
            }
        }
        // The memo shows each character in its kind's colour.
        const auto expectColours = [&] {
            for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next()) {
                // The block's length counts its line separator, so a line "ab" has length 3 and
                // gets two entries. An entry starts as an invalid colour and stays so where no
                // range covers it.
                std::vector<QColor> shown(static_cast<std::size_t>(block.length() - 1));
                for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
                    for (int i = range.start; i < range.start + range.length; ++i) {
                        shown[static_cast<std::size_t>(i)] = range.format.foreground().color();
                    }
                }
                for (std::size_t i = 0; i < shown.size(); ++i) {
                    const TMarkupKind kind
                        = map.KindAt(static_cast<std::size_t>(block.position()) + i);
                    // Plain text may have no colour or black; another kind needs exactly its own.
                    if (kind == TMarkupKind::Text ? shown[i].isValid() && shown[i] != Qt::black
                                                  : shown[i] != MarkupColour(kind)) {
                        // Leaves this check at the first wrong character to keep the report short.
                        // ADD_FAILURE is not fatal, so the later checks and pages still run.
                        ADD_FAILURE() << "line " << block.blockNumber() << " column " << i;
                        return;
                    }
                }
            }
        };
        expectColours();
        // A comment opened in the middle and closed again.
        QTextCursor cursor(document.findBlockByNumber(document.blockCount() / 2));
        // Goes in at the start of the middle line. The cursor then stands behind the inserted
        // text, so the closing mark inserted later follows directly and makes an empty comment.
        cursor.insertText("<!--");
        // Lets any recolouring left to the event loop run before the colours are read.
        QCoreApplication::processEvents();
        expectColours();
        cursor.insertText("-->");
        QCoreApplication::processEvents();
        expectColours();
    }
}
