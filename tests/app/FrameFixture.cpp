/*
 * Replaces the program's message boxes and dialogs during tests and gives the tests a shown main
 * frame with a folder for files. Each replacement installs itself as the sink when built and puts
 * the earlier one back when destroyed. A test queues its answers first; a command then takes the
 * one at the front, and what it asked is recorded. With no answer queued a file or font dialog
 * counts as cancelled, so no test waits for a user.
 */
#include "FrameFixture.h"

#include "app/Mdiedit.h"
#include "app/SourceMemo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>

#include <fstream>
#include <iterator>

TFrameMessages::TFrameMessages()
    : FPrevious(SetMessageSink(this))
{
}

TFrameMessages::~TFrameMessages()
{
    SetMessageSink(FPrevious);
}

// Queued answers go first, whatever buttons are offered. Without one, OK is preferred, then Yes,
// then No, so a question with Yes, No and Cancel gets Yes.
TModalResult TFrameMessages::Show(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons)
{
    Shown.push_back({ text, type, buttons });
    if (!Answers.empty()) {
        const TModalResult answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
    if (buttons & mbOK) {
        return TModalResult::mrOk;
    }
    if (buttons & mbYes) {
        return TModalResult::mrYes;
    }
    return (buttons & mbNo) ? TModalResult::mrNo : TModalResult::mrCancel;
}

TModalResult TFrameMessages::Ask(
    const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, TMsgDlgBtn defaultButton)
{
    // Only Ask records a default button, so Defaults can be shorter than Shown.
    Defaults.push_back(defaultButton);
    return Show(text, type, buttons);
}

TFrameDialogs::TFrameDialogs()
    : FPrevious(SetDialogSink(this))
    , FPreviousEditor(SetEditorDialogSink(this))
{
}

TFrameDialogs::~TFrameDialogs()
{
    // Undone in the reverse order of the constructor.
    SetEditorDialogSink(FPreviousEditor);
    SetDialogSink(FPrevious);
}

bool TFrameDialogs::ExecuteOpen(TOpenDialog& dialog, QWidget*)
{
    OpenFilters.append(dialog.Filter);
    if (OpenAnswers.empty()) {
        return false;
    }
    // An empty answer means Cancel, but it has already cleared the dialog's name here. ExecuteSave
    // leaves the name alone in that case.
    dialog.FileName = OpenAnswers.front();
    OpenAnswers.pop_front();
    return !dialog.FileName.isEmpty();
}

bool TFrameDialogs::ExecutePrint(TPrintDialog&, QPrinter&, QWidget*)
{
    return false;
}

// 0 is QDialog::Rejected, so the dialog counts as cancelled without being shown.
int TFrameDialogs::ShowModal(QDialog&)
{
    return 0;
}

bool TFrameDialogs::ExecuteSave(TSaveDialog& dialog, QWidget*)
{
    // Recorded before the answer overwrites the name the program proposed.
    SaveProposed.push_back(dialog.FileName);
    SaveFilters.append(dialog.Filter);
    if (SaveAnswers.empty()) {
        return false;
    }
    const QString answer = SaveAnswers.front();
    SaveAnswers.pop_front();
    if (answer.isEmpty()) {
        return false;
    }
    dialog.FileName = answer;
    return true;
}

bool TFrameDialogs::ExecuteFont(TFontDialog& dialog, QWidget*)
{
    FontsOffered.push_back(dialog.Font);
    if (FontAnswers.empty()) {
        return false;
    }
    dialog.Font = FontAnswers.front();
    FontAnswers.pop_front();
    return true;
}

bool TFrameDialogs::ExecutePrinterSetup(QPrinter&, QWidget*)
{
    ++PrintSetups;
    return true;
}

// Sends the output to a PDF file, so no real printer is needed. PrintFile is not used up and stays
// in force until the test changes it.
bool TFrameDialogs::ExecuteTextPrint(QPrinter& printer, QWidget*)
{
    if (PrintFile.isEmpty()) {
        return false;
    }
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(PrintFile);
    return true;
}

FrameTest::FrameTest()
    : Frame(std::make_unique<TFrameForm>())
{
    Frame->Browser = &Preview;
    Frame->show();
}

FrameTest::~FrameTest()
{
    // Members are destroyed only after this body, so the frame goes while Preview, to which it
    // holds a pointer, still exists.
    Frame.reset();
    FlushDeletes();
}

QString FrameTest::PathOf(const QString& name) const
{
    return Folder.filePath(name);
}

void FrameTest::WriteFile(const QString& name, const std::string& bytes) const
{
    // Binary mode keeps line ends as given, so tests can compare exact bytes.
    std::ofstream file(QFile::encodeName(PathOf(name)).toStdString(), std::ios::binary);
    file << bytes;
}

std::string FrameTest::ReadFile(const QString& name) const
{
    std::ifstream file(QFile::encodeName(PathOf(name)).toStdString(), std::ios::binary);
    return { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
}

bool FrameTest::Exists(const QString& name) const
{
    return QFileInfo::exists(PathOf(name));
}

// Hidden and system files are listed too, so a stray file left by a command shows up.
QStringList FrameTest::Entries() const
{
    return QDir(Folder.path())
        .entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

TEditForm* FrameTest::OpenEditor(const QString& name)
{
    // Queued first, because OpenChild asks for the file name while it runs.
    Dialogs.OpenAnswers.push_back(PathOf(name));
    return Frame->OpenChild();
}

// Objects given to deleteLater wait for an event loop, so their deletion is forced here. The null
// receiver means those of every object.
void FrameTest::FlushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString MemoText(const TEditForm& editor)
{
    return editor.Memo1->Text();
}

// Replaces the text as an edit that can be undone, whereas setPlainText would empty the undo
// history.
void TypeText(TEditForm& editor, const QString& text)
{
    editor.Memo1->selectAll();
    editor.Memo1->insertPlainText(text);
}
