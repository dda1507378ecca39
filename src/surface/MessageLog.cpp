/*
 * Installs itself as the message sink while it lives, so nested logs must be destroyed in reverse
 * order.
 */
#include "surface/MessageLog.h"

TMessageLog::TMessageLog()
    : FPrevious(SetMessageSink(this))
{
}

TMessageLog::~TMessageLog()
{
    SetMessageSink(FPrevious);
}

TModalResult TMessageLog::Show(const std::string& text, TMsgDlgType, TMsgDlgButtons)
{
    Texts.push_back(text);
    return TModalResult::mrOk;
}
