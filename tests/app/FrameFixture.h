#pragma once

// A shown frame in a folder of its own, whose message boxes, dialogs and
// previews are answered and recorded.

#include "app/BrowserHost.h"
#include "app/CommonDialogs.h"
#include "app/EditorDialogs.h"
#include "app/Mdiframe.h"
#include "surface/MessageBox.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

class TEditForm;

// Records message boxes; answers from Answers in turn, then with the first of
// OK, Yes, No, Cancel that is offered.
class TFrameMessages : public TMessageSink {
public:
    struct TShown {
        std::string Text;
        TMsgDlgType Type;
        TMsgDlgButtons Buttons;
    };

    TFrameMessages();
    ~TFrameMessages() override;
    TModalResult Show(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons) override;
    // Recorded and answered as Show, with the default button noted.
    TModalResult Ask(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons,
        TMsgDlgBtn defaultButton) override;

    std::vector<TShown> Shown;
    // The default button of each question asked with one.
    std::vector<TMsgDlgBtn> Defaults;
    std::deque<TModalResult> Answers;

private:
    TMessageSink* FPrevious;
};

// Answers the frame's and the editors' dialogs from queues: an empty name
// cancels a file dialog, and an empty queue cancels every dialog.
class TFrameDialogs : public TDialogSink, public TEditorDialogSink {
public:
    TFrameDialogs();
    ~TFrameDialogs() override;

    bool ExecuteOpen(TOpenDialog& dialog, QWidget* parent) override;
    bool ExecutePrint(TPrintDialog& dialog, QPrinter& printer, QWidget* parent) override;
    int ShowModal(QDialog& dialog) override;
    bool ExecuteSave(TSaveDialog& dialog, QWidget* parent) override;
    bool ExecuteFont(TFontDialog& dialog, QWidget* parent) override;
    bool ExecutePrinterSetup(QPrinter& printer, QWidget* parent) override;
    // The printer writes PrintFile as PDF; an empty name cancels.
    bool ExecuteTextPrint(QPrinter& printer, QWidget* parent) override;

    std::deque<QString> OpenAnswers;
    std::deque<QString> SaveAnswers;
    // The names proposed to the save dialog, one per showing.
    std::vector<QString> SaveProposed;
    QStringList SaveFilters;
    // The font each font dialog started from.
    std::vector<QFont> FontsOffered;
    QStringList OpenFilters;
    QString PrintFile;
    int PrintSetups = 0;
    std::deque<QFont> FontAnswers;

private:
    TDialogSink* FPrevious;
    TEditorDialogSink* FPreviousEditor;
};

class TPreviewRecorder : public TBrowserHost {
public:
    void ShowPage(const QString& fileName) override { Pages.push_back(fileName); }

    std::vector<QString> Pages;
};

class FrameTest : public ::testing::Test {
protected:
    FrameTest();
    ~FrameTest() override;

    QString PathOf(const QString& name) const;
    void WriteFile(const QString& name, const std::string& bytes) const;
    std::string ReadFile(const QString& name) const;
    bool Exists(const QString& name) const;
    // The folder's entries, sorted.
    QStringList Entries() const;
    // An editor with the file opened through the frame's "&Open...".
    TEditForm* OpenEditor(const QString& name);
    // Runs the deletions that closed windows asked for.
    static void FlushDeletes();

    QTemporaryDir Folder;
    TFrameMessages Messages;
    TFrameDialogs Dialogs;
    TPreviewRecorder Preview;
    std::unique_ptr<TFrameForm> Frame;
};

// The text of the editor's memo, line ends as "\n".
QString MemoText(const TEditForm& editor);
// Replaces the memo's text as typing would, setting the modified flag.
void TypeText(TEditForm& editor, const QString& text);
