/*
 * Sends each message box to one installed sink, held by a plain pointer that is never deleted
 * here, so a sink must be taken out before it is destroyed. Without a sink the text is printed and
 * the answer is worked out from the buttons.
 */
#include "surface/MessageBox.h"

#include <cstdio>

namespace {

TMessageSink* Current = nullptr;

} // namespace

TModalResult FirstOfferedAnswer(TMsgDlgButtons buttons)
{
    if (buttons & mbOK) {
        return TModalResult::mrOk;
    }
    if (buttons & mbYes) {
        return TModalResult::mrYes;
    }
    if (buttons & mbNo) {
        return TModalResult::mrNo;
    }
    if (buttons & mbCancel) {
        return TModalResult::mrCancel;
    }
    return TModalResult::mrNone;
}

TModalResult MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons)
{
    if (Current) {
        return Current->Show(text, type, buttons);
    }
    std::fprintf(stderr, "%s\n", text.c_str());
    return FirstOfferedAnswer(buttons);
}

TModalResult MessageDlg(
    const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, TMsgDlgBtn defaultButton)
{
    if (Current) {
        return Current->Ask(text, type, buttons, defaultButton);
    }
    std::fprintf(stderr, "%s\n", text.c_str());
    // A single button is also a mask of one, so mbNo gives mrNo here.
    return FirstOfferedAnswer(defaultButton);
}

TMessageSink* SetMessageSink(TMessageSink* sink)
{
    TMessageSink* previous = Current;
    Current = sink;
    return previous;
}
