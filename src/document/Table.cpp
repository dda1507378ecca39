/*
 * Builds a table from its tag's attributes, copies it into another document and reports how narrow
 * and wide it can be. The attributes only set alignment, border, padding, spacing and percentage
 * width; the rows are filled in from outside. A copy takes over the finished grid, while its
 * layout starts afresh. WidthRange rests on MeasureColumns, which also sets the caption's minimum.
 */
#include "document/Table.h"

#include "document/HeadingSpace.h"
#include "document/SectionList.h"
#include "surface/AsciiCase.h"
#include "surface/MulDiv.h"

#include <algorithm>

void AddTableWithFontsDerived(TCell& cell, std::unique_ptr<ThtmlTable> table)
{
    table->Document = cell.Document;
    // The qualified call goes straight to the list's own Add, so the document has to be set by
    // hand above.
    cell.TArenaList<TSectionBase>::Add(std::move(table));
}

ThtmlTable::ThtmlTable(TSectionList* document, const TAttributeList& attributes, THorzAlign aAlign)
    : RowList(TArenaAllocator<std::unique_ptr<TCellList>>(ArenaOf(document)))
    , CaptionCell(document, TVertAlign::Top, nullptr)
    , TableAlign(aAlign)
    , RowHeights(TArenaAllocator<TCoord>(ArenaOf(document)))
{
    // Every caption starts with a small space, also that of a table
    // without a CAPTION element.
    CaptionCell.Blocks.Add(MakeStored<THeadingSpace>(ArenaOf(document), 6));
    // Attributes apply in order, so a repeated one overrides the earlier; values out of range
    // leave what was set before.
    for (const auto& attribute : attributes) {
        const int32_t value = attribute->Value;
        switch (attribute->Which) {
        case hsAlign: {
            const std::string align = AsciiUpperCase(attribute->Name);
            if (align == "CENTER") {
                TableAlign = THorzAlign::Centre;
            } else if (align == "RIGHT") {
                // Any other value, LEFT included, keeps the alignment passed in.
                TableAlign = THorzAlign::Right;
            }
            break;
        }
        case hsBorder:
            HasBorder = true; // whatever the value, BORDER=0 too
            break;
        case hsCellPadding:
            if (value >= 0) {
                // Stored one higher than given: 0 becomes 1, and 49 or more becomes 50. Capping
                // before the addition keeps the result within 16 bits.
                PadWidth = static_cast<int16_t>(std::min(value, 49) + 1);
            }
            break;
        case hsCellSpacing:
            if (value >= 0) {
                // As for the padding, but at most 40.
                GapWidth = static_cast<int16_t>(std::min(value, 39) + 1);
            }
            break;
        case hsWidth:
            // Always a percentage, never pixels.
            if (value >= 1 && value <= 100) {
                PercentWidth = static_cast<int16_t>(value);
            }
            break;
        default:
            break;
        }
    }
}

// The copy keeps the expanded grid and the last layout's widths, so it never
// expands again; its row heights come with its own first layout.
ThtmlTable::ThtmlTable(TSectionList* document, const ThtmlTable& source)
    : RowList(TArenaAllocator<std::unique_ptr<TCellList>>(ArenaOf(document)))
    , CaptionCell(document, source.CaptionCell)
    , SpansExpanded(source.SpansExpanded)
    , HasBorder(source.HasBorder)
    , CaptionAbove(source.CaptionAbove)
    , GridLeft(source.GridLeft)
    , BoxLeft(source.BoxLeft)
    , TableAlign(source.TableAlign)
    , ColumnCount(source.ColumnCount)
    , GridWidth(source.GridWidth)
    , FullWidth(source.FullWidth)
    , PercentWidth(source.PercentWidth)
    , CaptionExtent(source.CaptionExtent)
    , GridHeight(source.GridHeight)
    , PadWidth(source.PadWidth)
    , GapWidth(source.GapWidth)
    , CaptionMinimum(source.CaptionMinimum)
    , ColumnWidths(source.ColumnWidths)
    , ColumnPercents(source.ColumnPercents)
    , RowHeights(TArenaAllocator<TCoord>(ArenaOf(document)))
{
    // Not a member of this class, so it cannot stand in the initializer list. The pass marks are
    // not copied: they start at 0, which makes the copy's first layout measure again.
    BlockHeight = source.BlockHeight;
    TDocumentArena* arena = ArenaOf(document);
    RowList.Reserve(source.RowList.Count());
    // Every cell is copied at its own position, fillers included; SpansExpanded could not be taken
    // over otherwise.
    for (const auto& sourceRow : source.RowList) {
        auto row = MakeStored<TCellList>(arena, arena);
        row->Reserve(sourceRow->Count());
        for (const auto& cell : *sourceRow) {
            row->Add(MakeStored<TCellObj>(arena, document, *cell));
        }
        RowList.Add(std::move(row));
    }
}

std::unique_ptr<TSectionBase> ThtmlTable::Duplicate(TSectionList* document) const
{
    TDocumentArena* arena = ArenaOf(document);
    // The copying constructor is private and out of MakeStored's reach, so both ways of allocating
    // are written out. The same unique_ptr type owns either result.
    return std::unique_ptr<TSectionBase>(
        arena ? new (*arena) ThtmlTable(document, *this) : new ThtmlTable(document, *this));
}

void ThtmlTable::RefreshFonts()
{
    for (const auto& row : RowList) {
        for (const auto& cell : *row) {
            cell->Blocks.RefreshFonts();
        }
    }
    // The caption's cell is not in RowList, so the loop does not reach it.
    CaptionCell.Blocks.RefreshFonts();
}

void ThtmlTable::WidthRange(TCanvas& canvas, int16_t& minWidth, int16_t& maxWidth)
{
    TMeasuredColumns columns;
    // Must run before CaptionMinimum is read, since it sets it. It also overwrites ColumnPercents.
    MeasureColumns(canvas, columns);
    // The totals already hold two paddings and a gap per column. With padding 2 and gap 3, one
    // column of content 40 counts 47, and the table 52. The table is never reported narrower than
    // its caption.
    minWidth = std::max(CaptionMinimum, Saturated16(columns.TotalMin + GapWidth + PadWidth));
    maxWidth = std::max(CaptionMinimum, Saturated16(columns.TotalMax + GapWidth + PadWidth));
}
