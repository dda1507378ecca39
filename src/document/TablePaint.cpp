#include "document/SectionList.h"
#include "document/Table.h"
#include "document/TableOutline.h"
#include "surface/MulDiv.h"

#include <cstdint>

int16_t ThtmlTable::Paint(TCanvas& canvas, const TRect& clipRect, int16_t, int x, int16_t y)
{
    const int16_t below = Low16(y + BlockHeight);
    if (y + BlockHeight < clipRect.Top || y >= clipRect.Bottom) {
        return below;
    }
    const int gridX = x + GridLeft;
    int32_t rowTop = y;
    if (CaptionAbove) {
        rowTop = CaptionCell.Blocks.Paint(canvas, clipRect, FullWidth, x + BoxLeft, y);
    }
    const int32_t top = rowTop;
    // The grid exists once the spans are expanded. Rows that would end past
    // the 16-bit range are left out: their cells would be drawn at wrapped
    // places, over the top of the page.
    if (SpansExpanded) {
        for (const auto& row : RowList) {
            if (rowTop + row->RowExtent > INT16_MAX) {
                break;
            }
            rowTop = row->Paint(
                canvas, clipRect, ColumnWidths, gridX, rowTop, PadWidth, GapWidth, HasBorder);
        }
    }
    if (HasBorder) {
        DrawOutline(
            *Document, canvas, gridX, top, gridX + GridWidth, rowTop + GapWidth, TOutline::Raised);
    }
    if (!CaptionAbove) {
        CaptionCell.Blocks.Paint(canvas, clipRect, FullWidth, x + BoxLeft, top + GridHeight);
    }
    return below;
}

bool ThtmlTable::LinkAt(TCanvas& canvas, int x, int16_t y, std::string& url)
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
bool ThtmlTable::CellLinkAt(TCanvas& canvas, int x, int32_t y, std::string& url)
{
    if (!SpansExpanded) {
        return false;
    }
    const int inset = GapWidth + PadWidth;
    int32_t rowTop = 0;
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
                return cell.Blocks.LinkAt(
                    canvas, x - left - inset, y - rowTop - inset - cell.ContentOffset, url);
            }
            left += ColumnWidths[static_cast<std::size_t>(j)];
        }
        rowTop += row->RowExtent;
    }
    return false;
}
