/*
 * Makes saves fail, die or meet refusing permissions at chosen points, then checks which text the
 * page and its backup hold. SaveFileSafely calls a hook with its steps, through which a test
 * returns an error number or ends the process; other tests lower the file size limit, withdraw
 * folder access or switch the effective user. Some go through the editor's Save1Click to see
 * messages and outcome as well. Process-wide settings are put back before the results are checked,
 * because later file writes depend on them.
 */
#include "FrameFixture.h"

#include "app/Mdiedit.h"
#include "app/SafeSave.h"
#include "app/SourceMemo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr const char* OldText = "old text of the page\n";
constexpr const char* OlderText = "older backup\n";

// In the order the save runs them, since the kill test picks a step by index: a kill before index
// 4 has to find the backup already renewed by index 3.
const TSaveStep Steps[] = { TSaveStep::MakeTemporary, TSaveStep::Write, TSaveStep::Flush,
    TSaveStep::KeepBackup, TSaveStep::MoveIntoPlace };

// Each test starts with a page and an older backup whose texts differ, so that a check can tell
// which version a file holds.
class SaveFaultsTest : public FrameTest {
protected:
    SaveFaultsTest()
    {
        WriteFile("page.htm", OldText);
        WriteFile("page.BAK", OlderText);
    }

    std::string Native(const QString& name) const
    {
        return QFile::encodeName(PathOf(name)).toStdString();
    }

    // Nothing but the page and its backup: no temporary file is left.
    void ExpectOnlyThePage() const
    {
        EXPECT_EQ(Entries(), QStringList({ "page.BAK", "page.htm" }));
    }

    mode_t ModeOf(const QString& name) const
    {
        struct stat status { };
        stat(Native(name).c_str(), &status);
        // Cuts off the file type and keeps the permissions with the set-id and sticky bits.
        return status.st_mode & 07777;
    }
};

// A new text longer than the limits below.
std::string NewText()
{
    // 65537 bytes, well past the 4096 allowed in the full-disk test, so that the write must cross
    // the limit.
    return std::string(64 * 1024, 'n') + "\n";
}

} // namespace

// A save killed before each of its steps leaves the old file or the new one,
// and a whole backup: the older one or the old file.
TEST_F(SaveFaultsTest, KilledAtAnyStepLeavesOldOrNewAndAWholeBackup)
{
    struct Case {
        int KilledBefore; // index into Steps; 5: not killed
        const char* File;
        const char* Backup;
    };
    const std::string newText = NewText();
    // Up to a kill before step 3 nothing under either name has changed. Before step 4 the backup
    // is already the old page, and only the last row, with no kill, shows the new text.
    const Case cases[] = {
        { 0, OldText, OlderText },
        { 1, OldText, OlderText },
        { 2, OldText, OlderText },
        { 3, OldText, OlderText },
        { 4, OldText, OldText },
        { 5, newText.c_str(), OldText },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.KilledBefore);
        // A kill may leave the backup a second name of the page: part them.
        QFile::remove(PathOf("page.BAK"));
        WriteFile("page.htm", OldText);
        WriteFile("page.BAK", OlderText);
        const std::string path = Native("page.htm");
        // The save runs in a child process so that it can die midway while the parent lives on to
        // look at the files.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SaveFileSafely(path, newText, [&c](TSaveStep step) {
                // The bound is tested first, as index 5 lies past the end of Steps. _exit leaves
                // at once, without destructors or exit handlers, so the save gets no chance to
                // tidy up.
                if (c.KilledBefore < 5 && step == Steps[c.KilledBefore]) {
                    _exit(0);
                }
                return 0;
            });
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_EQ(ReadFile("page.htm"), c.File);
        EXPECT_EQ(ReadFile("page.BAK"), c.Backup);
        for (const QString& entry : Entries()) {
            // The temporary file left by a kill has a name starting with a dot; it goes before the
            // next row.
            if (entry.startsWith('.')) {
                QFile::remove(PathOf(entry));
            }
        }
    }
}

