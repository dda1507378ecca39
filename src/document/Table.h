#pragma once

#include "document/CellList.h"
#include "document/CellObj.h"
#include "document/SectionBase.h"
#include "markup/Attributes.h"
#include "surface/Alignment.h"
#include "surface/FreeList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TLayoutPasses;
class TSectionList;

// Each column's minimum and maximum width, with their totals (32-bit, so that
// wide columns cannot wrap them).
struct TMeasuredColumns {
    TColumnArray MinWidths {};
    TColumnArray MaxWidths {};
    int32_t TotalMin = 0;
    int32_t TotalMax = 0;
};

// A table block: rows of cells with spans, padding, spacing, an optional
// border and a caption. Every cell holds blocks of its own, so tables nest.
class ThtmlTable : public TSectionBase {
public:
    // Takes ALIGN, BORDER, CELLPADDING, CELLSPACING and WIDTH from the TABLE
    // tag's attributes; aAlign is the alignment where the table starts.
    ThtmlTable(TSectionList* document, const TAttributeList& attributes, THorzAlign aAlign);

    std::unique_ptr<TSectionBase> Duplicate(TSectionList* document) const override;
    TCoord Layout(TCanvas& canvas, TCoord y, int16_t width, int16_t& scrollWidth) override;
    TCoord Paint(
        TCanvas& canvas, const TRect& clipRect, int16_t clipWidth, int x, TCoord y) override;
    bool LinkAt(TCanvas& canvas, int x, TCoord y, std::string& url) override;
    void RefreshFonts() override;
    void WidthRange(TCanvas& canvas, int16_t& minWidth, int16_t& maxWidth) override;

    // Measures the columns; rebuilds ColumnPercents and CaptionMinimum. The
    // first call expands the spans and raises EProcessError when the grid
    // has more than MaxColumns columns.
    void MeasureColumns(TCanvas& canvas, TMeasuredColumns& columns);

    // Kept, with the row heights, in the document's storage.
    TArenaList<TCellList> RowList;
    TCellObj CaptionCell;
    bool SpansExpanded = false;
    bool HasBorder = false;
    bool CaptionAbove = true;
    int16_t GridLeft = 0; // from the block's origin
    int16_t BoxLeft = 0; // from the block's origin
    THorzAlign TableAlign = THorzAlign::None; // Centre, Right, else left
    int16_t ColumnCount = 0;
    int16_t GridWidth = 0; // one GapWidth plus the column widths
    int16_t FullWidth = 0; // the grid or the caption, whichever is wider
    int16_t PercentWidth = 0; // of the width given to Layout; 0 for none
    TCoord CaptionExtent = 0;
    TCoord GridHeight = 0; // the row heights plus two GapWidth
    int16_t PadWidth = 2; // CELLPADDING + 1
    int16_t GapWidth = 3; // CELLSPACING + 1
    int16_t CaptionMinimum = 0;
    TColumnArray ColumnWidths {};
    TColumnArray ColumnPercents {}; // rebuilt by every MeasureColumns

private:
    ThtmlTable(TSectionList* document, const ThtmlTable& source);

    void ExpandSpans();
    void RequireColumns(const TCellList& row) const;
    void InsertFiller(TCellList& row, int position, int16_t spanRows) const;

    // Spreads a cell of span > 1 columns over the columns it spans.
    void MeasureSpan(TCellObj& cell, int first, int span, int32_t minWidth, int32_t maxWidth,
        TMeasuredColumns& columns);
    void FitColumns(TCanvas& canvas, int16_t width);
    bool FitPercentages(int32_t avail, TMeasuredColumns& columns);
    void ShrinkPercentages(int32_t avail, TMeasuredColumns& columns);
    void FitProportionally(int32_t avail, const TMeasuredColumns& columns);

    // The layout passes of the table's document.
    TLayoutPasses& Passes() const;
    void MeasureRows(TCanvas& canvas);
    TCoord RowsHeight(int first, int span) const;
    // Places the measured rows and the caption, which is laid out unless
    // captionLaidOut (at this width in this pass).
    void PlaceRows(TCanvas& canvas, TCoord y, int16_t width, bool captionLaidOut);

    bool CellLinkAt(TCanvas& canvas, int x, TCoord y, std::string& url);

    // The rows whose cells may reach y or below, from the grid's top: rows
    // above the first cannot meet a band from y down, so it is found by
    // halving. Summed again from the row extents once the rows changed.
    int FirstRowReaching(TCoord y) const;
    // Each row's top from the grid's top, and one more for its bottom.
    const std::vector<TCoord>& RowTops() const;
    void SumRowPositions() const;

    // The working row heights of the last layout, one per row.
    std::vector<TCoord, TArenaAllocator<TCoord>> RowHeights;
    // From the last layout: RowTops, and for each row the lowest bottom of
    // any cell in it or in a row above.
    mutable std::vector<TCoord> FRowTops;
    mutable std::vector<TCoord> FRowReach;
    // The layout pass and width at which the grid was last measured: a
    // nested table is laid out once to learn its height and again at its
    // place, at every level of nesting, so within one pass the second layout
    // at the same width only places the rows again.
    uint64_t MeasuredPass = 0;
    int16_t MeasuredWidth = 0;
    // The columns as measured in the layout pass ColumnsPass, with the
    // percentages before a fit changed them. Every table above a nested one
    // measures it again, so without this a deep nest, or a long table deep
    // in one, costs its rows times its depth.
    TMeasuredColumns MeasuredColumns;
    TColumnArray MeasuredPercents {};
    uint64_t ColumnsPass = 0;
};

// Appends `table` to `cell` without deriving the fonts of its blocks again,
// for a table whose blocks derived them when they joined their own cells, in
// the cell's document and with its present defaults. Deriving them at every
// level of nesting as well would cost the inner content once for every table
// around it.
void AddTableWithFontsDerived(TCell& cell, std::unique_ptr<ThtmlTable> table);
