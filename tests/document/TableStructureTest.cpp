/*
 * Checks how attributes become table and cell settings, how row and column spans turn into filler
 * cells, and what layout does with tables that have too many columns, no cells or ten thousand
 * rows. Tests build a table cell by cell while they own it, then hand it to the scene's document
 * and go on through the returned reference, since the local pointer is empty after the move.
 * Expansion happens during layout or column measuring, so fillers and ColumnCount are read after
 * that.
 */
#include "TableTestBlocks.h"

#include "document/HeadingSpace.h"
#include "document/ProcessError.h"
#include "document/SectionList.h"

#include <gtest/gtest.h>

namespace {

using TableStructureTest = TableFixture;

// Padding is stored as the given value plus one, at most 50: 48 gives 49, 100 gives 50, and -1
// leaves the default 2. Spacing ends between 1 and 40, so 0 gives 1, while -5 leaves the default
// 3. A width of 1 or 100 is kept as a percentage, but 0 and 150 leave it at 0.
TEST_F(TableStructureTest, TableAttributes)
{
    struct Case {
        const char* Name;
        std::vector<TAttr> Attributes;
        int16_t Pad;
        int16_t Gap;
        bool Border;
        int16_t Percent;
        THorzAlign Align;
    };
    // The huge padding is the largest 32-bit value, where adding one before capping would
    // overflow. A border attribute of 0 still sets HasBorder, because its presence is what counts.
    const Case cases[] = {
        { "defaults", {}, 2, 3, false, 0, THorzAlign::Left },
        { "padding 0", { { hsCellPadding, 0 } }, 1, 3, false, 0, THorzAlign::Left },
        { "padding 48", { { hsCellPadding, 48 } }, 49, 3, false, 0, THorzAlign::Left },
        { "padding 100", { { hsCellPadding, 100 } }, 50, 3, false, 0, THorzAlign::Left },
        { "padding huge", { { hsCellPadding, 2147483647 } }, 50, 3, false, 0, THorzAlign::Left },
        { "padding negative", { { hsCellPadding, -1 } }, 2, 3, false, 0, THorzAlign::Left },
        { "spacing 0", { { hsCellSpacing, 0 } }, 2, 1, false, 0, THorzAlign::Left },
        { "spacing 100", { { hsCellSpacing, 100 } }, 2, 40, false, 0, THorzAlign::Left },
        { "spacing -5", { { hsCellSpacing, -5 } }, 2, 3, false, 0, THorzAlign::Left },
        { "border 0", { { hsBorder, 0 } }, 2, 3, true, 0, THorzAlign::Left },
        { "width 100", { { hsWidth, 100 } }, 2, 3, false, 100, THorzAlign::Left },
        { "width 1", { { hsWidth, 1 } }, 2, 3, false, 1, THorzAlign::Left },
        { "width 150", { { hsWidth, 150 } }, 2, 3, false, 0, THorzAlign::Left },
        { "width 0", { { hsWidth, 0 } }, 2, 3, false, 0, THorzAlign::Left },
        { "centre", { { hsAlign, 0, "Center" } }, 2, 3, false, 0, THorzAlign::Centre },
        { "right", { { hsAlign, 0, "RIGHT" } }, 2, 3, false, 0, THorzAlign::Right },
        { "left keeps", { { hsAlign, 0, "left" } }, 2, 3, false, 0, THorzAlign::Left },
        { "later wins", { { hsCellPadding, 5 }, { hsCellPadding, 7 } }, 8, 3, false, 0,
            THorzAlign::Left },
    };
    for (const Case& c : cases) {
        TAttributeList list;
        for (const TAttr& a : c.Attributes) {
            list.Add(std::make_unique<TAttribute>(a.Which, a.Value, a.Name));
        }
        const ThtmlTable table(&Document, list, THorzAlign::Left);
        EXPECT_EQ(table.PadWidth, c.Pad) << c.Name;
        EXPECT_EQ(table.GapWidth, c.Gap) << c.Name;
        EXPECT_EQ(table.HasBorder, c.Border) << c.Name;
        EXPECT_EQ(table.PercentWidth, c.Percent) << c.Name;
        EXPECT_EQ(table.TableAlign, c.Align) << c.Name;
        // None of the listed attributes moves the caption, and construction alone must not expand
        // spans.
        EXPECT_TRUE(table.CaptionAbove) << c.Name;
        EXPECT_FALSE(table.SpansExpanded) << c.Name;
    }
}

TEST_F(TableStructureTest, CaptionStartsWithASmallSpace)
{
    const auto table = NewTable();
    // Ends the test if the caption has no block, because the next checks index the first one.
    ASSERT_EQ(table->CaptionCell.Blocks.Count(), 1);
    EXPECT_NE(dynamic_cast<THeadingSpace*>(table->CaptionCell.Blocks[0]), nullptr);
    EXPECT_EQ(table->CaptionCell.Blocks[0]->BlockHeight, 4);
}

// Spans are held between 1 and 32767, the top of int16_t, so 0 and -3 both give 1 and 40000 is
// cut. Unlike a table, a cell ignores a width of 100 and keeps 0.
TEST_F(TableStructureTest, CellAttributes)
{
    struct Case {
        const char* Name;
        std::vector<TAttr> Attributes;
        int16_t Cols;
        int16_t Rows;
        int16_t Percent;
    };
    const Case cases[] = {
        { "defaults", {}, 1, 1, 0 },
        { "colspan 3", { { hsColSpan, 3 } }, 3, 1, 0 },
        { "colspan 0", { { hsColSpan, 0 } }, 1, 1, 0 },
        { "colspan 100000", { { hsColSpan, 100000 } }, 32767, 1, 0 },
        { "rowspan 4", { { hsRowSpan, 4 } }, 1, 4, 0 },
        { "rowspan -3", { { hsRowSpan, -3 } }, 1, 1, 0 },
        { "rowspan 40000", { { hsRowSpan, 40000 } }, 1, 32767, 0 },
        { "width 99", { { hsWidth, 99 } }, 1, 1, 99 },
        { "width 100", { { hsWidth, 100 } }, 1, 1, 0 },
        { "width 0", { { hsWidth, 0 } }, 1, 1, 0 },
    };
    for (const Case& c : cases) {
        TAttributeList list;
        for (const TAttr& a : c.Attributes) {
            list.Add(std::make_unique<TAttribute>(a.Which, a.Value, a.Name));
        }
        // The alignment given to the constructor must survive, since no case carries an attribute
        // that replaces it.
        const TCellObj cell(&Document, TVertAlign::Bottom, &list);
        EXPECT_EQ(cell.SpanCols, c.Cols) << c.Name;
        EXPECT_EQ(cell.SpanRows, c.Rows) << c.Name;
        EXPECT_EQ(cell.PercentWidth, c.Percent) << c.Name;
        EXPECT_EQ(cell.VertAlign, TVertAlign::Bottom) << c.Name;
        EXPECT_EQ(cell.Blocks.Document, &Document) << c.Name;
    }
}

// The grid positions of a table after expansion: per row, 'c' for a cell
// from the document, a digit for a filler carrying that many rows.
std::vector<std::string> Grid(const ThtmlTable& table)
{
    std::vector<std::string> rows;
    for (const auto& row : table.RowList) {
        std::string text;
        for (const auto& cell : *row) {
            // One digit is enough only for row spans from 0 to 9. A filler beside a spanning cell
            // carries that cell's row span, and fillers below it show 0.
            text += cell->IsFiller() ? static_cast<char>('0' + cell->SpanRows) : 'c';
        }
        rows.push_back(text);
    }
    return rows;
}

TEST_F(TableStructureTest, SpansExpandIntoFillers)
{
    auto table = NewTable();
    // A cell spanning two columns and two rows, a cell spanning down past
    // the last row, and a short row under a span.
    AddCell(*table, 0, 0, 0, 5, { { hsColSpan, 2 }, { hsRowSpan, 2 } });
    AddCell(*table, 0, 0, 0, 5);
    AddCell(*table, 0, 0, 0, 5, { { hsRowSpan, 9 } });
    AddCell(*table, 1, 0, 0, 5);
    AddCell(*table, 2, 0, 0, 5);
    // Taken before expansion, while the tall cell is third in its row. The filler inserted after
    // the first cell later moves it to index 3, so looking it up by index 2 after layout would
    // find another cell.
    TCellObj* tall = table->RowList[0]->Items(2);
    ThtmlTable& attached = Attach(std::move(table));
    LayOut(attached, 600);

    // The last row is padded with fillers up to the tall cell's position.
    const std::vector<std::string> expected = { "c2cc", "00c0", "c000" };
    // In row 0 the first cell's second column is the filler with 2 rows. Row 1 has one cell of its
    // own, which lands in column 2 behind two fillers, and its last 0 lies under the tall cell.
    EXPECT_EQ(Grid(attached), expected);
    EXPECT_EQ(attached.ColumnCount, 4);
    EXPECT_TRUE(attached.SpansExpanded);
    // Cut to the rows that are there.
    EXPECT_EQ(tall->SpanRows, 3);
}

TEST_F(TableStructureTest, RowSpanIsCutAtTheLastRow)
{
    auto table = NewTable();
    AddCell(*table, 0, 0, 0, 5);
    AddCell(*table, 1, 0, 0, 5, { { hsRowSpan, 5 } });
    AddCell(*table, 2, 0, 0, 5);
    ThtmlTable& attached = Attach(std::move(table));
    LayOut(attached, 600);
    // A span of 5 starting in row 1 of three rows can cover just rows 1 and 2, so 2 is left. Its
    // filler in row 2 takes column 0 and pushes that row's own cell to column 1.
    EXPECT_EQ(attached.RowList[1]->Items(0)->SpanRows, 2);
    const std::vector<std::string> expected = { "c", "c", "0c" };
    EXPECT_EQ(Grid(attached), expected);
}

// Two layouts at different widths and a width query all need the expanded grid. If fillers were
// inserted again, the row would grow past 3 positions.
TEST_F(TableStructureTest, ExpansionHappensOnce)
{
    auto table = NewTable();
    AddCell(*table, 0, 0, 0, 5, { { hsColSpan, 3 } });
    ThtmlTable& attached = Attach(std::move(table));
    LayOut(attached, 600);
    LayOut(attached, 300);
    int16_t minWidth = 0;
    int16_t maxWidth = 0;
    attached.WidthRange(Canvas, minWidth, maxWidth);
    EXPECT_EQ(attached.RowList[0]->Count(), 3);
    EXPECT_EQ(attached.ColumnCount, 3);
}

// Lays out a document holding the table followed by a plain block, and
// answers the messages shown.
std::vector<std::string> LayOutInDocument(TTableScene& fixture, std::unique_ptr<ThtmlTable> table)
{
    // Must exist before the layout runs, so that messages shown during it are collected.
    TMessageLog messages;
    fixture.Attach(std::move(table));
    // This second block tells removal of the table from loss of the whole document: a refused
    // table leaves a count of 1, an accepted one 2.
    auto after = std::make_unique<TSectionBase>();
    after->BlockHeight = 9;
    fixture.Document.Add(std::move(after));
    int16_t scrollWidth = 0;
    fixture.Document.Layout(fixture.Canvas, 0, 600, scrollWidth);
    return messages.Texts;
}

// The limit is 30 columns, counted with spans: 20 cells with the first spanning 11 make 11 + 19 =
// 30 and pass, while a span of 12 makes 31 and is refused.
TEST_F(TableStructureTest, ColumnLimit)
{
    struct Case {
        const char* Name;
        int Cells; // in the one row
        int32_t ColSpan; // of the first cell
        bool Refused;
    };
    const Case cases[] = {
        { "30 cells", 30, 1, false },
        { "31 cells", 31, 1, true },
        { "20 cells, one spanning 11", 20, 11, false },
        { "20 cells, one spanning 12", 20, 12, true },
        { "1000 cells", 1000, 1, true },
        { "COLSPAN=100000", 1, 100000, true },
    };
    for (const Case& c : cases) {
        // A fresh scene for each case keeps blocks of earlier cases out of the document counts
        // below.
        TTableScene fixture;
        auto table = fixture.NewTable();
        fixture.AddCell(*table, 0, 0, 0, 5, { { hsColSpan, c.ColSpan } });
        // Starts at 1 because the spanning cell above is already the first of c.Cells.
        for (int i = 1; i < c.Cells; ++i) {
            fixture.AddCell(*table, 0, 0, 0, 5);
        }
        const std::vector<std::string> messages = LayOutInDocument(fixture, std::move(table));
        if (c.Refused) {
            EXPECT_EQ(messages, std::vector<std::string> { "Table has too many Columns" })
                << c.Name;
            EXPECT_EQ(fixture.Document.Count(), 1) << c.Name;
        } else {
            EXPECT_TRUE(messages.empty()) << c.Name;
            ASSERT_EQ(fixture.Document.Count(), 2) << c.Name;
            EXPECT_EQ(dynamic_cast<ThtmlTable&>(*fixture.Document[0]).ColumnCount, 30) << c.Name;
        }
    }
}

TEST_F(TableStructureTest, RowSpansCanPassTheLimit)
{
    // Every row has one cell, but the spans from above pile up fillers.
    auto table = NewTable();
    // Row r holds a filler for each of the r rows above it plus its own cell, r + 1 columns. Row
    // 30 is therefore the first to need 31.
    for (int r = 0; r < 40; ++r) {
        AddCell(*table, r, 0, 0, 5, { { hsRowSpan, 100 } });
    }
    // Measuring the table directly lets the exception reach the test; layout through a document
    // ends in a message instead.
    EXPECT_THROW(
        {
            TMeasuredColumns columns;
            table->MeasureColumns(Canvas, columns);
        },
        EProcessError);
    // The flag is not set when expansion is abandoned.
    EXPECT_FALSE(table->SpansExpanded);
}

TEST_F(TableStructureTest, NestedTableWithTooManyColumnsRemovesTheOutermost)
{
    auto inner = NewTable();
    for (int i = 0; i < 31; ++i) {
        AddCell(*inner, 0, 0, 0, 5);
    }
    auto middle = NewTable();
    // A height of -1 leaves the cell empty, so the nested table becomes its first block.
    AddCell(*middle, 0, 0, 0, -1);
    middle->RowList[0]->Items(0)->Blocks.Add(std::move(inner));
    auto outer = NewTable();
    AddCell(*outer, 0, 0, 0, 5);
    AddCell(*outer, 0, 0, 0, -1);
    outer->RowList[0]->Items(1)->Blocks.Add(std::move(middle));

    const std::vector<std::string> messages = LayOutInDocument(*this, std::move(outer));
    // The refusal arises two levels down, yet it gives one message rather than one for each
    // enclosing table.
    EXPECT_EQ(messages, std::vector<std::string> { "Table has too many Columns" });
    ASSERT_EQ(Document.Count(), 1);
    // The block that is left is the plain one added after the table, so the cast gives null.
    EXPECT_EQ(dynamic_cast<ThtmlTable*>(Document[0]), nullptr);
}

TEST_F(TableStructureTest, TableWithoutCells)
{
    auto table = NewTable();
    // The row exists but its cell list is empty, which differs from a table with no rows.
    table->RowList.Add(std::make_unique<TCellList>());
    table->CaptionCell.Blocks.Add(std::make_unique<TTestBlock>("caption", 50, 80, 10));
    ThtmlTable& attached = Attach(std::move(table));
    int16_t scrollWidth = 0;
    const int16_t height = attached.Layout(Canvas, 0, 600, scrollWidth);
    EXPECT_EQ(attached.ColumnCount, 0);
    // With no columns, the grid is a single gap of 3. The caption's minimum width of 50 is larger
    // and so decides both the full width and the scroll width.
    EXPECT_EQ(attached.GridWidth, 3);
    EXPECT_EQ(attached.FullWidth, 50);
    EXPECT_EQ(scrollWidth, 50);
    // Caption 4 + 10, a gap, an empty row of 2 x 2 + 3, a gap.
    EXPECT_EQ(height, 14 + 3 + 7 + 3);
}

TEST_F(TableStructureTest, TenThousandRows)
{
    auto table = NewTable();
    for (int r = 0; r < 10000; ++r) {
        // Each row takes 10 for the block, 2 x 2 for padding and 3 for the gap, 17 in all.
        AddCell(*table, r, 10, 20, 10);
    }
    ThtmlTable& attached = Attach(std::move(table));
    int16_t scrollWidth = 0;
    const int32_t height = Document.Layout(Canvas, 0, 600, scrollWidth);
    // 4 + 3 + 10000 x 17 + 3, past 16 bits.
    EXPECT_EQ(height, 170010);
    EXPECT_EQ(attached.BlockHeight, 170010);
    EXPECT_EQ(attached.RowList[9999]->RowExtent, 17);
    // At 600 there is room for the maximum width, so the column takes 20 + 2 x 2 + 3 = 27 after
    // the leading gap of 3.
    EXPECT_EQ(scrollWidth, 3 + 27);

    // Rows run from 4 + 17 r, their blocks from 9 + 17 r to 19 + 17 r: the
    // band meets rows 5882 to 5891, and nothing else is drawn.
    const TRect band { 0, 100000, 1000, 100170 };
    // The test blocks ignore the band and draw whenever they are called, so the number of texts
    // shows which cells the table chose to paint.
    Document.Paint(Canvas, band, 1000, 10, 0);
    const std::vector<TDrawOp> texts = Canvas.OfKind(TDrawKind::Text);
    // Row 5881's block ends at 99996, before the band, and row 5892's starts at 100173, past its
    // end at 100170, which leaves ten.
    ASSERT_EQ(texts.size(), 10U);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].Y, 9 + 17 * (5882 + static_cast<int>(i)));
    }
}

} // namespace