TEST_F(SaveFaultsTest, AFailedStepIsReportedAndLeavesNothingBehind)
{
    const std::string newText = NewText();
    for (const TSaveStep failing : Steps) {
        SCOPED_TRACE(static_cast<int>(failing));
        // The round before may have changed either file: a failed KeepBackup, for one, still
        // replaces the page.
        WriteFile("page.htm", OldText);
        WriteFile("page.BAK", OlderText);
        const std::optional<TSaveError> error = SaveFileSafely(Native("page.htm"), newText,
            [failing](TSaveStep step) { return step == failing ? EIO : 0; });
        if (failing == TSaveStep::KeepBackup) {
            // Without a new backup the save still goes on, the older one stays.
            EXPECT_FALSE(error);
            EXPECT_EQ(ReadFile("page.htm"), newText);
        } else {
            ASSERT_TRUE(error);
            EXPECT_EQ(error->Step, failing);
            EXPECT_EQ(error->Error, EIO);
            EXPECT_EQ(ReadFile("page.htm"), OldText);
        }
        // The backup is made before the move, so when the move fails it already holds the old
        // text, the same as the page.
        EXPECT_EQ(ReadFile("page.BAK"), failing == TSaveStep::MoveIntoPlace ? OldText : OlderText);
        ExpectOnlyThePage();
    }
}

TEST_F(SaveFaultsTest, AFullDiskIsReportedAndTheMemoKeepsItsText)
{
    TEditForm* editor = OpenEditor("page.htm");
    const QString text = QString::fromStdString(NewText());
    TypeText(*editor, text);

    // A file-size limit stands in for a full disk: writes past it fail.
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous {};
    getrlimit(RLIMIT_FSIZE, &previous);
    rlimit small = previous;
    // Only the soft limit drops, so the old value can be set again without privileges.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The outcome is kept and checked after the limit is lifted, so that the limit cannot cut
    // short the test's own output.
    const TSaveOutcome outcome = editor->Save1Click();
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousSignal);

    EXPECT_EQ(outcome, TSaveOutcome::Failed);
    ASSERT_EQ(Messages.Shown.size(), 1u);
    EXPECT_EQ(Messages.Shown[0].Type, TMsgDlgType::mtError);
    EXPECT_NE(Messages.Shown[0].Text.find("page.htm"), std::string::npos);
    // The signal sent at the limit would end the process by default; ignored, it lets the write
    // fail with EFBIG, whose text the message must carry.
    EXPECT_NE(Messages.Shown[0].Text.find(std::strerror(EFBIG)), std::string::npos);
    EXPECT_EQ(ReadFile("page.htm"), OldText);
    EXPECT_EQ(ReadFile("page.BAK"), OlderText);
    ExpectOnlyThePage();
    EXPECT_EQ(MemoText(*editor), text);
    EXPECT_TRUE(editor->Memo1->document()->isModified());

    // The close question's "Yes" with a failing save keeps the window.
    setrlimit(RLIMIT_FSIZE, &small);
    std::signal(SIGXFSZ, SIG_IGN);
    Messages.Answers = { TModalResult::mrYes };
    // Yes asks for a save, the save fails, and the close is refused, so the text is not lost.
    const bool closed = editor->parentWidget()->close();
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousSignal);
    EXPECT_FALSE(closed);
    EXPECT_EQ(MemoText(*editor), text);
}

