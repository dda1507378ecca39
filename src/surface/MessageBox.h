#pragma once

#include <string>

enum class TMsgDlgType { mtError, mtWarning, mtInformation, mtConfirmation };

enum TMsgDlgBtn : int {
    mbOK = 1,
    mbCancel = 2,
    mbYes = 4,
    mbNo = 8,
    // For a file changed elsewhere: read it again, or write over it.
    mbReload = 16,
    mbOverwrite = 32,
};
using TMsgDlgButtons = int;

enum class TModalResult { mrNone, mrOk, mrCancel, mrYes, mrNo, mrReload, mrOverwrite };

// Where message boxes go: the Qt backend shows them, tests record and answer,
// command-line tools print them.
class TMessageSink {
public:
    virtual ~TMessageSink() = default;
    virtual TModalResult Show(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons)
        = 0;
    // A box whose default button (the one Enter presses) is defaultButton. A
    // sink that shows no buttons answers as Show does.
    virtual TModalResult Ask(
        const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, TMsgDlgBtn defaultButton)
    {
        static_cast<void>(defaultButton);
        return Show(text, type, buttons);
    }
};

// The first of OK, Yes, No, Cancel that the buttons offer; mrNone if none.
TModalResult FirstOfferedAnswer(TMsgDlgButtons buttons);

// Shows a modal message box. With no sink installed the text goes to standard
// error and the answer is FirstOfferedAnswer.
TModalResult MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons);

// A message box whose default button is defaultButton, for questions whose
// safe answer is not the first one offered. With no sink installed the text
// goes to standard error and the default button is the answer.
TModalResult MessageDlg(
    const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, TMsgDlgBtn defaultButton);

// Installs a sink (nullptr restores the default) and returns the previous one.
TMessageSink* SetMessageSink(TMessageSink* sink);
