#pragma once

#include "app/CommonDialogs.h"
#include "app/Demounit.h"
#include "surface/MessageBox.h"
#include "surface/Screen.h"
#include "surface/qt/QtScreen.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Records every message box and answers with the first button offered; a
// question with a default button is answered from Answers in turn, then Yes.
class TMessageRecorder : public TMessageSink {
public:
    TMessageRecorder();
    ~TMessageRecorder() override;
    TModalResult Show(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons) override;
    TModalResult Ask(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons,
        TMsgDlgBtn defaultButton) override;

    std::vector<std::string> Texts;
    // The default button of each question, in turn.
    std::vector<TMsgDlgBtn> Defaults;
    std::deque<TModalResult> Answers;

private:
    TMessageSink* FPrevious;
};

// The Qt screen for the lifetime of the object, as the program has it.
class TQtScreenScope {
public:
    TQtScreenScope();
    ~TQtScreenScope();
    TQtScreenScope(const TQtScreenScope&) = delete;
    TQtScreenScope& operator=(const TQtScreenScope&) = delete;

private:
    TQtScreen FScreen;
    TScreen* FPrevious;
};

// Answers the dialogs as a user would, and notes what they were given.
class TDialogAnswers : public TDialogSink {
public:
    TDialogAnswers();
    ~TDialogAnswers() override;

    // The file chosen in the open dialog; empty: the user cancels.
    bool ExecuteOpen(TOpenDialog& dialog, QWidget* parent) override;
    // The printer prints to PrintFile as PDF; an empty name: the user cancels.
    bool ExecutePrint(TPrintDialog& dialog, QPrinter& printer, QWidget* parent) override;
    // The window is shown, OnModal acts in it and gives the result, and the
    // window is hidden again.
    int ShowModal(QDialog& dialog) override;

    QString OpenFileName;
    std::vector<QString> OpenInitialDirs;

    QString PrintFile;
    TPrintRange Range = TPrintRange::prAllPages;
    int FromPage = 1;
    int ToPage = 1;
    // The dialog's settings when it was shown.
    TPrintDialog PrintOffered;

    std::function<int(QDialog&)> OnModal;
    int ModalCount = 0;

private:
    TDialogSink* FPrevious;
};

// A shown browser window in a folder of its own, whose sounds and programs
// are recorded instead of played and started.
class BrowserTest : public ::testing::Test {
protected:
    struct TStart {
        std::string Program;
        QStringList Arguments;
    };

    explicit BrowserTest(QStringList arguments = {});
    ~BrowserTest() override;

    // Writes a file below the folder (making its folders) and answers its path.
    std::string WriteFile(const std::string& relative, const std::string& content);
    std::string PathOf(const std::string& relative) const;
    // Opens a file below the folder through "&Open" and its dialog.
    void OpenThroughMenu(const std::string& relative);
    // Lets posted events (paints, layouts) run.
    static void Settle();

    TQtScreenScope Screen;
    TMessageRecorder Messages;
    TDialogAnswers Dialogs;
    QTemporaryDir Dir;
    std::unique_ptr<TForm1> Form;
    std::vector<std::string> Played;
    std::vector<TStart> Started;
    // The addresses handed to the desktop.
    std::vector<QString> Opened;
};

// A page of numbered paragraphs, long enough to scroll and to print on
// several pages.
std::string LongPage(const std::string& title, int paragraphs);
