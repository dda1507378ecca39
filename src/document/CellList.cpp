/*
 * Measures, places and paints the cells of one table row. MeasureRowSpan sets the widths and lays
 * the contents out, PlaceCells then needs each cell's SpanHeight to align them, and Paint uses the
 * offsets that PlaceCells stored. A cell's index in the row is also its grid column.
 */
#include "document/CellList.h"

#include "document/SectionList.h"
#include "document/TableOutline.h"
#include "surface/MulDiv.h"

#include <algorithm>

namespace {

// The width of the columns from `first` over `span` positions.
int32_t ColumnsWidth(const TColumnArray& columnWidths, int first, int span)
{
    // A span reaching past the end of the array is cut off there.
    const int last = std::min(first + span, static_cast<int>(columnWidths.size()));
    int32_t width = 0;
    for (int c = first; c < last; ++c) {
        width += columnWidths[static_cast<std::size_t>(c)];
    }
    return width;
}

} // namespace

TCoord TCellList::MeasureRowSpan(TCanvas& canvas, const TColumnArray& columnWidths, int16_t span,
    int16_t padWidth, int16_t gapWidth)
{
    TCoord tallest = 0;
    for (int j = 0; j < Count(); ++j) {
        TCellObj* cell = Items(j);
        if (cell->IsFiller()) {
            continue;
        }
        cell->SpanWidth = Saturated16(ColumnsWidth(columnWidths, j, cell->SpanCols));
        // Widths are set for all cells but fillers, whereas contents are laid out only for the
        // span asked for, so a row with different row spans takes one call for each.
        if (cell->SpanRows == span) {
            int16_t ignored = 0;
            cell->ContentExtent = cell->Blocks.Layout(
                canvas, 0, Low16(cell->SpanWidth - 2 * padWidth - gapWidth), ignored);
            tallest = std::max(tallest, cell->ContentExtent);
        }
    }
    return tallest;
}

void TCellList::PlaceCells(TCanvas& canvas, TCoord y, int16_t padWidth, int16_t gapWidth)
{
    const int32_t pad = 2 * padWidth + gapWidth;
    for (const auto& cell : *this) {
        if (cell->Blocks.Count() == 0) {
            continue;
        }
        // With a SpanHeight of 50, a content of 20, padding 2 and gap 3, pad is 7 and free is 23:
        // Middle moves the content down 11, Bottom 23.
        const TCoord free = cell->SpanHeight - cell->ContentExtent - pad;
        TCoord offset = 0;
        if (cell->VertAlign == TVertAlign::Middle) {
            offset = free / 2;
        } else if (cell->VertAlign == TVertAlign::Bottom) {
            offset = free;
        }
        cell->ContentOffset = offset;
        // Place relies on the width MeasureRowSpan used: both take two paddings and one gap off
        // SpanWidth.
        cell->Blocks.Place(canvas, CoordSum(int64_t { y } + padWidth + gapWidth + offset),
            Low16(cell->SpanWidth - pad));
    }
}

TCoord TCellList::Paint(TCanvas& canvas, const TRect& clipRect, const TColumnArray& columnWidths,
    int x, TCoord y, int16_t padWidth, int16_t gapWidth, bool hasBorder)
{
    const int inset = padWidth + gapWidth;
    int left = x;
    for (int j = 0; j < Count(); ++j) {
        TCellObj* cell = Items(j);
        if (cell->Blocks.Count() > 0) {
            cell->Blocks.Paint(canvas, clipRect, Low16(cell->SpanWidth - inset - padWidth),
                left + inset, CoordSum(int64_t { y } + inset + cell->ContentOffset));
            if (hasBorder) {
                DrawOutline(*cell->Blocks.Document, canvas, left + gapWidth,
                    CoordSum(int64_t { y } + gapWidth), left + cell->SpanWidth,
                    CoordSum(int64_t { y } + cell->SpanHeight), TOutline::Sunken);
            }
        }
        // Moves on by one grid column even after a cell spanning several, since the fillers behind
        // it add the other columns' widths.
        left += columnWidths[static_cast<std::size_t>(j)];
    }
    return CoordSum(int64_t { y } + RowExtent);
}
