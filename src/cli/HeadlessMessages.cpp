/*
 * Takes over as the message sink while it lives and puts the earlier one back when destroyed, so
 * nested objects must end in reverse order.
 */
#include "cli/HeadlessMessages.h"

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
    return FirstOfferedAnswer(buttons);
}
