/*
 * Checks undo and redo in the source editor by keyboard, and that the insertion made by a tag
 * button is taken back and repeated as one step. Keys go to the memo and clicks to the buttons of
 * its panel, and the memo's text is compared after each step. The frame is made the active window
 * and the memo gets the focus first, since Qt matches shortcuts against the active window.
 */
#include "FrameFixture.h"

#include "app/Mdiedit.h"
#include "app/SourceMemo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QTest>

namespace {

class UndoTest : public FrameTest {
protected:
    UndoTest()
        : Editor(Frame->NewChild())
    {
        QApplication::setActiveWindow(Frame.get());
        // A new editor comes with a skeleton page, which is removed here.
        Editor->Memo1->clear();
        Editor->Memo1->setFocus();
    }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        QTest::keyClick(Editor->Memo1, key, modifiers);
    }

    TEditForm* Editor;
};

} // namespace

TEST_F(UndoTest, CtrlZUndoesAndBothRedoKeysRedo)
{
    struct Case {
        const char* What;
        Qt::KeyboardModifiers Modifiers;
        Qt::Key Key;
    };
    const Case redoKeys[] = {
        { "Ctrl+Shift+Z", Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z },
        { "Ctrl+Y", Qt::ControlModifier, Qt::Key_Y },
    };
    for (const Case& redo : redoKeys) {
        // Setting the whole text resets the undo history, so each round starts afresh and undo
        // cannot go back beyond this text.
        Editor->Memo1->setPlainText("one");
        Editor->Memo1->moveCursor(QTextCursor::End);
        // The four typed characters merge into one undo step, so a single Ctrl+Z takes them all
        // back.
        QTest::keyClicks(Editor->Memo1, " two");
        Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(MemoText(*Editor), "one") << redo.What;
        Key(redo.Key, redo.Modifiers);
        EXPECT_EQ(MemoText(*Editor), "one two") << redo.What;
    }
}

TEST_F(UndoTest, EachTagButtonIsOneUndoStep)
{
    struct Case {
        const char* Button;
        int Start;
        int End;
        QString Pressed;
    };
    // Start and End are cursor positions: 6 to 11 selects World, 6 to 6 selects nothing and 0 to 6
    // takes Hello with its blank. Bold wraps the selection or, without one, the clipboard's text;
    // BR replaces the selection.
    const Case cases[] = {
        { "Bold", 6, 11, "Hello <b>World</b>" },
        { "Bold", 6, 6, "Hello <b>kept</b>World" },
        { "Button3", 0, 5, "<!--Hello--> World" },
        { "BR", 0, 6, "<BR>World" },
    };
    for (const Case& test : cases) {
        const QString text = "Hello World";
        Editor->Memo1->setPlainText(text);
        QGuiApplication::clipboard()->setText("kept");
        QTextCursor cursor = Editor->Memo1->textCursor();
        cursor.setPosition(test.Start);
        cursor.setPosition(test.End, QTextCursor::KeepAnchor);
        Editor->Memo1->setTextCursor(cursor);
        Editor->Panel1->show();
        auto* button = Editor->Panel1->findChild<QAbstractButton*>(test.Button);
        ASSERT_NE(button, nullptr) << test.Button;
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(MemoText(*Editor), test.Pressed) << test.Button;
        Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(MemoText(*Editor), text) << test.Button;
        Key(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(MemoText(*Editor), test.Pressed) << test.Button;
    }
}

TEST_F(FrameTest, UndoInANewWindowKeepsTheSkeleton)
{
    TEditForm* editor = Frame->NewChild();
    QApplication::setActiveWindow(Frame.get());
    editor->Memo1->setFocus();
    const QString skeleton = MemoText(*editor);
    // The skeleton is not an undo step, so Ctrl+Z must not empty an untouched window, although its
    // document already counts as modified.
    QTest::keyClick(editor->Memo1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(MemoText(*editor), skeleton);
    EXPECT_TRUE(editor->Memo1->document()->isModified());
}
