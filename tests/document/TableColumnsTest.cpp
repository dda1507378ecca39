/*
 * Checks how a table turns the minimum and maximum widths of its cells into column widths. The
 * tests follow the numbers through three stages: measuring the columns with spans and percentages,
 * fitting them to an offered width, and reporting the range the whole table can take. Build makes
 * a table from short cell descriptions and attaches it to a scene. Each case has a scene of its
 * own, so nothing measured in one case reaches the next.
 */
#include "TableTestBlocks.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

// Min and Max are what the cell's block reports, before padding and spacing. Cells of one row are
// placed in the order in which they are listed.
struct TCellSpec {
    int Row;
    int16_t Min;
    int16_t Max;
    std::vector<TAttr> Attributes;
};

// A table of cells with the default padding 2 and spacing 3, so that every
// measured cell is 2 x 2 + 3 = 7 pixels wider than its blocks.
ThtmlTable& Build(TTableScene& fixture, const std::vector<TAttr>& tableAttributes,
    const std::vector<TCellSpec>& cells)
{
    TAttributeList attributes;
    for (const TAttr& a : tableAttributes) {
        attributes.Add(std::make_unique<TAttribute>(a.Which, a.Value, a.Name));
    }
    auto table = std::make_unique<ThtmlTable>(&fixture.Document, attributes, THorzAlign::Left);
    for (const TCellSpec& cell : cells) {
        // Adds rows until the wanted index exists, so a cell list that skips a row number leaves
        // an empty row there.
        while (table->RowList.Count() <= cell.Row) {
            table->RowList.Add(std::make_unique<TCellList>());
        }
        TAttributeList list;
        for (const TAttr& a : cell.Attributes) {
            list.Add(std::make_unique<TAttribute>(a.Which, a.Value, a.Name));
        }
        auto obj = std::make_unique<TCellObj>(&fixture.Document, TVertAlign::Top, &list);
        obj->Blocks.Add(std::make_unique<TTestBlock>("b", cell.Min, cell.Max, 10));
        table->RowList[cell.Row]->Add(std::move(obj));
    }
    return fixture.Attach(std::move(table));
}

// The array can be longer than the table has columns, so only the first ColumnCount values are
// compared. The table must have been measured or laid out before, so that the count is right.
std::vector<int16_t> Columns(const ThtmlTable& table, const TColumnArray& values)
{
    return { values.begin(), values.begin() + table.ColumnCount };
}

TEST(TableColumnsTest, SpansAreSpreadOverTheColumnsTheyCover)
{
    struct Case {
        const char* Name;
        std::vector<TCellSpec> Cells;
        std::vector<int16_t> Min;
        std::vector<int16_t> Max;
        std::vector<int16_t> Percents;
        // Stands last and has a default, so that cases with a plain table can leave it out.
        std::vector<TAttr> Table = {};
    };
    // With CELLPADDING=0 and CELLSPACING=0 a cell is 3 pixels wider than its blocks.
    const std::vector<TAttr> tight = { { hsCellPadding, 0 }, { hsCellSpacing, 0 } };
    // In the proportional case the columns start at (17, 57) and (27, 107), and the span needs 107
    // to 307. The minimums become 107 * 17 / 44 = 41 and 107 * 27 / 44 = 66, the maximums 307 * 57
    // / 164 = 107 and 307 * 107 / 164 = 200, each rounded to the nearest. An even spread rounds
    // down instead: 107 / 2 is 53. With percentages of 20 and 40 under a span of 60, the first
    // column gets 107 * 20 / 60 = 36.
    const Case cases[] = {
        { "single cells: widest of each column",
            { { 0, 10, 50, {} }, { 0, 20, 100, { { hsWidth, 30 } } },
                { 1, 40, 45, { { hsWidth, 10 } } } },
            { 47, 27 }, { 57, 107 }, { 10, 30 } },
        { "span in proportion to the columns",
            { { 0, 10, 50, {} }, { 0, 20, 100, {} }, { 1, 100, 300, { { hsColSpan, 2 } } } },
            { 41, 66 }, { 107, 200 }, { 0, 0 } },
        { "span over columns measured as nothing", { { 0, 100, 300, { { hsColSpan, 2 } } } },
            { 53, 53 }, { 153, 153 }, { 0, 0 } },
        { "span percentage: the rest goes to the column without one",
            { { 0, 10, 50, { { hsWidth, 20 } } }, { 0, 10, 50, {} },
                { 1, 100, 300, { { hsColSpan, 2 }, { hsWidth, 60 } } } },
            { 36, 71 }, { 102, 205 }, { 20, 40 } },
        { "span percentage scales the columns' own",
            { { 0, 10, 50, { { hsWidth, 10 } } }, { 0, 10, 50, { { hsWidth, 20 } } },
                { 1, 100, 300, { { hsColSpan, 2 }, { hsWidth, 60 } } } },
            { 36, 71 }, { 102, 205 }, { 20, 40 } },
        // The first span leaves minimums of 3 / 4 = 0 under maximums of 103 / 4:
        // the second has no minimums to scale and spreads itself evenly.
        { "span over columns with maximums but no minimums",
            { { 0, 0, 100, { { hsColSpan, 4 } } }, { 1, 100, 300, { { hsColSpan, 4 } } } },
            { 25, 25, 25, 25 }, { 75, 75, 75, 75 }, { 0, 0, 0, 0 }, tight },
    };
    for (const Case& c : cases) {
        TTableScene scene;
        ThtmlTable& table = Build(scene, c.Table, c.Cells);
        TMeasuredColumns columns;
        table.MeasureColumns(scene.Canvas, columns);
        EXPECT_EQ(Columns(table, columns.MinWidths), c.Min) << c.Name;
        EXPECT_EQ(Columns(table, columns.MaxWidths), c.Max) << c.Name;
        EXPECT_EQ(Columns(table, table.ColumnPercents), c.Percents) << c.Name;
        // The totals must include what the spans added, so they are compared with the sums of the
        // final columns.
        EXPECT_EQ(columns.TotalMin, std::accumulate(c.Min.begin(), c.Min.end(), 0)) << c.Name;
        EXPECT_EQ(columns.TotalMax, std::accumulate(c.Max.begin(), c.Max.end(), 0)) << c.Name;
    }
}

