/*
 * Paints a table and finds the link under a point, both by way of cached row positions. Paint
 * draws the caption and the rows that meet the clip band; LinkAt takes a point relative to the
 * table, picks caption or grid, and leaves the grid to CellLinkAt. SumRowPositions fills two
 * vectors together: the top of each row, and the lowest bottom reached by any row so far, which
 * differ once a cell spans rows. The search starts from the second and stops by the first.
 */
#include "document/SectionList.h"
#include "document/Table.h"
#include "document/TableOutline.h"
#include "surface/MulDiv.h"

#include <algorithm>
#include <cstdint>

TCoord ThtmlTable::Paint(TCanvas& canvas, const TRect& clipRect, int16_t, int x, TCoord y)
{
    const TCoord below = CoordSum(int64_t { y } + BlockHeight);
    if (below < clipRect.Top || y >= clipRect.Bottom) {
        return below;
    }
    const int gridX = x + GridLeft;
    TCoord rowTop = y;
    if (CaptionAbove) {
        rowTop = CaptionCell.Blocks.Paint(canvas, clipRect, FullWidth, x + BoxLeft, y);
    }
    const TCoord top = rowTop;
    // The grid exists once the spans are expanded. Rows wholly outside the
    // band draw nothing that shows, so only those meeting it are drawn.
    if (SpansExpanded) {
        const std::vector<TCoord>& tops = RowTops();
        // The band is taken into grid coordinates, where the tops start at 0: a clip from 100 to
        // 300 with the grid at 80 becomes 20 to 220.
        const int64_t bandBottom = int64_t { clipRect.Bottom } - top;
        for (int r = FirstRowReaching(CoordSum(int64_t { clipRect.Top } - top));
             r < RowList.Count() && tops[static_cast<std::size_t>(r)] < bandBottom; ++r) {
            RowList.Items(r)->Paint(canvas, clipRect, ColumnWidths, gridX,
                CoordSum(int64_t { top } + tops[static_cast<std::size_t>(r)]), PadWidth, GapWidth,
                HasBorder);
        }
        rowTop = CoordSum(int64_t { top } + tops.back());
    }
    if (HasBorder) {
        DrawOutline(*Document, canvas, gridX, top, gridX + GridWidth,
            CoordSum(int64_t { rowTop } + GapWidth), TOutline::Raised);
    }
    if (!CaptionAbove) {
        CaptionCell.Blocks.Paint(
            canvas, clipRect, FullWidth, x + BoxLeft, CoordSum(int64_t { top } + GridHeight));
    }
    return below;
}

bool ThtmlTable::LinkAt(TCanvas& canvas, int x, TCoord y, std::string& url)
{
    if (y > BlockHeight) {
        return false;
    }
    const bool inGrid = GridLeft <= x && x <= GridLeft + GridWidth;
    const bool inBox = BoxLeft <= x && x <= BoxLeft + FullWidth;
    if (CaptionAbove) {
        if (y < CaptionExtent) {
            return inBox && CaptionCell.Blocks.LinkAt(canvas, x - BoxLeft, y, url);
        }
        return inGrid && CellLinkAt(canvas, x - GridLeft, y - CaptionExtent, url);
    }
    if (y < GridHeight) {
        return inGrid && CellLinkAt(canvas, x - GridLeft, y, url);
    }
    return inBox && CaptionCell.Blocks.LinkAt(canvas, x - BoxLeft, y - GridHeight, url);
}

// The first cell whose area (its gaps to the left and above included) holds
// the point answers, whatever its answer is.
bool ThtmlTable::CellLinkAt(TCanvas& canvas, int x, TCoord y, std::string& url)
{
    if (!SpansExpanded) {
        return false;
    }
    const int inset = GapWidth + PadWidth;
    const std::vector<TCoord>& tops = RowTops();
    // No cell of a row above the first that reaches past y holds the point.
    for (int r = FirstRowReaching(CoordSum(int64_t { y } + 1)); r < RowList.Count(); ++r) {
        const TCellList* row = RowList.Items(r);
        const TCoord rowTop = tops[static_cast<std::size_t>(r)];
        // Cells start at their row's top, so no later row can hold the point.
        if (rowTop > y) {
            break;
        }
        int left = 0;
        for (int j = 0; j < row->Count(); ++j) {
            TCellObj& cell = *row->Items(j);
            if (left <= x && x < left + cell.SpanWidth && rowTop <= y
                && y < rowTop + cell.SpanHeight) {
                return cell.Blocks.LinkAt(canvas, x - left - inset,
                    static_cast<TCoord>(y - rowTop - inset - cell.ContentOffset), url);
            }
            // One column's width, not the cell's SpanWidth: expanding the spans put a filler in
            // each position a cell covers, so position j is column j.
            left += ColumnWidths[static_cast<std::size_t>(j)];
        }
    }
    return false;
}

const std::vector<TCoord>& ThtmlTable::RowTops() const
{
    // One entry more than there are rows: the last is the bottom of the last row, and it exists
    // even for no rows. Only a size mismatch causes a recount, so new heights for the same number
    // of rows need the vector emptied.
    if (FRowTops.size() != static_cast<std::size_t>(RowList.Count()) + 1) {
        SumRowPositions();
    }
    return FRowTops;
}

// Gives the row count when no row reaches y. With three rows 20 high and a cell in row 0 spanning
// all of them, the reaches are 60, 60, 60, so y = 50 gives row 0, whose cell still shows there.
int ThtmlTable::FirstRowReaching(TCoord y) const
{
    RowTops();
    return static_cast<int>(
        std::lower_bound(FRowReach.begin(), FRowReach.end(), y) - FRowReach.begin());
}

void ThtmlTable::SumRowPositions() const
{
    FRowTops.assign(1, 0);
    FRowReach.clear();
    TCoord reach = 0;
    for (const auto& row : RowList) {
        const TCoord rowTop = FRowTops.back();
        TCoord extent = row->RowExtent;
        for (const auto& cell : *row) {
            extent = std::max(extent, cell->SpanHeight);
        }
        // The running maximum keeps FRowReach ascending, as lower_bound needs, even where a row
        // ends above the bottom of an earlier cell.
        reach = std::max(reach, CoordSum(int64_t { rowTop } + extent));
        FRowReach.push_back(reach);
        FRowTops.push_back(CoordSum(int64_t { rowTop } + row->RowExtent));
    }
}
