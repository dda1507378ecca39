#include "document/ProcessError.h"
#include "document/Table.h"

#include <algorithm>

// Expanding only ever adds positions, so a row that passes MaxColumns on the
// way already decides the outcome: stopping there keeps a huge COLSPAN or a
// row of a thousand cells from filling memory with fillers first.
void ThtmlTable::RequireColumns(const TCellList& row) const
{
    if (row.Count() > MaxColumns) {
        throw EProcessError("Table has too many Columns");
    }
}

void ThtmlTable::InsertFiller(TCellList& row, int position, int16_t spanRows) const
{
    // A filler lives where its row does.
    row.Insert(position, TCellObj::Filler(TArenaStored::ArenaHolding(&row), spanRows));
    RequireColumns(row);
}

void ThtmlTable::ExpandSpans()
{
    // Column spans; walking each row from its end keeps the positions still
    // to be visited where they are.
    for (const auto& row : RowList) {
        RequireColumns(*row);
        for (int j = row->Count() - 1; j >= 0; --j) {
            const TCellObj* cell = row->Items(j);
            for (int k = 1; k < cell->SpanCols; ++k) {
                InsertFiller(*row, j + k, cell->SpanRows);
            }
        }
    }
    // Row spans, cut at the last row. Column-span fillers carry the rows of
    // their cell, so a cell spanning both ways gets a full rectangle.
    const int rowCount = RowList.Count();
    for (int i = 0; i < rowCount; ++i) {
        TCellList& row = *RowList.Items(i);
        const int positions = row.Count();
        for (int j = 0; j < positions; ++j) {
            TCellObj& cell = *row.Items(j);
            cell.SpanRows = static_cast<int16_t>(std::min<int>(cell.SpanRows, rowCount - i));
            for (int k = i + 1; k < i + cell.SpanRows; ++k) {
                TCellList& below = *RowList.Items(k);
                while (below.Count() < j) {
                    InsertFiller(below, below.Count(), 0);
                }
                InsertFiller(below, j, 0);
            }
        }
    }
    ColumnCount = 0;
    for (const auto& row : RowList) {
        ColumnCount = std::max(ColumnCount, static_cast<int16_t>(row->Count()));
    }
    SpansExpanded = true;
}