TEST(TableColumnsTest, ColumnWidthsForAWidth)
{
    const std::vector<TAttr> full = { { hsWidth, 100 } };
    const std::vector<TAttr> half = { { hsWidth, 50 } };
    const std::vector<TAttr> pct25 = { { hsWidth, 25 } };
    const std::vector<TAttr> pct50 = { { hsWidth, 50 } };
    const std::vector<TAttr> pct60 = { { hsWidth, 60 } };
    struct Case {
        const char* Name;
        int16_t Width;
        // A table WIDTH is a percentage of the offered width, and one spacing of 3 comes off
        // before the columns share the rest. With 50 at 600 that is 300 - 3 = 297, which the
        // maximums 57 and 107 divide into 103 and 194.
        std::vector<TAttr> Table;
        std::vector<TCellSpec> Cells;
        // Squeezing to 100 leaves 97 for the columns, 53 more than the minimums of 44. The slacks
        // of 40 and 80 divide that into 18 and 35, giving 35 and 62. In the case of the half that
        // gives up its share, 185 is 31 % of 597; at 32 % it would be 191 and leave 406, one short
        // of the other column's 407.
        std::vector<int16_t> Widths;
        // The sum of the columns plus one spacing of 3. It can pass the offered width: two halves
        // of 597 round up to 299 each and make 601.
        int16_t GridWidth;
    };
    // Blocks (10, 50) and (20, 100) make columns of (17, 57) and (27, 107).
    const Case cases[] = {
        { "everything fits: the maximums", 600, {}, { { 0, 10, 50, {} }, { 0, 20, 100, {} } },
            { 57, 107 }, 167 },
        { "squeezed in proportion to the slack", 100, {}, { { 0, 10, 50, {} }, { 0, 20, 100, {} } },
            { 35, 62 }, 100 },
        { "minimums that do not fit", 40, {}, { { 0, 10, 50, {} }, { 0, 20, 100, {} } }, { 17, 27 },
            47 },
        { "two halves of a full table", 600, full, { { 0, 10, 50, pct50 }, { 0, 10, 100, pct50 } },
            { 299, 299 }, 601 },
        { "two halves, one wanting more", 600, full,
            { { 0, 10, 50, pct50 }, { 0, 10, 300, pct50 } }, { 299, 299 }, 601 },
        { "a half whose minimum does not fit gives up its share", 600, full,
            { { 0, 10, 50, pct50 }, { 0, 400, 400, pct50 } }, { 185, 407 }, 595 },
        { "over 100 % without table WIDTH: proportional", 600, {},
            { { 0, 10, 50, pct60 }, { 0, 20, 100, pct60 } }, { 57, 107 }, 167 },
        { "over 100 % with table WIDTH: wider than the width", 600, full,
            { { 0, 10, 50, pct60 }, { 0, 20, 100, pct60 } }, { 358, 358 }, 719 },
        { "a percentage without table WIDTH takes what it needs", 600, {},
            { { 0, 10, 50, pct25 }, { 0, 20, 100, {} } }, { 57, 171 }, 231 },
        { "a percentage in a table with WIDTH fills it", 600, half,
            { { 0, 10, 50, pct25 }, { 0, 20, 100, {} } }, { 74, 223 }, 300 },
        { "table WIDTH alone fills in proportion to the maximums", 600, half,
            { { 0, 10, 50, {} }, { 0, 20, 100, {} } }, { 103, 194 }, 300 },
        // 100 % leaves nothing for the third column: the halves shrink to 47 %
        // (281 of 597) until its minimum fits, then the slack of 8 goes to it.
        { "percentages of 100 leave the other columns their minimum", 600, {},
            { { 0, 10, 50, pct50 }, { 0, 10, 50, pct50 }, { 0, 20, 100, {} } }, { 281, 281, 35 },
            600 },
    };
    for (const Case& c : cases) {
        TTableScene scene;
        ThtmlTable& table = Build(scene, c.Table, c.Cells);
        int16_t scrollWidth = 0;
        table.Layout(scene.Canvas, 0, c.Width, scrollWidth);
        EXPECT_EQ(Columns(table, table.ColumnWidths), c.Widths) << c.Name;
        EXPECT_EQ(table.GridWidth, c.GridWidth) << c.Name;
        EXPECT_EQ(table.FullWidth, c.GridWidth) << c.Name;
        EXPECT_EQ(scrollWidth, c.GridWidth) << c.Name;
        // Each cell's blocks get its columns less the padding and spacing.
        const TCellObj& first = *table.RowList[0]->Items(0);
        EXPECT_EQ(first.Blocks[0]->BlockHeight, 10) << c.Name;
        // The cast relies on Build having put a TTestBlock first in the cell. In the first case
        // the column of 57 leaves the block 50.
        EXPECT_EQ(static_cast<TTestBlock*>(first.Blocks[0])->LaidOutWidth, c.Widths[0] - 7)
            << c.Name;
    }
}

