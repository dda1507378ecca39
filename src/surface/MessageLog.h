#pragma once

#include "surface/MessageBox.h"

#include <string>
#include <vector>

// Records the texts of the message boxes instead of showing them, and answers
// each with OK, for its lifetime; the sink it replaced comes back after it.
class TMessageLog : public TMessageSink {
public:
    TMessageLog();
    ~TMessageLog() override;
    TMessageLog(const TMessageLog&) = delete;
    TMessageLog& operator=(const TMessageLog&) = delete;

    TModalResult Show(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons) override;

    std::vector<std::string> Texts;

private:
    TMessageSink* FPrevious;
};
