/*
 * Loads pages from disk into the memo and writes them back, guarding edits in the memo and changes
 * made to the file by others. Open and ReopenWithEncoding read the bytes, fill the memo and then
 * stamp the file. Saving runs from Save1Click or SaveAs1Click through WritePage, which compares
 * that stamp with the disk, to WriteNow. FormActivate makes the same comparison outside a save.
 * The stamp must be taken again after a load or a successful write, or the editor's own write
 * would look like a foreign change.
 */
#include "app/Mdiedit.h"

#include "app/CommonDialogs.h"
#include "app/HandlerErrors.h"
#include "app/SafeSave.h"
#include "app/Settings.h"
#include "app/SourceMemo.h"
#include "surface/Exceptions.h"
#include "surface/MessageBox.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

// The name in the encoding the file system expects, which need not be UTF-8; ShownName is for
// messages only.
std::string NativeName(const QString& fileName)
{
    return QFile::encodeName(fileName).toStdString();
}

// A file name as message boxes show it: UTF-8, as every engine text.
std::string ShownName(const QString& fileName)
{
    return fileName.toStdString();
}

std::string ReadPageFile(const QString& fileName)
{
    const std::string path = NativeName(fileName);
    // Tested first because some platforms open a folder as a stream and fail only when it is read.
    if (QFileInfo(fileName).isDir()) {
        throw EInOutError("Cannot open " + ShownName(fileName) + ": it is a folder.");
    }
    // Binary keeps line ends and bytes as stored; decoding is the memo's work.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw EInOutError("Cannot open " + ShownName(fileName) + ": " + std::strerror(errno) + ".");
    }
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) {
        throw EInOutError("Cannot read " + ShownName(fileName) + ".");
    }
    return bytes;
}

// A name chosen without an extension is a page: ".htm" is added. A leading
// "." begins a hidden name, not an extension.
QString WithPageExtension(const QString& fileName)
{
    // Only the last path part counts: "/v1.2/page" becomes "/v1.2/page.htm" and ".page" (dot at 0)
    // becomes ".page.htm", while "a.txt" (dot at 1) stays.
    const QString name = QFileInfo(fileName).fileName();
    return name.lastIndexOf('.') > 0 ? fileName : fileName + ".htm";
}

// An existing file is replaced only when the user says so; No is the default.
bool MayReplace(const QString& fileName)
{
    if (!QFileInfo::exists(fileName)) {
        return true;
    }
    const std::string question
        = ShownName(QFileInfo(fileName).fileName()) + " already exists. Do you want to replace it?";
    return MessageDlg(question, TMsgDlgType::mtConfirmation, mbYes | mbNo, mbNo)
        == TModalResult::mrYes;
}

} // namespace

void TEditForm::Open(const QString& fileName)
{
    // Read before anything is changed: if this throws, the name, text and title stay those of the
    // old page.
    std::string bytes = ReadPageFile(fileName);
    FileName = fileName;
    Memo1->LoadPage(std::move(bytes));
    Memo1->moveCursor(QTextCursor::Start);
    setWindowTitle(QFileInfo(fileName).fileName());
    ShowEncoding();
    NoteDiskStamp();
    Settings::NoteRecentFile(fileName);
}

// Ties the stamp to the name it was taken for, and forgets the last question so that the next
// foreign change is asked about.
void TEditForm::NoteDiskStamp()
{
    FStampedName = FileName;
    FDiskStamp = FileStampOf(NativeName(FileName));
    FAskedStamp = {};
}

bool TEditForm::ChangedOnDisk() const
{
    // A new page, a name just chosen in Save As, or a file absent when stamped has nothing to
    // compare with.
    if (FileName.isEmpty() || FileName != FStampedName || !FDiskStamp.Exists) {
        return false;
    }
    // A file removed meanwhile loses nothing by being written again.
    const TFileStamp now = FileStampOf(NativeName(FileName));
    return now.Exists && now != FDiskStamp;
}

TModalResult TEditForm::AskAboutDiskChange()
{
    // Coming back from the question activates the window: not asked again there.
    FAskedStamp = FileStampOf(NativeName(FileName));
    // Keeps FormActivate quiet while the box is up. FAskedStamp does so afterwards: after Cancel
    // the same disk version is not asked about on activation, but a further change is. WritePage
    // ignores it and asks at each save.
    FAsking = true;
    const std::string question = ShownName(QFileInfo(FileName).fileName())
        + " has changed on disk. Reload it, overwrite it, or cancel?";
    const TModalResult answer
        = MessageDlg(question, TMsgDlgType::mtWarning, mbReload | mbOverwrite | mbCancel, mbCancel);
    FAsking = false;
    return answer;
}

void TEditForm::ReloadPage()
{
    RunHandler([this] { Open(FileName); });
}

