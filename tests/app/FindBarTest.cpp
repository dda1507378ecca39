/*
 * Tests the editor's find and replace bar mostly through the keyboard and the mouse, as a user
 * would work it. The fixture makes the frame the active window, fills the memo with three lines
 * and gives it the focus, because Press sends its key to whichever widget has the focus. Ctrl+F or
 * Ctrl+H then moves the focus into the bar, and Escape brings it back to the memo. Results are
 * read from the memo's selection and text and from the bar's status label.
 */
#include "FrameFixture.h"

#include "app/FindBar.h"
#include "app/Mdiedit.h"
#include "app/SourceMemo.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <vector>

namespace {

// One key press as data, so that a test case can list a sequence of them. The modifiers default to
// none.
struct TKey {
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers = Qt::NoModifier;
};

const TKey Enter { Qt::Key_Return };
const TKey F3 { Qt::Key_F3 };
const TKey ShiftF3 { Qt::Key_F3, Qt::ShiftModifier };
const TKey Escape { Qt::Key_Escape };
const TKey CtrlF { Qt::Key_F, Qt::ControlModifier };
const TKey CtrlH { Qt::Key_H, Qt::ControlModifier };
const TKey CtrlZ { Qt::Key_Z, Qt::ControlModifier };
const TKey CtrlY { Qt::Key_Y, Qt::ControlModifier };

class FindBarTest : public FrameTest {
protected:
    // Bar is null when the editor has no child named FindBar of that type, which the opening test
    // checks.
    FindBarTest()
        : Editor(Frame->NewChild())
        , Bar(dynamic_cast<TFindBar*>(Editor->findChild<QWidget*>("FindBar")))
    {
        // Qt reports a focus widget only while one of its windows is active, and Press needs one.
        QApplication::setActiveWindow(Frame.get());
        Editor->Memo1->setPlainText("Alpha beta\nalpha Beta\nALPHA");
        Editor->Memo1->setFocus();
    }

    // The key goes where the user's keys go: to the focused widget.
    static void Press(TKey key)
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key.Key, key.Modifiers);
    }

    // Opens the bar and types the text to find. The bar keeps its text between cases, so this
    // relies on Ctrl+F leaving the old text ready to be typed over.
    void Look(const QString& text, bool matchCase)
    {
        Press(CtrlF);
        QTest::keyClicks(Bar->FindText, text);
        Bar->MatchCase->setChecked(matchCase);
    }

    // Where the selection starts; -1 when nothing is selected.
    int Selected() const
    {
        const QTextCursor cursor = Editor->Memo1->textCursor();
        return cursor.hasSelection() ? cursor.selectionStart() : -1;
    }

    TEditForm* Editor;
    TFindBar* Bar;
};

} // namespace

// Collects where the selection starts after each key. Going back from position 0 wraps at once to
// 22, and a fourth Shift+F3 wraps to 22 again. With case matched only the "alpha" at 11 fits, so
// the second F3 goes round the text and lands on the same match.
TEST_F(FindBarTest, FindsTheNextAndThePreviousMatchAroundTheText)
{
    // "Alpha" at 0, "alpha" at 11, "ALPHA" at 22; "beta" at 6, "Beta" at 17.
    struct Case {
        const char* What;
        QString Text;
        bool MatchCase;
        std::vector<TKey> Keys;
        std::vector<int> Starts;
        QString Status;
    };
    const Case cases[] = {
        { "next, on past the end", "alpha", false, { Enter, F3, F3, F3 }, { 0, 11, 22, 0 },
            "Wrapped around" },
        { "previous, on past the start", "alpha", false, { ShiftF3, ShiftF3, ShiftF3, ShiftF3 },
            { 22, 11, 0, 22 }, "Wrapped around" },
        { "back and forth", "beta", false, { F3, F3, ShiftF3 }, { 6, 17, 6 }, "" },
        { "match case finds the one match again", "alpha", true, { F3, F3 }, { 11, 11 },
            "Wrapped around" },
        { "no match", "gamma", false, { Enter }, { -1 }, "Not found" },
    };
    for (const Case& test : cases) {
        // This also drops the last case's selection, which Ctrl+F would otherwise take as the text
        // to find.
        Editor->Memo1->moveCursor(QTextCursor::Start);
        Look(test.Text, test.MatchCase);
        std::vector<int> starts;
        for (const TKey key : test.Keys) {
            Press(key);
            starts.push_back(Selected());
        }
        EXPECT_EQ(starts, test.Starts) << test.What;
        EXPECT_EQ(Bar->Status->text(), test.Status) << test.What;
        // The selection must cover the match exactly. A last start of -1 means that nothing was
        // found, and then nothing may be selected.
        EXPECT_EQ(Editor->Memo1->textCursor().selectedText().size(),
            test.Starts.back() < 0 ? 0 : test.Text.size())
            << test.What;
        // Gives the focus back to the memo, where the next case's Ctrl+F is pressed.
        Press(Escape);
    }
}

