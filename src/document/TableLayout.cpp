/*
 * Lays out a table in two steps: measuring, which fits the columns and then the row heights to
 * them, and placing, which gives rows, cells and caption their positions. Measuring is skipped
 * when the same pass has already done it at the same width; placing runs each time, because the
 * position may have changed. While an outer table measures its rows, a nested one works out its
 * height but does not place its cells.
 */
#include "document/Table.h"

#include "document/SectionList.h"
#include "document/TableLayoutPass.h"
#include "surface/MulDiv.h"

#include <algorithm>
#include <utility>

TCoord ThtmlTable::Layout(TCanvas& canvas, TCoord y, int16_t width, int16_t& scrollWidth)
{
    // Opened before the running pass is read below, so that the comparison and the mark refer to
    // the same pass.
    const TLayoutPassScope pass(Passes());
    BlockTop = y;
    const bool measured = MeasuredPass == Passes().Running() && MeasuredWidth == width;
    if (!measured) {
        FitColumns(canvas, width);
        MeasureRows(canvas);
        // Marked only after both steps succeed: if fitting the columns raises, the next layout
        // does not take the grid for measured.
        MeasuredPass = Passes().Running();
        MeasuredWidth = width;
    }
    PlaceRows(canvas, y, width, measured);
    // Can exceed the given width, when the columns' minimums or the caption need more.
    scrollWidth = FullWidth;
    return BlockHeight;
}

TLayoutPasses& ThtmlTable::Passes() const
{
    // Reached through the caption's cell, which must therefore have a document.
    return CaptionCell.Blocks.Document->LayoutPasses;
}

TCoord ThtmlTable::RowsHeight(int first, int span) const
{
    // A span running past the last row is cut: in five rows, first 3 and span 4 add up rows 3 and
    // 4.
    const int last = std::min(first + span, static_cast<int>(RowHeights.size()));
    int64_t height = 0;
    for (int r = first; r < last; ++r) {
        height += RowHeights[static_cast<std::size_t>(r)];
    }
    return CoordSum(height);
}

void ThtmlTable::MeasureRows(TCanvas& canvas)
{
    // While this lives, tables inside the cells see MeasuringRows() and leave their own cells
    // unplaced.
    const TRowMeasureScope measuring(Passes());
    // Padding above and below plus one gap, 7 with the default values.
    const TCoord pad = 2 * PadWidth + GapWidth;
    RowHeights.assign(static_cast<std::size_t>(RowList.Count()), 0);
    // Cells spanning several rows are fitted after the single rows, by
    // growing span, and each span from the first row down. Rows where no cell
    // of that span starts are never too low for it, so only the rows named
    // here are visited.
    std::vector<std::pair<int16_t, int>> spanStarts;
    for (int r = 0; r < RowList.Count(); ++r) {
        TCellList& row = *RowList.Items(r);
        RowHeights[static_cast<std::size_t>(r)] = CoordSum(
            int64_t { row.MeasureRowSpan(canvas, ColumnWidths, 1, PadWidth, GapWidth) } + pad);
        for (const auto& cell : row) {
            if (!cell->IsFiller() && cell->SpanRows > 1) {
                spanStarts.emplace_back(cell->SpanRows, r);
            }
        }
    }
    // Pairs sort by span and then by row, and several cells with the same span in one row need one
    // visit: (3,0), (2,4), (2,1), (2,4) become (2,1), (2,4), (3,0).
    std::sort(spanStarts.begin(), spanStarts.end());
    spanStarts.erase(std::unique(spanStarts.begin(), spanStarts.end()), spanStarts.end());
    for (const auto& [span, r] : spanStarts) {
        TCellList& row = *RowList.Items(r);
        const TCoord needed = CoordSum(
            int64_t { row.MeasureRowSpan(canvas, ColumnWidths, span, PadWidth, GapWidth) } + pad);
        // Summed afresh each time, since earlier spans may have raised these rows.
        const TCoord spanned = RowsHeight(r, span);
        if (needed <= spanned) {
            continue;
        }
        // Three rows that need 100 and hold 80 grow by 20 / 3 + 1 = 7 each, 21 in all; the 1 makes
        // up for what the division drops.
        const TCoord growth = (needed - spanned) / span + 1;
        const int last = std::min(r + span, RowList.Count());
        for (int k = r; k < last; ++k) {
            TCoord& height = RowHeights[static_cast<std::size_t>(k)];
            height = CoordSum(int64_t { height } + growth);
        }
    }
}

// Needs the column widths and row heights already measured. Here height counts from the block's
// top, while rowY is a position in the document; both are 64-bit so that adding rows cannot wrap
// them.
void ThtmlTable::PlaceRows(TCanvas& canvas, TCoord y, int16_t width, bool captionLaidOut)
{
    const auto layOutCaption = [&](TCoord captionY) {
        int16_t ignored = 0;
        return captionLaidOut ? CaptionCell.Blocks.Place(canvas, captionY, FullWidth)
                              : CaptionCell.Blocks.Layout(canvas, captionY, FullWidth, ignored);
    };
    int64_t height = 0;
    int64_t rowY = y;
    if (CaptionAbove) {
        CaptionExtent = layOutCaption(y);
        height = CaptionExtent;
        rowY += CaptionExtent;
    }
    // Keeps a caption above the grid out of GridHeight.
    const int64_t top = height;
    height += GapWidth;
    for (int r = 0; r < RowList.Count(); ++r) {
        TCellList& row = *RowList.Items(r);
        row.RowExtent = RowHeights[static_cast<std::size_t>(r)];
        height += row.RowExtent;
        for (const auto& cell : row) {
            // Uses the final row heights, so a spanning cell gets the growth of all its rows.
            cell->SpanHeight = cell->SpanRows == 1 ? row.RowExtent : RowsHeight(r, cell->SpanRows);
        }
        if (!Passes().MeasuringRows()) {
            row.PlaceCells(canvas, CoordSum(rowY), PadWidth, GapWidth);
        }
        rowY += row.RowExtent;
    }
    height += GapWidth;
    // Makes the row positions be summed again from the new extents when next asked for.
    FRowTops.clear();
    // A table taller than the coordinates reach reports the most it can, so
    // that the page is seen to be too tall rather than wrapping to a short one.
    GridHeight = CoordSum(height - top);
    if (!CaptionAbove) {
        CaptionExtent = layOutCaption(CoordSum(int64_t { BlockTop } + GridHeight));
        height += CaptionExtent;
    }
    BlockHeight = CoordSum(height);

    // Stays 0 for a table as wide as the space or wider, so alignment never pushes it out to the
    // left.
    BoxLeft = 0;
    if (FullWidth < width) {
        if (TableAlign == THorzAlign::Centre) {
            BoxLeft = Low16((width - FullWidth) / 2);
        } else if (TableAlign == THorzAlign::Right) {
            BoxLeft = Low16(width - FullWidth);
        }
    }
    // Centres the grid under a wider caption. In a width of 600, a centred table of 400 with a
    // grid of 300 has BoxLeft 100 and GridLeft 50 + 100 = 150.
    GridLeft = Low16((FullWidth - GridWidth) / 2 + BoxLeft);
}