void TEditForm::FormActivate()
{
    if (FAsking || !ChangedOnDisk()) {
        return;
    }
    if (FileStampOf(NativeName(FileName)) == FAskedStamp) {
        return;
    }
    switch (AskAboutDiskChange()) {
    case TModalResult::mrReload:
        ReloadPage();
        break;
    // Not WritePage: the stamp still differs, so it would ask the same question again.
    case TModalResult::mrOverwrite:
        WriteNow();
        break;
    default:
        break;
    }
}

void TEditForm::ReopenWithEncoding(TEncoding encoding)
{
    // Rereading drops the edits in the memo, so the closing question comes first; Cancel there, or
    // a failed save, stops the reopening.
    if (FileName.isEmpty() || !FormCloseQuery()) {
        return;
    }
    RunHandler([this, encoding] {
        // FileName is looked up after the question, since saving there may have given the page a
        // new name.
        Memo1->LoadPage(ReadPageFile(FileName), encoding);
        Memo1->moveCursor(QTextCursor::Start);
        ShowEncoding();
        NoteDiskStamp();
    });
}

TSaveOutcome TEditForm::Save1Click()
{
    // Neither a page without a name nor a read-only file can be written in place, so both go to
    // the dialog.
    if (FileName.isEmpty() || CheckReadOnly(FileName)) {
        return SaveAs1Click();
    }
    return WritePage();
}

TSaveOutcome TEditForm::SaveAs1Click()
{
    SaveFileDialog.Filter = PageFileFilter;
    SaveFileDialog.FileName = FileName;
    // A read-only choice is warned about, and a refused replacement asked
    // again, with the dialog.
    while (SaveFileDialog.Execute(this)) {
        const QString chosen = WithPageExtension(SaveFileDialog.FileName);
        if (CheckReadOnly(chosen) || !MayReplace(chosen)) {
            continue;
        }
        // Set before WritePage: with "a.htm" stamped and "b.htm" chosen, ChangedOnDisk sees
        // different names and asks nothing. Choosing "a.htm" again is still checked.
        FileName = chosen;
        setWindowTitle(QFileInfo(FileName).fileName());
        const TSaveOutcome outcome = WritePage();
        if (outcome == TSaveOutcome::Saved) {
            Settings::NoteRecentFile(FileName);
        }
        return outcome;
    }
    return TSaveOutcome::Cancelled;
}

// True means the file cannot be written and the user has been told, so callers only have to pick
// another way.
bool TEditForm::CheckReadOnly(const QString& fileName)
{
    if (!IsReadOnlyFile(NativeName(fileName))) {
        return false;
    }
    MessageDlg(
        ShownName(QFileInfo(fileName).fileName()) + " is read only.", TMsgDlgType::mtWarning, mbOK);
    return true;
}

TSaveOutcome TEditForm::WritePage()
{
    if (ChangedOnDisk()) {
        switch (AskAboutDiskChange()) {
        case TModalResult::mrReload:
            ReloadPage();
            // Nothing was written, so a reload does not count as saved.
            return TSaveOutcome::Cancelled;
        case TModalResult::mrOverwrite:
            break;
        default:
            return TSaveOutcome::Cancelled;
        }
    }
    return WriteNow();
}

// Writes without asking about the disk; callers settle that first. Failure leaves the modified
// flag and the stamp alone, so closing still offers to save.
TSaveOutcome TEditForm::WriteNow()
{
    TSaveReport report;
    const std::optional<TSaveError> error
        = SaveFileSafely(NativeName(FileName), Memo1->PageBytes(), {}, &report);
    if (error) {
        MessageDlg(SaveErrorText(ShownName(FileName), *error), TMsgDlgType::mtError, mbOK);
        return TSaveOutcome::Failed;
    }
    Memo1->document()->setModified(false);
    ShowEncoding();
    NoteDiskStamp();
    // A missing backup is only a warning: the page itself is on disk and the outcome stays Saved.
    if (report.NoBackup) {
        MessageDlg(ShownName(QFileInfo(FileName).fileName())
                + " was saved, but no backup copy of the old file could be kept.",
            TMsgDlgType::mtWarning, mbOK);
    }
    return TSaveOutcome::Saved;
}

// True lets the window close. Unmodified text passes without a question; an answer other than Yes
// or No keeps the window.
bool TEditForm::FormCloseQuery()
{
    if (!Memo1->document()->isModified()) {
        return true;
    }
    const std::string question = "Save Changes to '" + ShownName(windowTitle()) + "'?";
    switch (MessageDlg(question, TMsgDlgType::mtConfirmation, mbYes | mbNo | mbCancel)) {
    case TModalResult::mrYes:
        // A cancelled save dialog still lets the window go; a failed save keeps it.
        return Save1Click() != TSaveOutcome::Failed;
    case TModalResult::mrNo:
        return true;
    default:
        return false;
    }
}

void TEditForm::closeEvent(QCloseEvent* event)
{
    if (FormCloseQuery()) {
        event->accept();
    } else {
        event->ignore();
    }
}
