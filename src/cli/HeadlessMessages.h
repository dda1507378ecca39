#pragma once

#include "surface/MessageBox.h"

#include <set>
#include <string>

// Message boxes of a mode without windows: each text is printed once on
// standard error (a page is laid out more than once on its way to a file) and
// answered with the first button offered, as OK closes a box.
class THeadlessMessages : public TMessageSink {
public:
    THeadlessMessages();
    ~THeadlessMessages() override;
    THeadlessMessages(const THeadlessMessages&) = delete;
    THeadlessMessages& operator=(const THeadlessMessages&) = delete;

    TModalResult Show(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons) override;

private:
    TMessageSink* FPrevious;
    std::set<std::string> FShown;
};
