/*
 * Drives whole pages through open, save, edit and save again, and compares the bytes on disk with
 * those that came in. An untouched page must come back byte for byte, and an edit may change only
 * its own line. Two further tests cover the encoding a new window is saved in and the reopening of
 * a page in another encoding. Characters that the page's encoding lacks are expected as numeric
 * character references.
 */
#include "FrameFixture.h"

#include "app/Mdiedit.h"
#include "app/SourceMemo.h"
#include "reader/PageEncoding.h"
#include "reader/TextDecoder.h"

#include <QLabel>
#include <QMenu>
#include <QTextBlock>

using namespace std::literals;

namespace {

// Puts the byte order mark FF FE first, then each code unit with its low byte first: é, 0x00E9,
// becomes E9 00.
std::string Utf16LE(std::u16string_view text)
{
    std::string bytes = "\xFF\xFE";
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// The text of a saved file in the encoding given, line ends as "\n".
QString DecodedLines(const std::string& bytes, TEncoding encoding, std::size_t bomLength)
{
    const std::u16string text = DecodeText(std::string_view(bytes).substr(bomLength), encoding);
    QString lines = QString::fromStdU16String(text);
    // The pair goes first: were a lone CR replaced before it, each CR LF would turn into two line
    // ends. U+2029 is included because a text document breaks its lines there as well.
    lines.replace("\r\n", "\n");
    lines.replace('\r', '\n');
    lines.replace(QChar::ParagraphSeparator, '\n');
    return lines;
}

// One row of the table. SecondLine must not occur earlier in Bytes, since the check of unchanged
// bytes locates the line by its first match.
struct PageCase {
    const char* Name;
    std::string Bytes;
    // The encoding the editor opens it in, and the status line then.
    TEncoding Encoding;
    const char* Caption;
    // The file's second line, where "é—Ł€" is typed at the start.
    std::string SecondLine;
    // The typed text as the saved file holds it.
    QString Typed;
};

const QString AllTyped = QString::fromUtf8("é—Ł€");
// Windows-1252 has é, — and € but not Ł, which is U+0141, decimal 321, and so becomes a reference.
const QString Ansi = QString::fromUtf8("é—&#321;€");

} // namespace

TEST_F(FrameTest, EveryPageIsSavedAsItCameAndEditsInItsOwnEncoding)
{
    // Strings with NUL bytes carry the s suffix, as a plain literal would end at the first NUL.
    // The literal with the separator is split to keep the b out of the hex escape before it, which
    // would otherwise take it as a digit.
    const PageCase cases[] = {
        { "utf-8", "<P>Caf\xC3\xA9 \xE6\x97\xA5 \xF0\x9F\x98\x80\n<P>two\n", TEncoding::Utf8,
            "utf-8", "<P>two", AllTyped },
        { "utf-8 with BOM", "\xEF\xBB\xBF<P>a\r\n<P>\xC3\xA9t\xC3\xA9\r\n", TEncoding::Utf8,
            "utf-8 with BOM", "<P>\xC3\xA9t\xC3\xA9", AllTyped },
        { "utf-16le with BOM", Utf16LE(u"<P>Café\r\n<P>日本\r\n"), TEncoding::Utf16LE,
            "utf-16le with BOM", "<\0P\0>\0\xE5\x65\x2C\x67"s, AllTyped },
        { "windows-1252", "<P>Caf\xE9 \x93q\x94\n<P>\x80 5\n", TEncoding::Windows1252,
            "windows-1252", "<P>\x80 5", Ansi },
        { "invalid utf-8 in the middle", "<P>Caf\xC3\xA9\n<P>bad \xFF\xC3 here\n<P>end\n",
            TEncoding::Windows1252, "windows-1252", "<P>bad \xFF\xC3 here", Ansi },
        { "invalid utf-8 after a BOM", "\xEF\xBB\xBF<P>\xC3\xA9\n<P>x\xFF\xC3y\n<P>\xED\xA0\x80\n",
            TEncoding::Utf8, "utf-8 with BOM", "<P>x\xFF\xC3y", AllTyped },
        { "a declared encoding that lies", "<META charset=utf-8>\n<P>caf\xE9\n<P>\x96 \xFF",
            TEncoding::Utf8, "utf-8", "<P>caf\xE9", AllTyped },
        { "a declared legacy encoding",
            "<META charset=\"shift_jis\">\n<P>\x93\xFA\x96\x7B\n<P>\x82\xA0\n", TEncoding::ShiftJis,
            "shift_jis", "<P>\x93\xFA\x96\x7B", "&#233;&#8212;&#321;&#8364;" },
        { "CR LF", "<P>one\r\n<P>two\r\n\r\n", TEncoding::Windows1252, "windows-1252", "<P>two",
            Ansi },
        { "CR", "<P>one\r<P>two\r", TEncoding::Windows1252, "windows-1252", "<P>two", Ansi },
        { "NUL bytes", "a\0b\n\0<P>\0\n\0"s, TEncoding::Windows1252, "windows-1252", "\0<P>\0"s,
            Ansi },
        { "no last line end", "<P>\xC3\xA9\n<P>last", TEncoding::Utf8, "utf-8", "<P>last",
            AllTyped },
        { "a paragraph separator in a line",
            "<P>\xC3\xA9\n<P>a\xE2\x80\xA9"
            "b\n",
            TEncoding::Utf8, "utf-8",
            "<P>a\xE2\x80\xA9"
            "b",
            AllTyped },
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteFile("page.htm", c.Bytes);
        TEditForm* editor = OpenEditor("page.htm");
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->Memo1->PageForm().Encoding, c.Encoding);
        EXPECT_EQ(editor->EncodingLabel->text(), c.Caption);
        const std::size_t bomLength = editor->Memo1->PageForm().Bom.size();
        const QString shown = MemoText(*editor);
        EXPECT_EQ(shown, DecodedLines(c.Bytes, c.Encoding, bomLength));

        // Nothing has been edited yet, so the bytes must match exactly, undecodable ones such as
        // FF C3 included.
        ASSERT_EQ(editor->Save1Click(), TSaveOutcome::Saved);
        EXPECT_EQ(ReadFile("page.htm"), c.Bytes);

        // Blocks count from 0, so 1 is the second line, and a cursor made from a block stands at
        // its start.
        QTextCursor cursor(editor->Memo1->document()->findBlockByNumber(1));
        cursor.insertText(AllTyped);
        ASSERT_EQ(editor->Save1Click(), TSaveOutcome::Saved);
        const std::string saved = ReadFile("page.htm");
        QString expected = shown;
        // The same spot in the plain text is just after the first line end; Typed goes in rather
        // than AllTyped because the saved file may hold references.
        expected.insert(shown.indexOf('\n') + 1, c.Typed);
        EXPECT_EQ(DecodedLines(saved, c.Encoding, bomLength), expected);
        // Only the edited line's bytes changed.
        const std::size_t line = c.Bytes.find(c.SecondLine);
        ASSERT_NE(line, std::string::npos);
        const std::string after = c.Bytes.substr(line + c.SecondLine.size());
        EXPECT_EQ(saved.substr(0, line), c.Bytes.substr(0, line));
        EXPECT_TRUE(saved.ends_with(after));
        // The next row writes the same file name, so this window has to be gone by then; its text
        // was just saved, so closing has no changes to ask about.
        editor->parentWidget()->close();
        FlushDeletes();
    }
}