// Root may write anywhere, so as root the save runs as "nobody", whom the
// folder refuses; the page, nobody's own, may be written. It is written in
// place, after its backup where one may be written, else with a warning.
TEST_F(SaveFaultsTest, AWritableFileInAFolderWithoutWriteAccessIsSavedInPlace)
{
    constexpr uid_t Nobody = 65534;
    const bool root = geteuid() == 0;
    struct Case {
        const char* Name;
        bool BackupThere;
        const char* Backup;
        bool Warned;
    };
    const Case cases[] = {
        { "a backup that may be written", true, OldText, false },
        { "no backup", false, nullptr, true },
    };
    const std::string folder = QFile::encodeName(Folder.path()).toStdString();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Messages.Shown.clear();
        WriteFile("page.htm", OldText);
        if (c.BackupThere) {
            WriteFile("page.BAK", OlderText);
        } else {
            QFile::remove(PathOf("page.BAK"));
        }
        TEditForm* editor = OpenEditor("page.htm");
        TypeText(*editor, "new text");
        struct stat before { };
        ASSERT_EQ(stat(Native("page.htm").c_str(), &before), 0);
        if (root) {
            // With "nobody" as its owner the page stays writable for the user who saves, and only
            // the folder refuses.
            ASSERT_EQ(chown(Native("page.htm").c_str(), Nobody, Nobody), 0);
            if (c.BackupThere) {
                ASSERT_EQ(chown(Native("page.BAK").c_str(), Nobody, Nobody), 0);
            }
            ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
        }
        // 0555 lets files in the folder be opened but none be created, renamed or removed, which
        // rules out a temporary file.
        ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
        // Only the effective user changes; the real one stays root, which is what allows
        // seteuid(0) afterwards.
        if (root && seteuid(Nobody) != 0) {
            chmod(folder.c_str(), 0700);
            GTEST_SKIP() << "cannot act as nobody";
        }
        const TSaveOutcome outcome = editor->Save1Click();
        if (root) {
            ASSERT_EQ(seteuid(0), 0);
        }
        chmod(folder.c_str(), 0700);

        EXPECT_EQ(outcome, TSaveOutcome::Saved);
        EXPECT_EQ(ReadFile("page.htm"), "new text");
        struct stat after { };
        ASSERT_EQ(stat(Native("page.htm").c_str(), &after), 0);
        // The same inode shows that the file was written in place; a new file moved over the name
        // would have another.
        EXPECT_EQ(after.st_ino, before.st_ino);
        if (c.Backup) {
            EXPECT_EQ(ReadFile("page.BAK"), c.Backup);
        } else {
            EXPECT_FALSE(Exists("page.BAK"));
        }
        ASSERT_EQ(Messages.Shown.size(), c.Warned ? 1u : 0u);
        if (c.Warned) {
            EXPECT_EQ(Messages.Shown[0].Type, TMsgDlgType::mtWarning);
            EXPECT_EQ(Messages.Shown[0].Text,
                "page.htm was saved, but no backup copy of the old file could be kept.");
        }
        EXPECT_FALSE(editor->Memo1->document()->isModified());
        editor->parentWidget()->close();
        FlushDeletes();
    }
}

// A folder and a file that both refuse this user leave the read-only warning
// and the save dialog, as before.
TEST_F(SaveFaultsTest, AFileThatMayNotBeWrittenInAFolderWithoutWriteAccessIsSavedAs)
{
    constexpr uid_t Nobody = 65534;
    const bool root = geteuid() == 0;
    TEditForm* editor = OpenEditor("page.htm");
    TypeText(*editor, "new text");
    const std::string folder = QFile::encodeName(Folder.path()).toStdString();
    // Under root the page stays root's, and 0644 lets "nobody" read but not write it. Any other
    // user owns the page, so the branch below takes away even the owner's right to write.
    ASSERT_EQ(chmod(Native("page.htm").c_str(), 0644), 0);
    if (root) {
        ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
    } else {
        ASSERT_EQ(chmod(Native("page.htm").c_str(), 0444), 0);
    }
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    if (root && seteuid(Nobody) != 0) {
        chmod(folder.c_str(), 0700);
        GTEST_SKIP() << "cannot act as nobody";
    }
    const TSaveOutcome outcome = editor->Save1Click();
    if (root) {
        ASSERT_EQ(seteuid(0), 0);
    }
    chmod(folder.c_str(), 0700);
    // No save name is queued here, so the dialog after the warning ends in a cancel and both files
    // stay as they were.
    EXPECT_EQ(outcome, TSaveOutcome::Cancelled);
    ASSERT_EQ(Messages.Shown.size(), 1u);
    EXPECT_EQ(Messages.Shown[0].Text, "page.htm is read only.");
    EXPECT_EQ(ReadFile("page.htm"), OldText);
    EXPECT_EQ(ReadFile("page.BAK"), OlderText);
    ExpectOnlyThePage();
}

