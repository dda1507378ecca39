/*
 * Takes over the message sink for its lifetime and answers each message at once, printing a text
 * only the first time.
 */
#include "app/HeadlessMessages.h"

#include <iostream>

THeadlessMessages::THeadlessMessages()
    : FPrevious(SetMessageSink(this))
{
}

THeadlessMessages::~THeadlessMessages()
{
    SetMessageSink(FPrevious);
}

TModalResult THeadlessMessages::Show(const std::string& text, TMsgDlgType, TMsgDlgButtons buttons)
{
    if (FShown.insert(text).second) {
        std::cerr << "tessalyn: " << text << '\n';
    }
    // Tested in this order: a box with Yes, No and Cancel answers Yes.
    if (buttons & mbOK) {
        return TModalResult::mrOk;
    }
    if (buttons & mbYes) {
        return TModalResult::mrYes;
    }
    if (buttons & mbNo) {
        return TModalResult::mrNo;
    }
    return buttons & mbCancel ? TModalResult::mrCancel : TModalResult::mrNone;
}
