#pragma once

#include "surface/MessageBox.h"

// Shows the engine's message boxes as modal QMessageBox dialogs over the
// active window. Install it with SetMessageSink at start.
class TQtMessageSink : public TMessageSink {
public:
    TModalResult Show(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons) override;
    TModalResult Ask(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons,
        TMsgDlgBtn defaultButton) override;

private:
    // defaultButton 0: the box's own choice.
    static TModalResult ShowBox(
        const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, int defaultButton);
};