// Half of 600 is there to be shared out but no column can take it. The loop runs over the whole
// array, not just the first ColumnCount entries, and the grid is left with its one spacing of 3.
TEST(TableColumnsTest, TableWithWidthAndNoCellsHasNoNegativeColumns)
{
    TTableScene scene;
    ThtmlTable& table = Build(scene, { { hsWidth, 50 } }, {});
    scene.LayOut(table, 600);
    for (int16_t width : table.ColumnWidths) {
        EXPECT_EQ(width, 0);
    }
    EXPECT_EQ(table.GridWidth, 3);
}

// Padding and spacing given as attributes count one pixel more than their value, so 4 and 9 work
// as 5 and 10, while the defaults of 2 and 3 count as they are. The second case thus has 20 pixels
// added to each column and 15 to the range, making a minimum of 85.
TEST(TableColumnsTest, WidthRange)
{
    struct Case {
        const char* Name;
        std::vector<TAttr> Table;
        int16_t CaptionMin;
        int16_t Min;
        int16_t Max;
    };
    // Columns (17, 57) and (27, 107); the range adds one spacing and one padding.
    const Case cases[] = {
        { "the columns", {}, 0, 17 + 27 + 3 + 2, 57 + 107 + 3 + 2 },
        { "wider padding and spacing", { { hsCellPadding, 4 }, { hsCellSpacing, 9 } }, 0,
            (10 + 20 + 2 * (2 * 5 + 10)) + 10 + 5, (50 + 100 + 2 * (2 * 5 + 10)) + 10 + 5 },
        { "a caption wider than the minimum", {}, 100, 100, 169 },
        { "a caption wider than both", {}, 500, 500, 500 },
    };
    for (const Case& c : cases) {
        TTableScene scene;
        ThtmlTable& table = Build(scene, c.Table, { { 0, 10, 50, {} }, { 0, 20, 100, {} } });
        if (c.CaptionMin > 0) {
            // The maximum of 9999 must not show up in the result: a caption raises the range by
            // its minimum alone, which is why the maximum stays at 169 for a caption of 100.
            table.CaptionCell.Blocks.Add(
                std::make_unique<TTestBlock>("caption", c.CaptionMin, 9999, 10));
        }
        int16_t minWidth = 0;
        int16_t maxWidth = 0;
        table.WidthRange(scene.Canvas, minWidth, maxWidth);
        EXPECT_EQ(minWidth, c.Min) << c.Name;
        EXPECT_EQ(maxWidth, c.Max) << c.Name;
        EXPECT_EQ(table.CaptionMinimum, c.CaptionMin) << c.Name;
    }
}

} // namespace
