/*
 * A gap whose height follows the document's font size: 14 at size 12, 7 at size 6.
 */
#include "document/ParagraphSpace.h"

#include "document/SectionList.h"
#include "surface/MulDiv.h"

std::unique_ptr<TSectionBase> TParagraphSpace::Duplicate(TSectionList* document) const
{
    auto copy = MakeStored<TParagraphSpace>(ArenaOf(document));
    copy->BlockHeight = BlockHeight;
    return copy;
}

void TParagraphSpace::RefreshHeight()
{
    // Document must be set by now; AttachTo stores it before it refreshes.
    BlockHeight = MulDiv(14, Document->FontSize, 12);
}
