#pragma once

#include "surface/MessageBox.h"

// Shows the engine's message boxes as modal QMessageBox dialogs over the
// active window. Install it with SetMessageSink at start.
class TQtMessageSink : public TMessageSink {
public:
    TModalResult Show(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons) override;
};
