#include "FrameFixture.h"

#include "app/HtmlHighlighter.h"
#include "app/Mdiedit.h"
#include "app/SourceMemo.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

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
};

// The colours of the document's characters as letters, lines joined by "\n".
QString ColourMask(const QTextDocument& document)
{
    std::map<QRgb, char> letters;
    for (const auto& [kind, letter] : KindLetters) {
        letters[MarkupColour(kind).rgb()] = letter;
    }
    QStringList lines;
    for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next()) {
        QString line(block.text().size(), '.');
        for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
            const auto found = letters.find(range.format.foreground().color().rgb());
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
        THtmlHighlighter::highlightBlock(text);
    }
};

} // namespace

TEST(MarkupColourTest, EveryKindHasAColourOfItsOwnApartFromPlainText)
{
    std::map<QRgb, int> uses;
    for (const auto& [kind, letter] : KindLetters) {
        ++uses[MarkupColour(kind).rgb()];
    }
    EXPECT_EQ(uses.size(), std::size(KindLetters));
    EXPECT_EQ(uses.count(QColor(Qt::black).rgb()), 0u);
    EXPECT_FALSE(MarkupColour(TMarkupKind::Text).isValid());
}

TEST_F(HighlightTest, ColoursTheTextAsTheViewerReadsIt)
{
    struct Case {
        const char* What;
        QString Text;
        QString Mask;
    };
    const Case cases[] = {
        { "a line mixing every kind",
            R"(<A HREF="x.htm" NAME=top WIDTH=50%>caf&eacute; &times;</A><!-- c -->)",
            "ttt"
            "aaaaa"
            "vvvvvvv"
            "t"
            "aaaaa"
            "vvv"
            "t"
            "aaaaaa"
            "vvv"
            "t"
            "..."
            "rrrrrrrr"
            "."
            "lllllll"
            "tttt"
            "cccccccccc" },
        { "a comment ends at its first \">\"", "<!-- a > b -->x<!DOCTYPE HTML>",
            "cccccccc"
            "......."
            "ccccccccccccccc" },
        { "references decoded", "&amp;&eacute;&#9;&#233;&#;",
            "rrrrr"
            "rrrrrrrr"
            "rrrr"
            "rrrrrr"
            "rrr" },
        { "references kept as written", "&AMP; &amp &#0233; &#233 &abcdefgh; & x",
            "lllll"
            "."
            "llll"
            "."
            "llllll"
            ".."
            "lllll"
            "."
            "llllllll"
            ".."
            "."
            "l"
            ".." },
        { "a heading with a level reads no attributes", "<H3 ALIGN=CENTER><H ALIGN=CENTER>",
            "ttttttttttttttttt"
            "ttt"
            "aaaaaa"
            "vvvvvv"
            "t" },
        { "what does not begin with a letter ends the attributes", "<A HREF=x 1 NAME=y>",
            "ttt"
            "aaaaa"
            "v"
            "tttttttttt" },
        { "a comment inside a quoted value", R"(<A HREF="a<!x>b">)",
            "ttt"
            "aaaaa"
            "vv"
            "cccc"
            "vv"
            "t" },
        { "a comment over two lines", "a <!-- one\ntwo > three",
            "..cccccccc\n"
            "ccccc......" },
        { "a tag and a quoted value over three lines", "<IMG SRC=\"a\nb.gif\"\nALT=x>y",
            "ttttt"
            "aaaa"
            "vv\n"
            "vvvvvv\n"
            "aaaa"
            "v"
            "t"
            "." },
        { "a percent sign after the line end", "<TD WIDTH=50\n%>",
            "tttt"
            "aaaaaa"
            "vv\n"
            "vt" },
        { "a \"<\" at the line end: the next line begins with attributes", "a <\nB>c",
            "..t\n"
            "at." },
    };
    for (const Case& test : cases) {
        Editor->Memo1->setPlainText(test.Text);
        EXPECT_EQ(ColourMask(*Editor->Memo1->document()), test.Mask) << test.What;
    }
}

TEST_F(HighlightTest, AnOpenedPageIsColouredAndSavedWithItsLineEnds)
{
    const std::string page = "<P>one\r\n<!-- two\r\nthree -->\r\n";
    WriteFile("page.htm", page);
    TEditForm* editor = OpenEditor("page.htm");
    EXPECT_EQ(ColourMask(*editor->Memo1->document()), "ttt...\ncccccccc\nccccccccc\n");
    ASSERT_EQ(editor->Save1Click(), TSaveOutcome::Saved);
    EXPECT_EQ(ReadFile("page.htm"), page);
}

TEST(HighlightCostTest, AKeystrokeColoursOnlyTheLinesWhosePlaceItChanges)
{
    QStringList lines;
    for (int i = 0; i < 2000; ++i) {
        lines.append(i == 1005 ? QString("x > y") : QString("line %1").arg(i));
    }
    QPlainTextEdit memo;
    QTextDocument& document = *memo.document();
    TCountingHighlighter highlighter(&document);
    document.setPlainText(lines.join('\n'));

    QTextCursor cursor(document.findBlockByNumber(1000));
    highlighter.Count = 0;
    cursor.insertText("x");
    EXPECT_EQ(highlighter.Count, 1);

    // A comment opened on line 1000 reaches the ">" of line 1005; from there
    // on every line ends as before.
    highlighter.Count = 0;
    cursor.insertText("<!");
    EXPECT_EQ(highlighter.Count, 6);
    const QString comment = ColourMask(document).split('\n')[1003];
    EXPECT_EQ(comment, QString(comment.size(), 'c'));
    EXPECT_EQ(ColourMask(document).split('\n')[1005], "ccc..");

    highlighter.Count = 0;
    document.undo();
    EXPECT_EQ(highlighter.Count, 6);
    EXPECT_EQ(ColourMask(document).split('\n')[1003], QString(9, '.'));
}
