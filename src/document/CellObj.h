#pragma once

#include "document/ArenaStored.h"
#include "document/Cell.h"
#include "markup/Attributes.h"
#include "surface/Alignment.h"

#include <cstdint>
#include <memory>

class TDocumentArena;
class TSectionList;

// One grid cell of a table and the blocks it holds. A filler (SpanCols 0)
// stands in a position covered by another cell's span; it is never measured,
// drawn, outlined or hit. The list of its blocks is kept where they are made,
// in its document's storage.
class TCellObj : public TArenaStored {
public:
    // Takes COLSPAN, ROWSPAN and WIDTH from the attributes, which may be none.
    TCellObj(TSectionList* document, TVertAlign aVAlign, const TAttributeList* attributes);
    // A copy of `source` whose blocks belong to `document`.
    TCellObj(TSectionList* document, const TCellObj& source);

    // Made in arena, or on the heap for none.
    static std::unique_ptr<TCellObj> Filler(TDocumentArena* arena, int16_t spanRows);
    bool IsFiller() const { return SpanCols == 0; }

    int16_t SpanCols = 1;
    int16_t SpanRows = 1;
    TCoord SpanHeight = 0; // the rows spanned, from the last layout
    int16_t SpanWidth = 0; // the columns spanned, from the last layout
    TCoord ContentExtent = 0;
    TCoord ContentOffset = 0; // from vertical alignment
    TVertAlign VertAlign = TVertAlign::Top;
    int16_t PercentWidth = 0;
    TCell Blocks;
};
