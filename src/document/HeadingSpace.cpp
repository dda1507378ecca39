#include "document/HeadingSpace.h"

#include "document/SectionList.h"
#include "surface/MulDiv.h"

namespace {

// The gap at a base font size of 12; an unknown level gets the gap of level 4.
int32_t GapAt12Points(int16_t headLevel)
{
    switch (headLevel) {
    case 1:
        return 16;
    case 2:
        return 12;
    case 3:
        return 10;
    case 5:
        return 6;
    case 6:
        return 4;
    default:
        return 8;
    }
}

} // namespace

THeadingSpace::THeadingSpace(int16_t headLevel)
    : HeadLevel(headLevel)
{
}

std::unique_ptr<TSectionBase> THeadingSpace::Duplicate(TSectionList* document) const
{
    auto copy = MakeStored<THeadingSpace>(ArenaOf(document), HeadLevel);
    copy->BlockHeight = BlockHeight;
    return copy;
}

void THeadingSpace::RefreshHeight()
{
    BlockHeight = MulDiv(GapAt12Points(HeadLevel), Document->FontSize, 12);
}
