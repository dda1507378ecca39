#include "document/Table.h"

#include "document/TableLayoutPass.h"
#include "surface/MulDiv.h"

#include <algorithm>
#include <numeric>

namespace {

// What the other columns ask when the percentages leave them no share: far
// wider than a page is laid out at, so that the percentages give way.
constexpr int32_t NoShareLeft = 30000;

int32_t Sum(const TColumnArray& values)
{
    return std::accumulate(values.begin(), values.end(), int32_t { 0 });
}

// A column at least as wide as width, as far as 16 bits hold it.
void Widen(int16_t& column, int32_t width)
{
    column = std::max(column, Saturated16(width));
}

void SumUp(TMeasuredColumns& columns)
{
    columns.TotalMin = Sum(columns.MinWidths);
    columns.TotalMax = Sum(columns.MaxWidths);
}

} // namespace

void ThtmlTable::MeasureColumns(TCanvas& canvas, TMeasuredColumns& columns)
{
    const uint64_t pass = Passes().Running();
    if (pass != 0 && ColumnsPass == pass) {
        columns = MeasuredColumns;
        ColumnPercents = MeasuredPercents;
        return;
    }
    if (!SpansExpanded) {
        ExpandSpans();
    }
    columns = {};
    ColumnPercents.fill(0);
    const int32_t pad = 2 * PadWidth + GapWidth;
    // Narrow spans first: a wider span is spread over what the narrower ones
    // left; within a span earlier rows and positions go first. The first
    // walk also finds the widest span, so that each wider one is walked for
    // only while one is left.
    int widest = 1;
    for (int span = 1; span <= widest; ++span) {
        for (const auto& row : RowList) {
            for (int j = 0; j < row->Count(); ++j) {
                TCellObj& cell = *row->Items(j);
                if (cell.SpanCols != span) {
                    // Fillers span no column.
                    widest = std::max<int>(widest, cell.SpanCols);
                    continue;
                }
                int16_t blocksMin = 0;
                int16_t blocksMax = 0;
                cell.Blocks.WidthRange(canvas, blocksMin, blocksMax);
                if (span == 1) {
                    const auto c = static_cast<std::size_t>(j);
                    Widen(columns.MaxWidths[c], blocksMax + pad);
                    Widen(columns.MinWidths[c], blocksMin + pad);
                    ColumnPercents[c] = std::max(ColumnPercents[c], cell.PercentWidth);
                } else {
                    MeasureSpan(cell, j, span, blocksMin + pad, blocksMax + pad, columns);
                }
            }
        }
    }
    SumUp(columns);
    int16_t captionMax = 0;
    CaptionCell.Blocks.WidthRange(canvas, CaptionMinimum, captionMax);
    if (pass != 0) {
        MeasuredColumns = columns;
        MeasuredPercents = ColumnPercents;
        ColumnsPass = pass;
    }
}

void ThtmlTable::MeasureSpan(TCellObj& cell, int first, int span, int32_t minWidth,
    int32_t maxWidth, TMeasuredColumns& columns)
{
    TColumnArray& minWidths = columns.MinWidths;
    TColumnArray& maxWidths = columns.MaxWidths;
    const auto at = [first](int s) { return static_cast<std::size_t>(first + s); };
    int32_t sumMax = 0;
    int32_t sumMin = 0;
    int32_t pctSum = 0;
    int32_t noPct = 0;
    for (int s = 0; s < span; ++s) {
        sumMax += maxWidths[at(s)];
        sumMin += minWidths[at(s)];
        if (ColumnPercents[at(s)] > 0) {
            pctSum += ColumnPercents[at(s)];
        } else {
            ++noPct;
        }
    }
    if (cell.PercentWidth > 0 || pctSum > 0) {
        const int32_t share
            = noPct > 0 ? std::max<int32_t>(0, (cell.PercentWidth - pctSum) / noPct) : 0;
        const int32_t total = std::max<int32_t>(cell.PercentWidth, pctSum);
        // Every spanned column has a percentage, but together less than the cell's.
        const bool scaleUp = noPct == 0 && cell.PercentWidth > pctSum;
        for (int s = 0; s < span; ++s) {
            int16_t& percent = ColumnPercents[at(s)];
            if (scaleUp) {
                percent = Saturated16(MulDiv(percent, cell.PercentWidth, pctSum));
            } else if (percent == 0) {
                percent = static_cast<int16_t>(share);
            }
            Widen(maxWidths[at(s)], MulDiv(maxWidth, percent, total));
            Widen(minWidths[at(s)], MulDiv(minWidth, percent, total));
        }
        return;
    }
    for (int s = 0; s < span; ++s) {
        if (sumMax == 0 || sumMin == 0) {
            maxWidths[at(s)] = Saturated16(maxWidth / span);
            minWidths[at(s)] = Saturated16(minWidth / span);
        } else {
            Widen(maxWidths[at(s)], MulDiv(maxWidth, maxWidths[at(s)], sumMax));
            Widen(minWidths[at(s)], MulDiv(minWidth, minWidths[at(s)], sumMin));
        }
    }
}

