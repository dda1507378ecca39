/*
 * Drives an editor window through its tag buttons, toolbar, menus and printing, then compares the
 * memo's text, the clipboard and the state of the widgets with what is expected. The fixture opens
 * one child editor in the frame, and a test fills the memo before it clicks a button or triggers
 * an action. The clipboard belongs to the whole process, so the tests that read it set or clear it
 * first. Font and print commands get their answers from Dialogs, where the test has to put them
 * before the trigger. The last test needs no window and checks how printed text is split into
 * pages.
 */
#include "FrameFixture.h"

#include "app/Mdiedit.h"
#include "app/SourceMemo.h"
#include "app/TagButtons.h"
#include "app/TextPrinting.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenu>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

namespace {

class EditTest : public FrameTest {
protected:
    // Frame belongs to the base class, so it is built and shown before NewChild runs here.
    EditTest()
        : Editor(Frame->NewChild())
    {
        // Cleared so that no test depends on the text a new child starts with.
        Editor->Memo1->clear();
    }

    // Replaces the whole text and selects from start to end, counted from 0. With "axyzb", 1 and 4
    // select "xyz"; equal numbers leave a bare caret.
    void Select(const QString& text, int start, int end)
    {
        Editor->Memo1->setPlainText(text);
        QTextCursor cursor = Editor->Memo1->textCursor();
        // This call moves the anchor along with the caret, and the next one leaves the anchor
        // behind. The cursor is a copy, so the memo sees nothing until setTextCursor.
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        Editor->Memo1->setTextCursor(cursor);
    }

    // Clicks the button with this object name. A missing button fails the test, but the assertion
    // returns from this function only, so the caller goes on.
    void Press(const char* name)
    {
        auto* button = Editor->findChild<QAbstractButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        // Panel1 starts hidden, and the tag buttons lie on it.
        Editor->Panel1->show();
        QTest::mouseClick(button, Qt::LeftButton);
    }

    static QClipboard* Clipboard() { return QGuiApplication::clipboard(); }

    TEditForm* Editor;
};

// Counts page objects by searching the file's raw text, without a PDF parser. The [^s] keeps the
// /Pages tree node out of the count. A file that cannot be opened gives -1, which fails both a
// check for one page and a check for more than one.
int PdfPageCount(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        return -1;
    }
    // Latin-1 turns each byte into one character, so binary parts of the file cannot spoil the
    // conversion.
    const QString text = QString::fromLatin1(file.readAll());
    return static_cast<int>(text.count(QRegularExpression("/Type\\s*/Page[^s]")));
}

} // namespace

