/*
 * Builds table cells in three ways: from a tag's attributes, as a copy for another document, and
 * as a filler for a grid position that another cell covers. The list of blocks is kept in the
 * storage ArenaOf gives for the document.
 */
#include "document/CellObj.h"

#include "document/SectionList.h"
#include "document/Table.h"

#include <algorithm>

namespace {

// Spans are 16-bit; a larger one is kept as large as the field allows.
int16_t SpanValue(int32_t value)
{
    // 40000 becomes 32767 instead of wrapping to a negative span. Only the upper end is limited,
    // as the callers pass values above 1.
    return static_cast<int16_t>(std::min<int32_t>(value, INT16_MAX));
}

} // namespace

TCellObj::TCellObj(TSectionList* document, TVertAlign aVAlign, const TAttributeList* attributes)
    : VertAlign(aVAlign)
    , Blocks(document, ArenaOf(document))
{
    if (!attributes) {
        return;
    }
    for (const auto& attribute : *attributes) {
        const int32_t value = attribute->Value;
        switch (attribute->Which) {
        case hsColSpan:
            // Smaller values leave the member's default in place.
            if (value > 1) {
                SpanCols = SpanValue(value);
            }
            break;
        case hsRowSpan:
            if (value > 1) {
                SpanRows = SpanValue(value);
            }
            break;
        case hsWidth:
            // A cell's 100 % is ignored, unlike a table's.
            if (value >= 1 && value <= 99) {
                PercentWidth = static_cast<int16_t>(value);
            }
            break;
        default:
            break;
        }
    }
}

TCellObj::TCellObj(TSectionList* document, const TCellObj& source)
    : SpanCols(source.SpanCols)
    , SpanRows(source.SpanRows)
    , SpanHeight(source.SpanHeight)
    , SpanWidth(source.SpanWidth)
    , ContentExtent(source.ContentExtent)
    , ContentOffset(source.ContentOffset)
    , VertAlign(source.VertAlign)
    , PercentWidth(source.PercentWidth)
    , Blocks(document, ArenaOf(document))
{
    // Copied tables have their blocks' fonts derived in their own cells.
    for (const auto& block : source.Blocks) {
        std::unique_ptr<TSectionBase> copy = block->Duplicate(document);
        // A nested table goes through AddTableWithFontsDerived instead of a plain Add. Ownership
        // is released from the base pointer and taken up at once by one of the table's type.
        if (dynamic_cast<ThtmlTable*>(copy.get())) {
            AddTableWithFontsDerived(
                Blocks, std::unique_ptr<ThtmlTable>(static_cast<ThtmlTable*>(copy.release())));
        } else {
            Blocks.Add(std::move(copy));
        }
    }
}

std::unique_ptr<TCellObj> TCellObj::Filler(TDocumentArena* arena, int16_t spanRows)
{
    auto filler = MakeStored<TCellObj>(arena, nullptr, TVertAlign::Top, nullptr);
    // Spanning no columns, a filler adds no width of its own; it has no blocks either, so
    // PlaceCells and Paint pass over its content.
    filler->SpanCols = 0;
    filler->SpanRows = spanRows;
    return filler;
}
