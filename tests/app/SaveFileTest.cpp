/*
 * Drives editor windows through opening, typing, saving and closing, and compares the bytes on
 * disk with what was expected. WriteFile puts a page in the test folder, OpenEditor loads it into
 * a TEditForm, Save1Click writes it back, and ReadFile, Exists or Entries looks at the result.
 * Dialogs and message boxes are scripted: answers go into Dialogs.SaveAnswers and Messages.Answers
 * before the action that asks, and what was proposed or shown is read afterwards from
 * Dialogs.SaveProposed and Messages.Shown. BackupName is checked alone, without a window.
 */
#include "FrameFixture.h"

#include "app/Mdiedit.h"
#include "app/SafeSave.h"
#include "app/SourceMemo.h"

#include <QAbstractButton>
#include <QFile>
#include <QTest>
#include <QTextBlock>

#include <algorithm>

#include <sys/stat.h>

namespace {

std::string AllBytes()
{
    std::string bytes;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
    // loop. The first byte is NUL, so the result must be passed on with its length, not as a C
    // string.
    for (int byte = 0; byte < 256; ++byte) {
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

} // namespace

TEST_F(FrameTest, EveryByteAndLineEndSurvivesOpenAndSave)
{
    struct Case {
        const char* Name;
        std::string Bytes;
    };
    // "mixed" ends in a lone CR right before a CR LF, which must not be merged or split
    // differently. The binary case gives the length 7 because its literal starts with NUL and
    // would otherwise make an empty string.
    const Case cases[] = {
        { "CR LF", "<HTML>\r\n<BODY>\r\n</HTML>\r\n" },
        { "LF, no last line end", "<p>one\n<p>two" },
        { "CR", "a\rb\r" },
        { "mixed", "a\r\nb\nc\rd\n\r\n\r\r\n" },
        { "code page", "\x80\x81\x8D\x8F\x90\x9D\x9F\xA0\xFF caf\xE9 \x93q\x94" },
        { "binary", AllBytes() + std::string("\0\0\r\r\n\n\0", 7) + AllBytes() },
        { "empty", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteFile("page.htm", c.Bytes);
        TEditForm* editor = OpenEditor("page.htm");
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(Messages.Shown.empty());
        EXPECT_EQ(editor->Memo1->PageBytes(), c.Bytes);
        EXPECT_EQ(editor->Save1Click(), TSaveOutcome::Saved);
        EXPECT_EQ(ReadFile("page.htm"), c.Bytes);
        // Saving unchanged text still makes a backup, so both files hold the same bytes. From the
        // second round on it also replaces the previous round's page.BAK.
        EXPECT_EQ(ReadFile("page.BAK"), c.Bytes);
    }
}

TEST_F(FrameTest, NewLinesTakeTheFilesLineEnd)
{
    struct Case {
        const char* Name;
        std::string Bytes;
        std::string Saved;
    };
    const Case cases[] = {
        { "CR LF file", "a\r\nb\r\n", "a\r\nX\r\nb\r\n" },
        { "LF file", "a\nb\n", "a\nX\nb\n" },
        { "no line end: LF", "ab", "a\nXb" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteFile("page.htm", c.Bytes);
        TEditForm* editor = OpenEditor("page.htm");
        QTextCursor cursor(editor->Memo1->document());
        // Position 1 is just after the "a", so the typed line break splits there: "a\r\nb\r\n"
        // becomes "a\r\nX\r\nb\r\n". The text is inserted with a bare \n in each case; the line
        // end written depends on the file, and is LF when it has none.
        cursor.setPosition(1);
        cursor.insertText("\nX");
        EXPECT_EQ(editor->Save1Click(), TSaveOutcome::Saved);
        EXPECT_EQ(ReadFile("page.htm"), c.Saved);
    }
}

TEST_F(FrameTest, CharactersOutsideTheCodePageAreSavedAsReferences)
{
    TEditForm* editor = Frame->NewChild();
    TypeText(*editor, QString("\u20AC \u0151 \U0001F600 \u00E9"));
    Dialogs.SaveAnswers = { PathOf("new.htm") };
    EXPECT_EQ(editor->Save1Click(), TSaveOutcome::Saved);
    // The euro sign and é have single bytes in Windows-1252, 0x80 and 0xE9. U+0151 is 337 in
    // decimal and U+1F600 is 128512; the latter is two UTF-16 units in the QString but must come
    // out as one reference.
    EXPECT_EQ(ReadFile("new.htm"), "\x80 &#337; &#128512; \xE9");
}

TEST_F(FrameTest, SavingKeepsTheOldFileAsBakReplacingAnOlderOne)
{
    WriteFile("INDEX.HTM", "old");
    WriteFile("INDEX.BAK", "older");
    TEditForm* editor = OpenEditor("INDEX.HTM");
    TypeText(*editor, "new");
    EXPECT_EQ(editor->Save1Click(), TSaveOutcome::Saved);
    EXPECT_EQ(ReadFile("INDEX.HTM"), "new");
    EXPECT_EQ(ReadFile("INDEX.BAK"), "old");
    EXPECT_FALSE(editor->Memo1->document()->isModified());
    // The full listing also shows that saving leaves no temporary file behind.
    EXPECT_EQ(Entries(), QStringList({ "INDEX.BAK", "INDEX.HTM" }));

    // A page of another extension shares the backup name.
    WriteFile("INDEX.TXT", "text");
    TEditForm* text = OpenEditor("INDEX.TXT");
    TypeText(*text, "text 2");
    EXPECT_EQ(text->Save1Click(), TSaveOutcome::Saved);
    // One backup is kept for each base name, so the "old" saved from INDEX.HTM is gone.
    EXPECT_EQ(ReadFile("INDEX.BAK"), "text");
}

TEST(BackupNameTest, TheExtensionBecomesBak)
{
    struct Case {
        const char* Name;
        const char* Backup;
    };
    // Only a dot inside the last path component, and not at its start, begins an extension.
    // "/web.d/README" and "/web/.profile" therefore get .BAK appended, while "page.tar.htm" loses
    // only its last part.
    const Case cases[] = {
        { "/web/INDEX.HTM", "/web/INDEX.BAK" },
        { "/web/page.tar.htm", "/web/page.tar.BAK" },
        { "/web/README", "/web/README.BAK" },
        { "/web.d/README", "/web.d/README.BAK" },
        { "/web/.profile", "/web/.profile.BAK" },
        { "page.htm", "page.BAK" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BackupName(c.Name), c.Backup) << c.Name;
    }
}

TEST_F(FrameTest, AReadOnlyFileIsWarnedAboutAndSavedAs)
{
    WriteFile("locked.htm", "locked");
    WriteFile("also.htm", "also");
    TEditForm* editor = OpenEditor("locked.htm");
    // The files are made read-only after the editor has loaded the page, so it is the save that
    // has to notice.
    chmod(QFile::encodeName(PathOf("locked.htm")).constData(), 0444);
    chmod(QFile::encodeName(PathOf("also.htm")).constData(), 0444);
    TypeText(*editor, "edited");

    // A read-only choice in the dialog is warned about and the dialog comes back.
    Dialogs.SaveAnswers = { PathOf("also.htm"), PathOf("free.htm") };
    EXPECT_EQ(editor->Save1Click(), TSaveOutcome::Saved);
    ASSERT_EQ(Messages.Shown.size(), 2u);
    EXPECT_EQ(Messages.Shown[0].Text, "locked.htm is read only.");
    EXPECT_EQ(Messages.Shown[0].Type, TMsgDlgType::mtWarning);
    EXPECT_EQ(Messages.Shown[0].Buttons, mbOK);
    EXPECT_EQ(Messages.Shown[1].Text, "also.htm is read only.");
    // The first dialog proposes the editor's own file; the second proposes the name just refused,
    // not the original one.
    EXPECT_EQ(
        Dialogs.SaveProposed, std::vector<QString>({ PathOf("locked.htm"), PathOf("also.htm") }));
    EXPECT_EQ(editor->FileName, PathOf("free.htm"));
    EXPECT_EQ(editor->windowTitle(), "free.htm");
    EXPECT_EQ(ReadFile("free.htm"), "edited");
    EXPECT_EQ(ReadFile("locked.htm"), "locked");
    EXPECT_EQ(ReadFile("also.htm"), "also");
}

TEST_F(FrameTest, CancellingSaveAsChangesNothing)
{
    WriteFile("locked.htm", "locked");
    TEditForm* editor = OpenEditor("locked.htm");
    chmod(QFile::encodeName(PathOf("locked.htm")).constData(), 0444);
    TypeText(*editor, "edited");
    // No answer is queued, which counts as a cancelled dialog. The name, caption and modified flag
    // must stay so that the edit can still be saved, and no .BAK may appear.
    EXPECT_EQ(editor->Save1Click(), TSaveOutcome::Cancelled);
    EXPECT_EQ(editor->FileName, PathOf("locked.htm"));
    EXPECT_EQ(editor->windowTitle(), "locked.htm");
    EXPECT_TRUE(editor->Memo1->document()->isModified());
    EXPECT_EQ(Entries(), QStringList({ "locked.htm" }));
}

TEST_F(FrameTest, ClosingANewWindowAsksWithItsBlankCaption)
{
    struct Case {
        const char* Name;
        TModalResult Answer;
        QString SaveAnswer;
        bool Closes;
        bool Saved;
    };
    // Answering yes and then cancelling the save dialog still closes the window, without a file;
    // only cancelling the question itself keeps it open.
    const Case cases[] = {
        { "yes, saved", TModalResult::mrYes, "kept.htm", true, true },
        { "yes, save dialog cancelled", TModalResult::mrYes, "", true, false },
        { "no", TModalResult::mrNo, "", true, false },
        { "cancel", TModalResult::mrCancel, "", false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The first case leaves kept.htm behind, and Exists would then report a save in the later
        // ones.
        QFile::remove(PathOf("kept.htm"));
        Messages.Shown.clear();
        TEditForm* editor = Frame->NewChild();
        Messages.Answers = { c.Answer };
        Dialogs.SaveAnswers = { c.SaveAnswer.isEmpty() ? QString() : PathOf(c.SaveAnswer) };
        EXPECT_EQ(editor->parentWidget()->close(), c.Closes);
        ASSERT_EQ(Messages.Shown.size(), 1u);
        EXPECT_EQ(Messages.Shown[0].Text, "Save Changes to ' '?");
        EXPECT_EQ(Exists("kept.htm"), c.Saved);
        // A closed editor is deleted later, not inside close(), so pending deletions must run
        // before the list is read. After that the pointer may dangle; it is only compared, never
        // followed.
        FlushDeletes();
        const auto editors = Frame->Editors();
        EXPECT_EQ(std::find(editors.begin(), editors.end(), editor) != editors.end(), !c.Closes);
    }
}

TEST_F(FrameTest, AnUnchangedWindowClosesWithoutAsking)
{
    WriteFile("page.htm", "page");
    TEditForm* editor = OpenEditor("page.htm");
    EXPECT_TRUE(editor->parentWidget()->close());
    // No answer is queued either: with the modified flag unset, close() must not reach the
    // question.
    EXPECT_TRUE(Messages.Shown.empty());
}

TEST_F(FrameTest, HtmlOnANewWindowOpensTheSaveDialogFirst)
{
    TEditForm* editor = Frame->NewChild();
    // With no answer queued the save dialog is cancelled, yet the command goes on and hands the
    // preview an empty name.
    editor->HTML1->trigger();
    ASSERT_EQ(Dialogs.SaveProposed.size(), 1u);
    EXPECT_EQ(Dialogs.SaveProposed[0], "");
    // Cancelled: the browser window still shows, with no file to open.
    EXPECT_EQ(Preview.Pages, std::vector<QString> { QString() });

    Dialogs.SaveAnswers = { PathOf("page.htm") };
    editor->HTML1->trigger();
    EXPECT_EQ(Preview.Pages.back(), PathOf("page.htm"));
    EXPECT_EQ(ReadFile("page.htm"), MemoText(*editor).toStdString());
    // Saved once, the preview saves without asking.
    editor->HTML1->trigger();
    // Still two dialogs after three triggers, while the preview has been shown three times.
    EXPECT_EQ(Dialogs.SaveProposed.size(), 2u);
    EXPECT_EQ(Preview.Pages.size(), 3u);
}

TEST_F(FrameTest, TheToolbarsPreviewButtonIsTheHtmlCommand)
{
    WriteFile("page.htm", "<p>x");
    TEditForm* editor = OpenEditor("page.htm");
    editor->ToolBarClick();
    // Clicks the button itself instead of triggering HTML1, and expects the same single preview of
    // the open file.
    QTest::mouseClick(editor->findChild<QAbstractButton*>("SpeedButton24"), Qt::LeftButton);
    EXPECT_EQ(Preview.Pages, std::vector<QString> { PathOf("page.htm") });
}

TEST_F(FrameTest, LongLinesAndLongNamesAreSavedWhole)
{
    const QString longName = QString(200, 'n') + ".htm";
    const std::string line(20000, 'L');
    TEditForm* editor = Frame->NewChild();
    TypeText(*editor, QString::fromStdString(line + "\n" + line));
    // Switching word wrap must not turn wrapped rows into line ends: the two 20000-character lines
    // are saved with just the one \n between them. The name is 204 characters long and must also
    // reach the caption uncut.
    editor->WordWrap1->trigger();
    Dialogs.SaveAnswers = { PathOf(longName) };
    EXPECT_EQ(editor->Save1Click(), TSaveOutcome::Saved);
    EXPECT_EQ(ReadFile(longName), line + "\n" + line);
    EXPECT_EQ(editor->windowTitle(), longName);
}
