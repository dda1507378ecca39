/*
 * Checks what the editor does when its file has been changed by another program since it was last
 * loaded or saved. The tests rewrite the file behind the open editor and then save or activate the
 * window; the answer queued in Messages decides whether the disk's text is loaded, overwritten or
 * left alone. On activation the same change is asked about only once, while a further change
 * brings the question up again.
 */
#include "FrameFixture.h"

#include "app/Mdiedit.h"
#include "app/SourceMemo.h"

namespace {

constexpr const char* Question
    = "page.htm has changed on disk. Reload it, overwrite it, or cancel?";

} // namespace

TEST_F(FrameTest, AChangeOnDiskBeforeASaveIsAskedAbout)
{
    struct Case {
        const char* Name;
        TModalResult Answer;
        TSaveOutcome Outcome;
        const char* File;
        QString Memo;
        bool Modified;
    };
    // Reload gives Cancelled because nothing was written: the memo takes the disk's text and its
    // own is dropped. After a cancel the disk and the memo still differ and the memo stays
    // modified. Only overwrite writes the file.
    const Case cases[] = {
        { "cancel", TModalResult::mrCancel, TSaveOutcome::Cancelled, "changed elsewhere, longer\n",
            "mine", true },
        { "overwrite", TModalResult::mrOverwrite, TSaveOutcome::Saved, "mine", "mine", false },
        { "reload", TModalResult::mrReload, TSaveOutcome::Cancelled, "changed elsewhere, longer\n",
            "changed elsewhere, longer\n", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Emptied in each round, as the counts below are of this round's questions alone.
        Messages.Shown.clear();
        WriteFile("page.htm", "original\n");
        TEditForm* editor = OpenEditor("page.htm");
        TypeText(*editor, "mine");
        // The new text has 26 characters against 9 before, so the two versions differ in size even
        // if their file times are equal.
        WriteFile("page.htm", "changed elsewhere, longer\n");
        Messages.Answers = { c.Answer };
        EXPECT_EQ(editor->Save1Click(), c.Outcome);
        ASSERT_EQ(Messages.Shown.size(), 1u);
        EXPECT_EQ(Messages.Shown[0].Text, Question);
        EXPECT_EQ(Messages.Shown[0].Buttons, mbReload | mbOverwrite | mbCancel);
        EXPECT_EQ(Messages.Defaults.back(), mbCancel);
        EXPECT_EQ(ReadFile("page.htm"), c.File);
        EXPECT_EQ(MemoText(*editor), c.Memo);
        EXPECT_EQ(editor->Memo1->document()->isModified(), c.Modified);
        if (c.Answer == TModalResult::mrOverwrite) {
            // The backup holds what was on disk just before the save, so the other program's text
            // survives being overwritten.
            EXPECT_EQ(ReadFile("page.BAK"), "changed elsewhere, longer\n");
        }
        // Back from the question, the window is not asked about it again.
        editor->FormActivate();
        EXPECT_EQ(Messages.Shown.size(), 1u);
        // Once saved or reloaded, the file on disk is the one known.
        if (c.Answer != TModalResult::mrCancel) {
            // The answer must also have updated what the editor knows of the file; otherwise this
            // save would ask about the old change again.
            TypeText(*editor, "again");
            EXPECT_EQ(editor->Save1Click(), TSaveOutcome::Saved);
            EXPECT_EQ(Messages.Shown.size(), 1u);
            EXPECT_EQ(ReadFile("page.htm"), "again");
        }
        // After the cancelled round the memo is still modified, so No is queued for a question on
        // closing. The editor is closed before the next round opens the same name.
        Messages.Answers = { TModalResult::mrNo };
        editor->parentWidget()->close();
        FlushDeletes();
    }
}

TEST_F(FrameTest, NoQuestionWithoutAChangeOrForAnotherName)
{
    WriteFile("page.htm", "original\n");
    TEditForm* editor = OpenEditor("page.htm");
    TypeText(*editor, "one");
    EXPECT_EQ(editor->Save1Click(), TSaveOutcome::Saved);
    TypeText(*editor, "two");
    // The first save changed the file too. The editor has to note its own write, or this second
    // save would take it for a change from elsewhere.
    EXPECT_EQ(editor->Save1Click(), TSaveOutcome::Saved);
    editor->FormActivate();
    EXPECT_TRUE(Messages.Shown.empty());

    // Saved under another name, the old file's changes are not this one's.
    WriteFile("page.htm", "changed elsewhere, longer\n");
    Dialogs.SaveAnswers = { PathOf("other.htm") };
    EXPECT_EQ(editor->SaveAs1Click(), TSaveOutcome::Saved);
    EXPECT_TRUE(Messages.Shown.empty());
    EXPECT_EQ(ReadFile("other.htm"), "two");

    // A file removed meanwhile is written again.
    QFile::remove(PathOf("other.htm"));
    TypeText(*editor, "three");
    EXPECT_EQ(editor->Save1Click(), TSaveOutcome::Saved);
    EXPECT_TRUE(Messages.Shown.empty());
    EXPECT_EQ(ReadFile("other.htm"), "three");
}

TEST_F(FrameTest, AChangeOnDiskIsAskedAboutOnceWhenTheWindowIsActivated)
{
    WriteFile("page.htm", "original\n");
    TEditForm* editor = OpenEditor("page.htm");
    TypeText(*editor, "mine");
    WriteFile("page.htm", "changed elsewhere, longer\n");

    // Cancel keeps the typed text and leaves the file as the other program wrote it.
    Messages.Answers = { TModalResult::mrCancel };
    editor->FormActivate();
    ASSERT_EQ(Messages.Shown.size(), 1u);
    EXPECT_EQ(Messages.Shown[0].Text, Question);
    EXPECT_EQ(MemoText(*editor), "mine");
    // The same change is not asked about again on activation...
    editor->FormActivate();
    EXPECT_EQ(Messages.Shown.size(), 1u);
    // ...but a later one is, and so is the save.
    WriteFile("page.htm", "changed once more, longer still\n");
    // Reload drops the typed text without a further question, and the memo then counts as
    // unmodified.
    Messages.Answers = { TModalResult::mrReload };
    editor->FormActivate();
    ASSERT_EQ(Messages.Shown.size(), 2u);
    EXPECT_EQ(MemoText(*editor), "changed once more, longer still\n");
    EXPECT_FALSE(editor->Memo1->document()->isModified());

    WriteFile("page.htm", "and again\n");
    Messages.Answers = { TModalResult::mrOverwrite };
    TypeText(*editor, "overwritten");
    // Overwrite chosen on activation writes the memo at once: no save is called here, yet the file
    // holds the typed text afterwards.
    editor->FormActivate();
    EXPECT_EQ(Messages.Shown.size(), 3u);
    EXPECT_EQ(ReadFile("page.htm"), "overwritten");
    EXPECT_FALSE(editor->Memo1->document()->isModified());
}
