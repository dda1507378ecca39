#include "document/Section.h"
#include "document/SectionList.h"

TSectionBase* TSectionList::BlockAtLineTop(int32_t pos, int32_t& blockTop, int& index) const
{
    TSectionBase* block = BlockAt(pos, blockTop, index);
    if (const auto* section = dynamic_cast<const TSection*>(block)) {
        int16_t lineTop = 0;
        section->LineAtY(pos - blockTop, lineTop);
        blockTop += lineTop;
    }
    return block;
}
