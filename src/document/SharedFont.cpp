/*
 * Moves a shared font to the look with the document's defaults, unless already there.
 */
#include "document/SharedFont.h"

void TSharedFont::ApplyDefaults(const TSectionList& document, TColor color)
{
    if (FLook->HasDefaults(document, color)) {
        return;
    }
    TMyFont refreshed(*FLook);
    refreshed.ApplyDefaults(document, color);
    Assign(refreshed);
}