// Follows one bar through both ways of opening it and both places where Escape can be pressed,
// checking where the focus goes.
TEST_F(FindBarTest, OpensForFindingOrReplacingAndEscapeClosesIt)
{
    ASSERT_NE(Bar, nullptr);
    EXPECT_FALSE(Bar->isVisible());
    Press(CtrlF);
    EXPECT_TRUE(Bar->isVisible());
    EXPECT_FALSE(Bar->ReplaceRow->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), Bar->FindText);
    // From the find field, Ctrl+H adds the replace field and keeps the text.
    QTest::keyClicks(Bar->FindText, "ab");
    Press(CtrlH);
    EXPECT_TRUE(Bar->ReplaceRow->isVisible());
    EXPECT_EQ(Bar->FindText->text(), "ab");
    Press(Escape);
    EXPECT_FALSE(Bar->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), Editor->Memo1);

    // The selection is what is looked for.
    QTextCursor cursor = Editor->Memo1->textCursor();
    // Positions 6 to 10 hold the "beta" of the first line.
    cursor.setPosition(6);
    cursor.setPosition(10, QTextCursor::KeepAnchor);
    Editor->Memo1->setTextCursor(cursor);
    Press(CtrlH);
    EXPECT_TRUE(Bar->ReplaceRow->isVisible());
    EXPECT_EQ(Bar->FindText->text(), "beta");
    // Escape in the memo, with the bar open, closes it too.
    Editor->Memo1->setFocus();
    Press(Escape);
    EXPECT_FALSE(Bar->isVisible());
}

// The matches in "x cat cat" start at 2 and 6. The second click replaces the one selected by the
// first and moves on to the next, still at 6 because "dog" is as long as "cat".
TEST_F(FindBarTest, ReplaceTakesAMatchingSelectionAndGoesOn)
{
    Editor->Memo1->setPlainText("x cat cat");
    Press(CtrlH);
    QTest::keyClicks(Bar->FindText, "cat");
    QTest::keyClicks(Bar->ReplaceText, "dog");
    // Nothing selected yet: the first press only finds.
    QTest::mouseClick(Bar->ReplaceButton, Qt::LeftButton);
    EXPECT_EQ(MemoText(*Editor), "x cat cat");
    EXPECT_EQ(Selected(), 2);
    QTest::mouseClick(Bar->ReplaceButton, Qt::LeftButton);
    EXPECT_EQ(MemoText(*Editor), "x dog cat");
    EXPECT_EQ(Selected(), 6);
}

// Replacing "cat" with "cats" must count 3: the search has to go on behind the inserted text, or
// it would find "cat" in its own replacement again.
TEST_F(FindBarTest, ReplaceAllIsOneUndoStep)
{
    struct Case {
        const char* What;
        QString Find;
        QString Replace;
        bool MatchCase;
        QString Result;
        int Count;
    };
    const QString text = "a cat, a Cat,\na CAT";
    const Case cases[] = {
        { "any case", "cat", "dog", false, "a dog, a dog,\na dog", 3 },
        { "match case", "Cat", "dog", true, "a cat, a dog,\na CAT", 1 },
        { "a replacement holding the text", "cat", "cats", false, "a cats, a cats,\na cats", 3 },
        { "no match", "cow", "dog", false, text, 0 },
    };
    for (const Case& test : cases) {
        // setPlainText empties the undo history, so the single Ctrl+Z below can take back nothing
        // but the replacement. Without a match it has nothing to undo and the text stays.
        Editor->Memo1->setPlainText(text);
        Press(CtrlH);
        Bar->FindText->setText(test.Find);
        Bar->ReplaceText->setText(test.Replace);
        Bar->MatchCase->setChecked(test.MatchCase);
        QTest::mouseClick(Bar->ReplaceAllButton, Qt::LeftButton);
        EXPECT_EQ(MemoText(*Editor), test.Result) << test.What;
        EXPECT_EQ(Bar->Status->text(),
            test.Count == 0 ? QString("Not found") : QString("%1 replaced").arg(test.Count))
            << test.What;
        // A line edit has an undo of its own, so the key has to go to the memo.
        Editor->Memo1->setFocus();
        Press(CtrlZ);
        EXPECT_EQ(MemoText(*Editor), text) << test.What;
        if (test.Count > 0) {
            Press(CtrlY);
            EXPECT_EQ(MemoText(*Editor), test.Result) << test.What;
        }
    }
}
