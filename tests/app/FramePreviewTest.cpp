/*
 * Connects the frame to a real browser window and checks what the editor's HTML command does to
 * it. The fixture points the frame's Browser at a TBrowserPreview made from a TForm1, so a test
 * triggers HTML1 and then reads the form's title, shown file and enabled actions. The last test
 * stays with the plain frame fixture and sends Ctrl+N and Ctrl+S to a memo.
 */
#include "FrameFixture.h"

#include "app/BrowserPreview.h"
#include "app/Demounit.h"
#include "app/Mdiedit.h"
#include "app/SourceMemo.h"
#include "images/Resources.h"
#include "surface/Screen.h"
#include "surface/qt/QtScreen.h"
#include "viewer/Pageview.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>

namespace {

// The frame with the real browser window, started with the given arguments.
class FramePreviewTest : public FrameTest {
protected:
    explicit FramePreviewTest(QStringList arguments = {})
        : FPreviousScreen(SetScreen(&FScreen))
    {
        InitLayoutEngine();
        Form = std::make_unique<TForm1>(std::move(arguments));
        Real = std::make_unique<TBrowserPreview>(*Form);
        Frame->Browser = Real.get();
    }
    ~FramePreviewTest() override
    {
        // Frame belongs to the base class and outlives this body, so it must let go of the preview
        // first. The preview was made from *Form and therefore goes before it.
        Frame->Browser = nullptr;
        Real.reset();
        Form.reset();
        SetScreen(FPreviousScreen);
    }

    std::unique_ptr<TForm1> Form;
    std::unique_ptr<TBrowserPreview> Real;

private:
    // Declared ahead of FPreviousScreen, so it is already built when the initializer hands its
    // address to SetScreen.
    TQtScreen FScreen;
    TScreen* FPreviousScreen;
};

class EmptyArgumentTest : public FramePreviewTest {
protected:
    EmptyArgumentTest()
        : FramePreviewTest({ QString() })
    {
    }
};

} // namespace

TEST_F(FramePreviewTest, HtmlSavesAndShowsThePageInTheBrowserWindow)
{
    WriteFile("page.htm", "<TITLE>Page title</TITLE><P>text");
    TEditForm* editor = OpenEditor("page.htm");
    EXPECT_FALSE(Form->isVisible());
    TypeText(*editor, "<TITLE>Edited</TITLE><P>new text");
    editor->HTML1->trigger();

    EXPECT_TRUE(Messages.Shown.empty());
    EXPECT_TRUE(Form->isVisible());
    EXPECT_EQ(Form->windowTitle(), "Edited");
    EXPECT_EQ(QString::fromStdString(Form->Viewer->ShownFile()), PathOf("page.htm"));
    EXPECT_EQ(Form->OpenDialog.InitialDir, Folder.path());
    EXPECT_TRUE(Form->Reload->isEnabled());
    EXPECT_TRUE(Form->Print1->isEnabled());
    // The backup holds the bytes the file had before HTML1 saved the typed text over them.
    EXPECT_EQ(ReadFile("page.BAK"), "<TITLE>Page title</TITLE><P>text");
}

TEST_F(FramePreviewTest, ACancelledSaveStillShowsTheWindowWithNoPage)
{
    // SaveAnswers is empty, so the save dialog that HTML1 brings up for the unnamed editor is
    // cancelled.
    TEditForm* editor = Frame->NewChild();
    editor->HTML1->trigger();
    EXPECT_TRUE(Form->isVisible());
    EXPECT_TRUE(Messages.Shown.empty());
    EXPECT_TRUE(Form->Viewer->ShownFile().empty());
    EXPECT_FALSE(Form->Reload->isEnabled());
    EXPECT_FALSE(Form->Print1->isEnabled());
}

TEST_F(EmptyArgumentTest, AnEmptyCommandLineArgumentOpensNothing)
{
    WriteFile("page.htm", "<TITLE>Shown</TITLE>x");
    TEditForm* editor = OpenEditor("page.htm");
    editor->HTML1->trigger();
    EXPECT_TRUE(Messages.Shown.empty());
    EXPECT_EQ(Form->windowTitle(), "Shown");
    // The empty argument noted no visit before the page.
    EXPECT_EQ(Form->Viewer->VisitedList().size(), 1u);
}

TEST_F(FrameTest, EditorShortcutsReplaceTheFramesWhileAnEditorIsActive)
{
    QApplication::setActiveWindow(Frame.get());
    TEditForm* editor = Frame->NewChild();
    editor->Memo1->setFocus();
    QTest::keyClick(editor->Memo1, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(Frame->Editors().size(), 2u);
    QTest::keyClick(Frame->ActiveEditor()->Memo1, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Dialogs.SaveProposed.size(), 1u);
}
