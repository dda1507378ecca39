/*
 * Finds the block at a height through BlockAt and, in a TSection, moves blockTop down to the
 * line's top.
 */
#include "document/Section.h"
#include "document/SectionList.h"

TSectionBase* TSectionList::BlockAtLineTop(TCoord pos, TCoord& blockTop, int& index) const
{
    TSectionBase* block = BlockAt(pos, blockTop, index);
    if (const auto* section = dynamic_cast<const TSection*>(block)) {
        TCoord lineTop = 0;
        section->LineAtY(pos - blockTop, lineTop);
        blockTop += lineTop;
    }
    return block;
}