void ThtmlTable::FitColumns(TCanvas& canvas, int16_t width)
{
    int32_t avail = PercentWidth > 0 ? MulDiv(width, PercentWidth, 100) : width;
    avail -= GapWidth;
    TMeasuredColumns columns;
    MeasureColumns(canvas, columns);
    if (columns.TotalMin >= avail) {
        // Nothing narrower fits: the table is wider than the width.
        ColumnWidths = columns.MinWidths;
    } else if (!FitPercentages(avail, columns)) {
        FitProportionally(avail, columns);
    }
    int32_t gridWidth = GapWidth;
    for (int c = 0; c < ColumnCount; ++c) {
        gridWidth += ColumnWidths[static_cast<std::size_t>(c)];
    }
    GridWidth = Saturated16(gridWidth);
    FullWidth = std::max(GridWidth, CaptionMinimum);
}

// True when the columns got their percentages; false leaves the choice to
// the proportional fit, with the minimums and maximums it should use.
bool ThtmlTable::FitPercentages(int32_t avail, TMeasuredColumns& columns)
{
    const TColumnArray& maxWidths = columns.MaxWidths;
    const int32_t pctTotal = Sum(ColumnPercents);
    // Percentages over 100 count only in a table with a WIDTH.
    if (!(pctTotal >= 1 && pctTotal <= 100) && PercentWidth <= 0) {
        return false;
    }
    int32_t pctNeeded = 0;
    int32_t otherMax = 0;
    for (std::size_t c = 0; c < ColumnPercents.size(); ++c) {
        if (ColumnPercents[c] > 0) {
            pctNeeded = std::max(pctNeeded, MulDiv(maxWidths[c], 100, ColumnPercents[c]));
        } else {
            otherMax += maxWidths[c];
        }
    }
    int32_t otherNeeded = 0;
    if (pctTotal < 100) {
        otherNeeded = MulDiv(otherMax, 100, 100 - pctTotal);
    } else if (otherMax > 0) {
        otherNeeded = NoShareLeft;
    }
    int32_t needed = std::max(pctNeeded, otherNeeded);
    if (needed > avail) {
        ShrinkPercentages(avail, columns);
        return false;
    }
    // A table with WIDTH fills its width; one without takes what it needs.
    if (PercentWidth > 0) {
        needed = avail;
    }
    const int32_t rest = MulDiv(needed, 100 - pctTotal, 100);
    for (std::size_t c = 0; c < ColumnPercents.size(); ++c) {
        if (ColumnPercents[c] > 0) {
            ColumnWidths[c] = Saturated16(MulDiv(needed, ColumnPercents[c], 100));
        } else {
            // Columns without width of their own share nothing out of nothing.
            ColumnWidths[c] = otherMax > 0 ? Saturated16(MulDiv(maxWidths[c], rest, otherMax)) : 0;
        }
    }
    return true;
}

void ThtmlTable::ShrinkPercentages(int32_t avail, TMeasuredColumns& columns)
{
    TColumnArray& minWidths = columns.MinWidths;
    TColumnArray& maxWidths = columns.MaxWidths;
    // Each pass either stops or makes every remaining percentage smaller; a
    // column whose share is below its minimum leaves the set.
    for (;;) {
        bool fits = false;
        int32_t pctPixels = 0;
        int32_t otherMin = 0;
        for (std::size_t c = 0; c < ColumnPercents.size(); ++c) {
            if (ColumnPercents[c] > 0) {
                const int32_t share = MulDiv(avail, ColumnPercents[c], 100) - 1;
                if (share < minWidths[c]) {
                    ColumnPercents[c] = 0;
                    otherMin += minWidths[c];
                } else {
                    fits = true;
                    pctPixels += share;
                }
            } else {
                otherMin += minWidths[c];
            }
        }
        // With no pixels left to scale by, the percentages cannot help.
        if (!fits || pctPixels <= 0) {
            return;
        }
        if (pctPixels + otherMin <= avail) {
            for (std::size_t c = 0; c < ColumnPercents.size(); ++c) {
                if (ColumnPercents[c] > 0) {
                    minWidths[c] = Saturated16(MulDiv(avail, ColumnPercents[c], 100));
                    maxWidths[c] = minWidths[c];
                }
            }
            SumUp(columns);
            return;
        }
        const int32_t remaining = avail - otherMin;
        for (int16_t& percent : ColumnPercents) {
            if (percent > 0) {
                percent = static_cast<int16_t>(percent * remaining / pctPixels);
            }
        }
    }
}

void ThtmlTable::FitProportionally(int32_t avail, const TMeasuredColumns& columns)
{
    const TColumnArray& minWidths = columns.MinWidths;
    const TColumnArray& maxWidths = columns.MaxWidths;
    const int32_t diff = columns.TotalMax - columns.TotalMin;
    if (columns.TotalMax <= avail || diff == 0) {
        ColumnWidths = maxWidths;
        return;
    }
    const int32_t extra = avail - columns.TotalMin;
    // Past the grid every minimum and maximum is 0, and so is every width.
    for (std::size_t c = 0; c < static_cast<std::size_t>(ColumnCount); ++c) {
        ColumnWidths[c]
            = Saturated16(minWidths[c] + MulDiv(maxWidths[c] - minWidths[c], extra, diff));
    }
}
