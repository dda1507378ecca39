/*
 * Holds the shared equipment of the browser window tests: replacements for the message boxes, the
 * screen and the dialogs, and a fixture that shows a window using them. Each replacement installs
 * itself in its constructor, keeps the one it displaced and puts that back in its destructor, so
 * nested ones must end in the reverse order of their making. What the window says, plays, starts
 * or opens is kept in members for the tests to read.
 */
#include "BrowserTest.h"

#include "images/Resources.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QPrinter>

#include <filesystem>
#include <fstream>

TMessageRecorder::TMessageRecorder()
    : FPrevious(SetMessageSink(this))
{
}

TMessageRecorder::~TMessageRecorder()
{
    SetMessageSink(FPrevious);
}

// A box that has an OK button is answered with OK and every other with Yes, whatever it offers.
// Answers and Defaults are not touched here.
TModalResult TMessageRecorder::Show(const std::string& text, TMsgDlgType, TMsgDlgButtons buttons)
{
    Texts.push_back(text);
    return buttons & mbOK ? TModalResult::mrOk : TModalResult::mrYes;
}

// Answers are used up from the front. With No and Yes queued, three questions get No, Yes and Yes.
TModalResult TMessageRecorder::Ask(
    const std::string& text, TMsgDlgType, TMsgDlgButtons, TMsgDlgBtn defaultButton)
{
    Texts.push_back(text);
    Defaults.push_back(defaultButton);
    if (Answers.empty()) {
        return TModalResult::mrYes;
    }
    const TModalResult answer = Answers.front();
    Answers.pop_front();
    return answer;
}

// FScreen is declared before FPrevious, so it is already constructed when its address is installed
// here.
TQtScreenScope::TQtScreenScope()
    : FPrevious(SetScreen(&FScreen))
{
}

TQtScreenScope::~TQtScreenScope()
{
    SetScreen(FPrevious);
}

TDialogAnswers::TDialogAnswers()
    : FPrevious(SetDialogSink(this))
{
}

TDialogAnswers::~TDialogAnswers()
{
    SetDialogSink(FPrevious);
}

// The folder is noted before the check for a cancel, so cancelled dialogs are recorded too; their
// FileName stays as it was.
bool TDialogAnswers::ExecuteOpen(TOpenDialog& dialog, QWidget*)
{
    OpenInitialDirs.push_back(dialog.InitialDir);
    if (OpenFileName.isEmpty()) {
        return false;
    }
    dialog.FileName = OpenFileName;
    return true;
}

// PrintOffered is copied before the answers are written into the dialog, so it keeps the settings
// the program offered. A cancel changes neither the printer nor the dialog.
bool TDialogAnswers::ExecutePrint(TPrintDialog& dialog, QPrinter& printer, QWidget*)
{
    PrintOffered = dialog;
    if (PrintFile.isEmpty()) {
        return false;
    }
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(PrintFile);
    dialog.PrintRange = Range;
    dialog.FromPage = FromPage;
    dialog.ToPage = ToPage;
    return true;
}

// No event loop is run as exec would do; the call returns as soon as OnModal has acted. Without an
// OnModal the dialog counts as rejected.
int TDialogAnswers::ShowModal(QDialog& dialog)
{
    ++ModalCount;
    dialog.show();
    const int result = OnModal ? OnModal(dialog) : QDialog::Rejected;
    dialog.hide();
    return result;
}

// The recording procedures are set before the show, because showing the window loads the page
// given as an argument.
BrowserTest::BrowserTest(QStringList arguments)
{
    InitLayoutEngine();
    Form = std::make_unique<TForm1>(std::move(arguments));
    Form->SoundProc = [this](const std::string& fileName) { Played.push_back(fileName); };
    Form->ExecProc = [this](const std::string& program, const QStringList& programArguments) {
        Started.push_back({ program, programArguments });
    };
    Form->OpenUrlProc = [this](const QUrl& url) { Opened.push_back(url.toString()); };
    Form->show();
    Settle();
}

// The lists that the procedures write to are declared after Form and would be destroyed before it,
// so the window is ended here while they still exist.
BrowserTest::~BrowserTest()
{
    Form.reset();
}

std::string BrowserTest::PathOf(const std::string& relative) const
{
    return Dir.filePath(QString::fromStdString(relative)).toStdString();
}

// Binary mode keeps line ends as given, and the temporary stream closes with its statement, so the
// file is complete when the path is returned.
std::string BrowserTest::WriteFile(const std::string& relative, const std::string& content)
{
    const std::string path = PathOf(relative);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

void BrowserTest::OpenThroughMenu(const std::string& relative)
{
    Dialogs.OpenFileName = QString::fromStdString(PathOf(relative));
    Form->Open1->trigger();
}

// Handling one event may post others, such as a layout that asks for a paint, hence the repeated
// passes.
void BrowserTest::Settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

std::string LongPage(const std::string& title, int paragraphs)
{
    std::string page = "<title>" + title + "</title>";
    // Numbers start at 0, so 150 paragraphs run from 0 to 149.
    for (int i = 0; i < paragraphs; ++i) {
        page += "<p>Paragraph " + std::to_string(i) + " of the page, long enough to wrap.</p>";
    }
    return page;
}