// A new window starts as windows-1252; by the time it has been saved, a declaration typed into its
// text has taken over. Under koi8-r Ж is the byte F6, while € has no byte there and becomes the
// reference with 8364.
TEST_F(FrameTest, ANewWindowSavesWindows1252UnlessItsMetaDeclaresAnother)
{
    struct Case {
        const char* Name;
        QString Text;
        std::string Saved;
        const char* Caption;
    };
    const Case cases[] = {
        { "no META", QString::fromUtf8("<P>é Ł"), "<P>\xE9 &#321;", "windows-1252" },
        { "META charset", QString::fromUtf8("<META charset=\"utf-8\">\n<P>é Ł"),
            "<META charset=\"utf-8\">\n<P>\xC3\xA9 \xC5\x81", "utf-8" },
        { "META content",
            QString::fromUtf8("<meta http-equiv=content-type "
                              "content=\"text/html; charset=koi8-r\"><P>Ж€"),
            "<meta http-equiv=content-type content=\"text/html; charset=koi8-r\"><P>\xF6&#8364;",
            "koi8-r" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TEditForm* editor = Frame->NewChild();
        EXPECT_EQ(editor->EncodingLabel->text(), "windows-1252");
        TypeText(*editor, c.Text);
        const QString name = QString(c.Name) + ".htm";
        // The window has no file name yet, so the save asks the dialog, which gets this answer.
        Dialogs.SaveAnswers = { PathOf(name) };
        ASSERT_EQ(editor->Save1Click(), TSaveOutcome::Saved);
        EXPECT_EQ(ReadFile(name), c.Saved);
        EXPECT_EQ(editor->EncodingLabel->text(), c.Caption);
        editor->parentWidget()->close();
        FlushDeletes();
    }
}

TEST_F(FrameTest, AWrongGuessIsReopenedInTheEncodingChosen)
{
    // Valid UTF-8 that was meant as Windows-1252.
    WriteFile("page.htm", "<P>\xC3\xA9\r\n");
    TEditForm* editor = OpenEditor("page.htm");
    EXPECT_EQ(MemoText(*editor), QString::fromUtf8("<P>é\n"));
    QStringList offered;
    for (QAction* item : editor->ReopenEncoding1->actions()) {
        if (!item->isSeparator()) {
            offered.append(item->text());
        }
    }
    ASSERT_GE(offered.size(), 3);
    EXPECT_EQ(offered.mid(0, 2), QStringList({ "utf-8", "windows-1252" }));
    EXPECT_TRUE(offered.contains("shift_jis"));
    EXPECT_TRUE(offered.contains("utf-16le"));

    // Unsaved changes are asked about first; Cancel keeps them.
    TypeText(*editor, "changed");
    Messages.Answers = { TModalResult::mrCancel };
    editor->ReopenWithEncoding(TEncoding::Windows1252);
    EXPECT_EQ(MemoText(*editor), "changed");
    Messages.Answers = { TModalResult::mrNo };
    editor->ReopenWithEncoding(TEncoding::Windows1252);
    // The file's bytes C3 A9 are read again, now as the two characters Ã and ©, and the typed text
    // is gone.
    EXPECT_EQ(MemoText(*editor), QString::fromUtf8("<P>Ã©\n"));
    EXPECT_EQ(editor->EncodingLabel->text(), "windows-1252");
    EXPECT_FALSE(editor->Memo1->document()->isModified());
    // The CR LF ends the first line, so the second is empty and £ lands there as the single byte
    // A3, with no line end added.
    QTextCursor(editor->Memo1->document()->findBlockByNumber(1)).insertText(QString::fromUtf8("£"));
    ASSERT_EQ(editor->Save1Click(), TSaveOutcome::Saved);
    EXPECT_EQ(ReadFile("page.htm"), "<P>\xC3\xA9\r\n\xA3");
}