// As root the owner of any file is kept by giving it to the new one; "nobody"
// cannot do that, so a file of another owner that nobody may write is written
// in place, and keeps its owner.
TEST_F(SaveFaultsTest, AFileOfAnotherOwnerKeepsItsOwner)
{
    constexpr uid_t Nobody = 65534;
    constexpr uid_t Other = 4242;
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to give a file to another owner";
    }
    const std::string folder = QFile::encodeName(Folder.path()).toStdString();
    struct Case {
        const char* Name;
        uid_t Saver;
        bool InPlace;
    };
    const Case cases[] = {
        { "root", 0, false },
        { "nobody", Nobody, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteFile("page.htm", OldText);
        ASSERT_EQ(chown(Native("page.htm").c_str(), Other, Other), 0);
        // The user "nobody" may write the page through 0666 and create files in the folder through
        // 0777, so missing access is not what leads to writing in place: it is the owner, which a
        // new file could not keep.
        ASSERT_EQ(chmod(Native("page.htm").c_str(), 0666), 0);
        ASSERT_EQ(chmod(folder.c_str(), 0777), 0);
        struct stat before { };
        ASSERT_EQ(stat(Native("page.htm").c_str(), &before), 0);
        if (c.Saver != 0 && seteuid(c.Saver) != 0) {
            GTEST_SKIP() << "cannot act as nobody";
        }
        TSaveReport report;
        const std::optional<TSaveError> error
            = SaveFileSafely(Native("page.htm"), "saved", {}, &report);
        if (c.Saver != 0) {
            ASSERT_EQ(seteuid(0), 0);
        }
        chmod(folder.c_str(), 0700);
        EXPECT_EQ(error, std::nullopt);
        EXPECT_EQ(report.InPlace, c.InPlace);
        EXPECT_FALSE(report.NoBackup);
        struct stat after { };
        ASSERT_EQ(stat(Native("page.htm").c_str(), &after), 0);
        EXPECT_EQ(after.st_uid, Other);
        EXPECT_EQ(after.st_gid, Other);
        EXPECT_EQ(after.st_mode & 07777, 0666u);
        // Root's save puts a new file in place, with another inode but the old owner given to it;
        // the other save keeps the inode.
        EXPECT_EQ(after.st_ino == before.st_ino, c.InPlace);
        EXPECT_EQ(ReadFile("page.htm"), "saved");
        EXPECT_EQ(ReadFile("page.BAK"), OldText);
        ExpectOnlyThePage();
    }
}

TEST_F(SaveFaultsTest, SetIdBitsAreNeverCarriedOntoNewContent)
{
    struct Case {
        mode_t Mode;
        mode_t Saved;
    };
    // 04000 and 02000 are the set-user-id and set-group-id bits and must go; the sticky bit 01000
    // and the permissions stay. So 06775 becomes 0775, and 01755 is unchanged.
    const Case cases[] = {
        { 04755, 0755 },
        { 02750, 0750 },
        { 06775, 0775 },
        { 01755, 01755 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Mode);
        ASSERT_EQ(chmod(Native("page.htm").c_str(), c.Mode), 0);
        // The system may drop such bits on its own, so the starting mode is checked; otherwise the
        // test could pass without the save doing anything.
        ASSERT_EQ(ModeOf("page.htm"), c.Mode);
        ASSERT_EQ(SaveFileSafely(Native("page.htm"), "saved"), std::nullopt);
        EXPECT_EQ(ModeOf("page.htm"), c.Saved);
        // Written in place, when the folder takes no new file, the same.
        ASSERT_EQ(chmod(Native("page.htm").c_str(), c.Mode), 0);
        const std::string folder = QFile::encodeName(Folder.path()).toStdString();
        const bool root = geteuid() == 0;
        ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
        TSaveReport report;
        std::optional<TSaveError> error;
        // EACCES at the first step makes the save write in place, while EIO at the same step, in
        // the failed-step test, ends it with an error.
        if (root) {
            // Root writes anywhere: the folder refuses the temporary file through the hook.
            error = SaveFileSafely(
                Native("page.htm"), "in place",
                [](TSaveStep step) { return step == TSaveStep::MakeTemporary ? EACCES : 0; },
                &report);
        } else {
            error = SaveFileSafely(Native("page.htm"), "in place", {}, &report);
        }
        // The next row's first save needs a folder that takes new files.
        chmod(folder.c_str(), 0700);
        EXPECT_EQ(error, std::nullopt);
        EXPECT_TRUE(report.InPlace);
        EXPECT_EQ(ModeOf("page.htm"), c.Saved);
        EXPECT_EQ(ReadFile("page.htm"), "in place");
    }
}

