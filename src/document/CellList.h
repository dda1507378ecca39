#pragma once

#include "document/ArenaAllocator.h"
#include "document/ArenaStored.h"
#include "document/CellObj.h"
#include "surface/Canvas.h"
#include "surface/FreeList.h"
#include "surface/Geometry.h"

#include <array>
#include <cstdint>

// The most grid columns a table may have once its spans are expanded.
constexpr int MaxColumns = 30;
// One entry per grid column, with one to spare.
using TColumnArray = std::array<int16_t, MaxColumns + 1>;

// One table row: its cells in grid order, fillers included. Rows and cells
// live where their table does, in its document's storage when it has one.
class TCellList : public TArenaList<TCellObj>, public TArenaStored {
public:
    TCellList() = default;
    // A row whose list of cells is kept in storage (none: the heap).
    explicit TCellList(TDocumentArena* storage)
        : TArenaList<TCellObj>(TArenaAllocator<std::unique_ptr<TCellObj>>(storage))
    {
    }

    // Sets every cell's SpanWidth and lays out, at Y 0, the cells that span
    // `span` rows; returns the tallest of their contents. Called within a
    // TRowMeasureScope.
    TCoord MeasureRowSpan(TCanvas& canvas, const TColumnArray& columnWidths, int16_t span,
        int16_t padWidth, int16_t gapWidth);
    // Aligns each cell's content vertically and places it, as MeasureRowSpan
    // laid it out, at its place.
    void PlaceCells(TCanvas& canvas, TCoord y, int16_t padWidth, int16_t gapWidth);
    // Draws the cells from (x, y); returns y + RowExtent.
    TCoord Paint(TCanvas& canvas, const TRect& clipRect, const TColumnArray& columnWidths, int x,
        TCoord y, int16_t padWidth, int16_t gapWidth, bool hasBorder);

    TCoord RowExtent = 0;
};
