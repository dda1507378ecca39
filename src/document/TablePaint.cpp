#include "document/SectionList.h"
#include "document/Table.h"
#include "document/TableOutline.h"
#include "surface/MulDiv.h"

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
    // The grid exists once the spans are expanded.
    if (SpansExpanded) {
        for (const auto& row : RowList) {
            rowTop = row->Paint(
                canvas, clipRect, ColumnWidths, gridX, rowTop, PadWidth, GapWidth, HasBorder);
        }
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
    int64_t rowTop = 0;
    for (const auto& row : RowList) {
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
            left += ColumnWidths[static_cast<std::size_t>(j)];
        }
        rowTop += row->RowExtent;
    }
    return false;
}