TEST_F(SaveFaultsTest, PermissionsSurviveASave)
{
    for (const mode_t mode : { 0640, 0600, 0755, 0604 }) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(chmod(Native("page.htm").c_str(), mode), 0);
        ASSERT_EQ(SaveFileSafely(Native("page.htm"), "saved"), std::nullopt);
        EXPECT_EQ(ModeOf("page.htm"), mode);
        EXPECT_EQ(ReadFile("page.htm"), "saved");
    }
    // A new file gets the mode new files get.
    const mode_t mask = umask(022);
    // The mask can be read only by setting one, so the value just taken is put back at once. With
    // a mask of 022 the new file below gets 0666 less 022, that is 0644.
    umask(mask);
    ASSERT_EQ(SaveFileSafely(Native("fresh.htm"), "fresh"), std::nullopt);
    EXPECT_EQ(ModeOf("fresh.htm"), 0666 & ~mask);
}

TEST_F(SaveFaultsTest, ASymbolicLinksTargetIsTheFileSaved)
{
    QDir(Folder.path()).mkdir("real");
    WriteFile("real/target.htm", OldText);
    ASSERT_EQ(symlink("real/target.htm", Native("link.htm").c_str()), 0);
    TEditForm* editor = OpenEditor("link.htm");
    EXPECT_EQ(MemoText(*editor), OldText);
    TypeText(*editor, "through the link");
    EXPECT_EQ(editor->Save1Click(), TSaveOutcome::Saved);

    // A save that replaced the name link.htm would turn the link into a plain file; the text must
    // reach the target instead, with the backup beside it.
    EXPECT_TRUE(QFileInfo(PathOf("link.htm")).isSymLink());
    EXPECT_EQ(ReadFile("real/target.htm"), "through the link");
    EXPECT_EQ(ReadFile("real/target.BAK"), OldText);
    EXPECT_EQ(QDir(PathOf("real")).entryList(QDir::Files | QDir::Hidden),
        QStringList({ "target.BAK", "target.htm" }));
}

TEST_F(SaveFaultsTest, OnlyAPlainFileIsReplaced)
{
    QDir(Folder.path()).mkdir("folder.htm");
    // A folder bears the page's name here; it must be refused with EISDIR and stay where it is.
    const std::optional<TSaveError> error = SaveFileSafely(Native("folder.htm"), "x");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Error, EISDIR);
    EXPECT_TRUE(QFileInfo(PathOf("folder.htm")).isDir());
}

// Attributes that cannot be read do not count as read only: the save goes on
// and reports what stops it.
TEST_F(SaveFaultsTest, AnUnreadableAttributeLetsTheSaveReportItsOwnError)
{
    TEditForm* editor = OpenEditor("page.htm");
    // The folder "gone" does not exist, so the save can create nothing there and fails with
    // ENOENT.
    editor->FileName = PathOf("gone/page.htm");
    EXPECT_FALSE(IsReadOnlyFile(Native("gone/page.htm")));
    EXPECT_EQ(editor->Save1Click(), TSaveOutcome::Failed);
    // No save dialog may appear: that is the way out for read-only files, and a missing file is
    // not counted as one.
    EXPECT_TRUE(Dialogs.SaveProposed.empty());
    ASSERT_EQ(Messages.Shown.size(), 1u);
    EXPECT_NE(Messages.Shown[0].Text.find(std::strerror(ENOENT)), std::string::npos);
    ExpectOnlyThePage();
}
