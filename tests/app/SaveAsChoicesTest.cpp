/*
 * Exercises the file dialogs through scripted answers: the filters they offer, the extension added
 * to a chosen name, and the question before a file is replaced. A test queues answers in Dialogs
 * and Messages, runs the editor's save, then reads what was asked and what lies on disk. The
 * recorded messages pile up, so a test that asks in stages clears them in between.
 */
#include "FrameFixture.h"

#include "app/Demounit.h"
#include "app/Mdiedit.h"
#include "app/SourceMemo.h"

#include <QDir>

#include <string>
#include <vector>

namespace {

TEST_F(FrameTest, TheFileDialogsOfferPagesFirstThenEveryFile)
{
    // Two open dialogs are recorded, one from the frame's own command and one from the editor's
    // menu item, hence the two equal filters below.
    Frame->OpenChild();
    TEditForm* editor = Frame->NewChild();
    editor->Open1->trigger();
    editor->SaveAs1Click();
    const QString pages = PageFileFilter;
    EXPECT_EQ(Dialogs.OpenFilters, QStringList({ pages, pages }));
    EXPECT_EQ(Dialogs.SaveFilters, QStringList { pages });
    EXPECT_EQ(QtNameFilter(pages), "HTML files (*.htm *.html);;All files (*)");
    TForm1 browser(QStringList {});
    EXPECT_EQ(browser.OpenDialog.Filter, pages);
}

TEST_F(FrameTest, SaveAsAddsHtmToANameWithoutExtension)
{
    QDir(Folder.path()).mkdir("site.d");
    struct Case {
        const char* Chosen;
        const char* Saved;
    };
    // The last part of the path alone decides: the dot in the folder site.d does not count, nor
    // does the leading dot of .hidden, while a name that ends in a dot is kept as it is.
    const Case cases[] = {
        { "newpage", "newpage.htm" },
        { "page.html", "page.html" },
        { "notes.txt", "notes.txt" },
        { "archive.tar.gz", "archive.tar.gz" },
        { ".hidden", ".hidden.htm" },
        { "site.d/index", "site.d/index.htm" },
        { "trailing.", "trailing." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Chosen);
        TEditForm* editor = Frame->NewChild();
        TypeText(*editor, "text");
        Dialogs.SaveAnswers = { PathOf(c.Chosen) };
        EXPECT_EQ(editor->SaveAs1Click(), TSaveOutcome::Saved);
        EXPECT_EQ(editor->FileName, PathOf(c.Saved));
        EXPECT_EQ(editor->windowTitle(), QFileInfo(c.Saved).fileName());
        EXPECT_EQ(ReadFile(c.Saved), "text");
        EXPECT_FALSE(editor->Memo1->document()->isModified());
    }
    EXPECT_FALSE(Exists("newpage"));
    EXPECT_TRUE(Messages.Shown.empty());
}

TEST_F(FrameTest, SaveAsAsksBeforeReplacingAFileAndKeepsTheOldAsBak)
{
    WriteFile("old.htm", "old text");
    TEditForm* editor = Frame->NewChild();
    TypeText(*editor, "new text");

    // No: the dialog comes again; cancelled there, nothing is written.
    Messages.Answers = { TModalResult::mrNo };
    // The extension is added before the check for an existing file, so the answer "old" asks about
    // old.htm. The empty second answer cancels the dialog that No brings back.
    Dialogs.SaveAnswers = { PathOf("old"), QString() };
    EXPECT_EQ(editor->SaveAs1Click(), TSaveOutcome::Cancelled);
    ASSERT_EQ(Messages.Shown.size(), 1u);
    EXPECT_EQ(Messages.Shown[0].Text, "old.htm already exists. Do you want to replace it?");
    EXPECT_EQ(Messages.Shown[0].Type, TMsgDlgType::mtConfirmation);
    EXPECT_EQ(Messages.Shown[0].Buttons, mbYes | mbNo);
    EXPECT_EQ(Messages.Defaults, std::vector { mbNo });
    EXPECT_EQ(Dialogs.SaveProposed.size(), 2u);
    EXPECT_EQ(ReadFile("old.htm"), "old text");
    EXPECT_TRUE(editor->FileName.isEmpty());
    EXPECT_EQ(Entries(), QStringList { "old.htm" });

    // Yes: replaced, and the old file is the backup.
    Messages.Shown.clear();
    Messages.Answers = { TModalResult::mrYes };
    Dialogs.SaveAnswers = { PathOf("old.htm") };
    EXPECT_EQ(editor->SaveAs1Click(), TSaveOutcome::Saved);
    EXPECT_EQ(Messages.Shown.size(), 1u);
    EXPECT_EQ(ReadFile("old.htm"), "new text");
    EXPECT_EQ(ReadFile("old.BAK"), "old text");

    // Saving the file again is no replacement to ask about.
    Messages.Shown.clear();
    TypeText(*editor, "newer text");
    EXPECT_EQ(editor->Save1Click(), TSaveOutcome::Saved);
    EXPECT_TRUE(Messages.Shown.empty());
    // Each save moves the backup on by one: "old text" is gone, and "new text", just replaced,
    // took its place.
    EXPECT_EQ(ReadFile("old.BAK"), "new text");
}

} // namespace