// Each case sets the text, selection and clipboard, then presses its buttons in turn. With nothing
// selected, Bold wraps the clipboard's text: "World" becomes "<b>World</b>", and the second press
// finds the clipboard empty and adds "<b></b>". The clipboard must end empty in every case but the
// TBL one, which leaves "kept" alone.
TEST_F(EditTest, TagButtonsGoThroughTheClipboard)
{
    const QString longText(1000, 'x');
    // QPlainTextEdit's own toPlainText would turn the no-break space 0xA0 into a plain space, so
    // this text shows whether characters survive unchanged. The newline adds a second block.
    const QString special = QString("a") + QChar(0xA0) + QChar(0x81) + "\nb";
    struct Case {
        const char* Name;
        QString Text;
        int Start;
        int End;
        QString Clipboard;
        std::vector<const char*> Buttons;
        QString Result;
        QString ClipboardAfter;
    };
    const Case cases[] = {
        { "wrap the selection", "Hello", 0, 5, "old", { "Bold" }, "<b>Hello</b>", "" },
        { "wrap the clipboard, then nothing", "", 0, 0, "World", { "Bold", "Bold" },
            "<b>World</b><b></b>", "" },
        { "insert replaces the selection", "axyzb", 1, 4, "", { "BR" }, "a<BR>b", "" },
        { "comment", "note", 0, 4, "", { "Button3" }, "<!--note-->", "" },
        { "image replaces the selection", "axb", 1, 2, "", { "Images" },
            "a<IMG SRC=\" \" ALT=\" \">b", "" },
        { "header in a line", "one two", 4, 7, "", { "Header" }, "one <H2>two</H2>", "" },
        { "link at the caret", "ab", 1, 1, "keep", { "HREF" }, "a<A HREF=\" \"> </a>b", "" },
        { "a long selection loses nothing", longText, 0, 1000, "", { "Preformated" },
            "<PRE>" + longText + "</PRE>", "" },
        { "every character and line kept", special, 0, static_cast<int>(special.size()), "",
            { "P" }, "<P>" + special + "</P>", "" },
        { "TBL does nothing", "t", 0, 1, "kept", { "Tables" }, "t", "kept" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Select(c.Text, c.Start, c.End);
        // Cleared after Select, so that only the buttons can set the flag read below.
        Editor->Memo1->document()->setModified(false);
        Clipboard()->setText(c.Clipboard);
        for (const char* button : c.Buttons) {
            Press(button);
        }
        EXPECT_EQ(MemoText(*Editor), c.Result);
        EXPECT_EQ(Clipboard()->text(), c.ClipboardAfter);
        // A command that leaves the text alone must not mark the document as modified; here that
        // is the TBL case.
        EXPECT_EQ(Editor->Memo1->document()->isModified(), c.Result != c.Text);
    }
}

// Compares the built panel with the TagButtons table, which gives the name, place and caption
// expected of each button.
TEST_F(EditTest, TheToolPanelHoldsTheTagButtonsWhereTheyBelong)
{
    EXPECT_EQ(Editor->Panel1->geometry(), QRect(360, 0, 97, 217));
    for (const TTagButton& tag : TagButtons()) {
        auto* button = Editor->findChild<QAbstractButton*>(tag.Name);
        ASSERT_NE(button, nullptr) << tag.Name;
        EXPECT_EQ(button->geometry(), QRect(tag.X, tag.Y, 33, 25)) << tag.Name;
        EXPECT_EQ(button->text(), tag.Caption);
    }
    auto* bold = Editor->findChild<QAbstractButton*>("Bold");
    auto* underline = Editor->findChild<QAbstractButton*>("Underlime");
    EXPECT_TRUE(bold->font().bold());
    EXPECT_EQ(bold->font().pixelSize(), 16);
    EXPECT_TRUE(underline->font().underline());
    EXPECT_EQ(underline->font().pixelSize(), 13);
    // The loop above would pass over a shorter table without complaint, so the number of entries
    // is checked too.
    EXPECT_EQ(TagButtons().size(), 24u);
}

// The panels lie over the memo and take no room from it, so its geometry is noted before any panel
// is shown and compared after both have been in use.
TEST_F(EditTest, PanelsToggleOverTheMemoWithoutResizingIt)
{
    const QRect memo = Editor->Memo1->geometry();
    EXPECT_FALSE(Editor->Panel1->isVisible());
    EXPECT_FALSE(Editor->Panel2->isVisible());
    Editor->Tools1->trigger();
    EXPECT_TRUE(Editor->Panel1->isVisible());
    // Button10 lies on the panel, so it hides it.
    QTest::mouseClick(Editor->findChild<QAbstractButton*>("Button10"), Qt::LeftButton);
    EXPECT_FALSE(Editor->Panel1->isVisible());

    Editor->ToolBar1->trigger();
    ASSERT_TRUE(Editor->Panel2->isVisible());
    // Button10 has hidden Panel1 by now, so its being visible afterwards is the work of
    // SpeedButton23.
    QTest::mouseClick(Editor->findChild<QAbstractButton*>("SpeedButton23"), Qt::LeftButton);
    EXPECT_TRUE(Editor->Panel1->isVisible());
    Editor->ToolBar1->trigger();
    EXPECT_FALSE(Editor->Panel2->isVisible());
    EXPECT_EQ(Editor->Memo1->geometry(), memo);
}

// Checks the toolbar buttons by their effects: a second editor, a cut, the cut text brought back,
// and a deletion.
TEST_F(EditTest, ToolbarButtonsRunTheirCommands)
{
    Editor->ToolBarClick();
    QTest::mouseClick(Editor->findChild<QAbstractButton*>("SpeedButton19"), Qt::LeftButton);
    EXPECT_EQ(Frame->Editors().size(), 2u);

    Select("abc", 0, 2);
    // Cleared so that the "ab" read below can only come from the cut.
    Clipboard()->clear();
    QTest::mouseClick(Editor->findChild<QAbstractButton*>("SpeedButton25"), Qt::LeftButton);
    EXPECT_EQ(MemoText(*Editor), "c");
    EXPECT_EQ(Clipboard()->text(), "ab");
    QTest::mouseClick(Editor->findChild<QAbstractButton*>("SpeedButton27"), Qt::LeftButton);
    EXPECT_EQ(MemoText(*Editor), "abc");
    Select("abc", 1, 2);
    QTest::mouseClick(Editor->findChild<QAbstractButton*>("SpeedButton28"), Qt::LeftButton);
    EXPECT_EQ(MemoText(*Editor), "ac");
}

// The four cases pair both states of the selection with both states of the clipboard, so an item
// tied to the wrong one of the two fails in at least one case.
TEST_F(EditTest, EditItemsFollowTheSelectionAndTheClipboard)
{
    struct Case {
        const char* Name;
        int SelectionEnd;
        bool ClipboardText;
    };
    const Case cases[] = {
        { "nothing", 0, false },
        { "selection only", 2, false },
        { "clipboard only", 0, true },
        { "both", 2, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Select("abc", 0, c.SelectionEnd);
        if (c.ClipboardText) {
            Clipboard()->setText("t");
        } else {
            Clipboard()->clear();
        }
        // Emitting the signals runs the handlers that update the items, without opening either
        // menu.
        emit Editor->Edit1->aboutToShow();
        emit Editor->MemoPopUp->aboutToShow();
        const bool selected = c.SelectionEnd > 0;
        for (QAction* item :
            { Editor->Cut1, Editor->Cut2, Editor->Copy1, Editor->Copy2, Editor->Delete1 }) {
            EXPECT_EQ(item->isEnabled(), selected) << item->text().toStdString();
        }
        EXPECT_EQ(Editor->Paste1->isEnabled(), c.ClipboardText);
        EXPECT_EQ(Editor->Paste2->isEnabled(), c.ClipboardText);
    }
}

// One word of 2000 characters is wider than the memo, so the horizontal bar is needed until
// wrapping is on. The vertical bar is expected throughout, although the text is a single line.
TEST_F(EditTest, WordWrapLeavesOnlyTheVerticalScrollBar)
{
    Editor->Memo1->setPlainText(QString(2000, 'w'));
    EXPECT_FALSE(Editor->WordWrap1->isChecked());
    EXPECT_TRUE(Editor->Memo1->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(Editor->Memo1->verticalScrollBar()->isVisible());

    Editor->WordWrap1->trigger();
    EXPECT_TRUE(Editor->WordWrap1->isChecked());
    EXPECT_EQ(Editor->Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_FALSE(Editor->Memo1->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(Editor->Memo1->verticalScrollBar()->isVisible());
    // Wrapped on screen only: the text keeps its one line.
    EXPECT_EQ(Editor->Memo1->document()->blockCount(), 1);

    Editor->WordWrap1->trigger();
    EXPECT_FALSE(Editor->WordWrap1->isChecked());
    EXPECT_TRUE(Editor->Memo1->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(Editor->Memo1->verticalScrollBar()->isVisible());
}

// Left1 is checked at the start and comes last in the cases, so returning to it is tested as a
// change as well.
TEST_F(EditTest, AlignmentHasOneCheckMark)
{
    EXPECT_TRUE(Editor->Left1->isChecked());
    struct Case {
        QAction* Item;
        Qt::Alignment Alignment;
    };
    const Case cases[] = {
        { Editor->Right1, Qt::AlignRight },
        { Editor->Center1, Qt::AlignHCenter },
        { Editor->Left1, Qt::AlignLeft },
    };
    for (const Case& c : cases) {
        c.Item->trigger();
        for (QAction* item : { Editor->Left1, Editor->Right1, Editor->Center1 }) {
            EXPECT_EQ(item->isChecked(), item == c.Item);
        }
        // The alignment is read from the document's default option, which applies to the whole
        // text and not to one paragraph.
        EXPECT_EQ(Editor->Memo1->document()->defaultTextOption().alignment(), c.Alignment);
    }
}

TEST_F(EditTest, TheMemoHasTheFixedsysFaceAndTheFontDialogsChoice)
{
    const QFont font = Editor->Memo1->font();
    EXPECT_EQ(font.pixelSize(), 12);
    // QFontInfo describes the font really in use after matching, while QFont holds only what was
    // asked for.
    EXPECT_TRUE(QFontInfo(font).fixedPitch());

    // No answer is queued, so the dialog counts as cancelled and the family must stay.
    Editor->Font1->trigger();
    EXPECT_EQ(Editor->Memo1->font().family(), font.family());
    QFont chosen("Liberation Serif");
    chosen.setPixelSize(20);
    Dialogs.FontAnswers = { chosen };
    Editor->Font1->trigger();
    EXPECT_EQ(Editor->Memo1->font().family(), "Liberation Serif");
    EXPECT_EQ(Editor->Memo1->font().pixelSize(), 20);
}

// The font offered to the dialog must name the installed face that the memo really shows. A
// requested name that is not installed would leave the dialog to pick a face or style of its own.
TEST_F(EditTest, TheFontDialogStartsFromTheMemosOwnFont)
{
    const QFontInfo shown(Editor->Memo1->font());
    Editor->Font1->trigger();
    ASSERT_EQ(Dialogs.FontsOffered.size(), 1u);
    const QFont offered = Dialogs.FontsOffered[0];
    EXPECT_EQ(offered.family(), shown.family());
    EXPECT_TRUE(QFontDatabase::families().contains(offered.family()));
    EXPECT_EQ(offered.italic(), shown.italic());
    EXPECT_EQ(offered.weight(), shown.weight());
    EXPECT_DOUBLE_EQ(offered.pointSizeF(), shown.pointSizeF());

    // The Qt dialog offers it as it is, not some other style of the face.
    QFontDialog dialog;
    // This dialog is never opened; setting and reading its current font is enough to see what Qt
    // makes of the offer.
    dialog.setCurrentFont(offered);
    EXPECT_EQ(dialog.currentFont().family(), shown.family());
    EXPECT_FALSE(dialog.currentFont().italic());
    EXPECT_EQ(dialog.currentFont().weight(), shown.weight());
    EXPECT_DOUBLE_EQ(dialog.currentFont().pointSizeF(), shown.pointSizeF());

    // OK without changes leaves the memo as it looked.
    Dialogs.FontAnswers = { dialog.currentFont() };
    Editor->Font1->trigger();
    const QFontInfo after(Editor->Memo1->font());
    EXPECT_EQ(after.family(), shown.family());
    EXPECT_FALSE(after.italic());
    EXPECT_EQ(after.pixelSize(), shown.pixelSize());
}

TEST_F(EditTest, PrintWritesEveryLineOnPages)
{
    Dialogs.PrintFile = PathOf("print.pdf");
    // The fixture has cleared the memo, so this shows that an empty text still prints one page.
    Editor->Print1->trigger();
    EXPECT_TRUE(Exists("print.pdf"));
    EXPECT_EQ(PdfPageCount(PathOf("print.pdf")), 1);

    QStringList lines;
    // How many pages 300 lines take depends on the font and the paper, so the test asks only for
    // more than one.
    for (int i = 0; i < 300; ++i) {
        lines.append(QString("line %1").arg(i));
    }
    Editor->Memo1->setPlainText(lines.join('\n'));
    Dialogs.PrintFile = PathOf("long.pdf");
    Editor->Print1->trigger();
    EXPECT_GT(PdfPageCount(PathOf("long.pdf")), 1);
    EXPECT_TRUE(Messages.Shown.empty());

    // An empty PrintFile acts as Cancel, so no third file may appear. Entries sorts by name, which
    // puts long.pdf first.
    Dialogs.PrintFile.clear();
    Editor->Print1->trigger();
    EXPECT_EQ(Entries(), QStringList({ "long.pdf", "print.pdf" }));
    Editor->PrintSetup1->trigger();
    EXPECT_EQ(Dialogs.PrintSetups, 1);
}

// PrintedPages gets its measure as a function, so paging is tested without a printer or a font.
// With these sizes a line holds 50 / 10 = 5 characters, and twelve letters break into 5, 5 and 2.
TEST(TextPrintingTest, PagesHoldWholeLinesAndBreakWideOnes)
{
    // Every character is 10 wide; pages are 50 wide and 3 lines high.
    const TTextWidth width = [](const QString& text) { return static_cast<int>(text.size()) * 10; };
    struct Case {
        const char* Name;
        QStringList Lines;
        std::vector<QStringList> Pages;
    };
    // In the tabs case the tab runs to column 8: "a", seven spaces and "b" make nine characters,
    // broken after five into "a" with four spaces and three spaces with "b". No lines at all give
    // no pages.
    const Case cases[] = {
        { "fits", { "ab", "", "cd" }, { { "ab", "", "cd" } } },
        { "next page", { "1", "2", "3", "4" }, { { "1", "2", "3" }, { "4" } } },
        { "wide line", { "abcdefghijkl" }, { { "abcde", "fghij", "kl" } } },
        { "tabs", { "a\tb" }, { { "a    ", "   b" } } },
        { "nothing", {}, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(PrintedPages(c.Lines, width, 50, 3), c.Pages);
    }
}
