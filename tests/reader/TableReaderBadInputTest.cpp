#include "TableReaderPage.h"

#include "reader/TableReader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Repeated(const std::string& text, int count)
{
    std::string result;
    result.reserve(text.size() * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        result += text;
    }
    return result;
}

// Paints the whole document height band by band.
void PaintAll(TSectionList& document, TCanvas& canvas, TCoord height)
{
    for (TCoord top = 0; top < height; top += 30000) {
        document.Paint(canvas, { 0, top, 620, top + 30000 }, 600, 10, 0);
    }
}

using TableReaderBadInputTest = TableReaderPage;

TEST_F(TableReaderBadInputTest, TenThousandRows)
{
    Read("<TABLE>" + Repeated("<TR><TD>x", 10000) + "</TABLE>after");
    const ThtmlTable& table = TableAt(1);
    ASSERT_EQ(table.RowList.Count(), 10000);
    EXPECT_EQ(table.RowList[9999]->Count(), 1);
    const int32_t height = LayOut();
    // Each row is a line of 16 and 7 of padding and spacing, between two
    // gaps of 3 under the caption space of 4; the text after the table
    // follows it.
    EXPECT_EQ(table.RowList[9999]->RowExtent, 23);
    EXPECT_EQ(table.BlockHeight, 4 + 3 + 10000 * 23 + 3);
    EXPECT_EQ(height, table.BlockHeight + 16);
    PaintAll(Document, Canvas, height);
    EXPECT_FALSE(Canvas.Ops.empty());
}

// Too many columns are found by the layout: the table goes with one message
// and the rest of the page stays.
TEST_F(TableReaderBadInputTest, TooManyColumnsDropTheTableWithOneMessage)
{
    struct Case {
        const char* Name;
        std::string Html;
        int Cells;
        int16_t SpanCols;
    };
    const Case cases[] = {
        { "1000 cells in one row", "<TABLE><TR>" + Repeated("<TD>x", 1000) + "</TABLE>after", 1000,
            1 },
        { "COLSPAN=100000", "<TABLE><TR><TD COLSPAN=100000>x</TABLE>after", 1, INT16_MAX },
        { "nested inside a table",
            "<TABLE><TR><TD><TABLE><TR><TD COLSPAN=31>x</TABLE></TABLE>after", 1, 1 },
    };
    for (const Case& c : cases) {
        TSectionList document(&Owner);
        document.SetFonts("Times New Roman", 12, clBtnText, clBlue, clBtnFace);
        TAnchorList anchors;
        ReadHtmlFromBuffer(document, anchors, c.Html, Page);
        const auto& table = dynamic_cast<const ThtmlTable&>(*document.Items(1));
        ASSERT_EQ(table.RowList[0]->Count(), c.Cells) << c.Name;
        EXPECT_EQ(table.RowList[0]->Items(0)->SpanCols, c.SpanCols) << c.Name;
        const TMessageLog messages;
        int16_t scrollWidth = 0;
        EXPECT_EQ(document.Layout(Canvas, 0, 600, scrollWidth), 16) << c.Name;
        EXPECT_EQ(messages.Texts, std::vector<std::string> { "Table has too many Columns" })
            << c.Name;
        EXPECT_EQ(ShapeOf(document), R"("" "after")") << c.Name;
    }
}

TEST_F(TableReaderBadInputTest, ANegativeRowSpanIsOneRow)
{
    Read("<TABLE><TR><TD ROWSPAN=-3>a<TD>b<TR><TD>c</TABLE>");
    const ThtmlTable& table = TableAt(1);
    EXPECT_EQ(table.RowList[0]->Items(0)->SpanRows, 1);
    LayOut();
    EXPECT_EQ(table.ColumnCount, 2);
    EXPECT_EQ(table.RowList[1]->Count(), 1);
    EXPECT_EQ(table.RowList[0]->Items(0)->SpanHeight, table.RowList[0]->RowExtent);
}

TEST_F(TableReaderBadInputTest, UnclosedTablesEndAtTheEndOfThePage)
{
    Read("<TABLE><TR><TD>a<TABLE><TR><TD>b<TABLE><CAPTION>c");
    EXPECT_EQ(Shape(), R"("" T{[("a" T{[("b" T{[]^("c"/c)})]})]})");
    const int32_t height = LayOut();
    EXPECT_GT(height, 0);
    PaintAll(Document, Canvas, height);
}

// Tables nested beyond the bound are read as rows and cells of the deepest
// table, so reading, layout, painting, the print copy and freeing stay within
// the stack.
TEST_F(TableReaderBadInputTest, OneHundredThousandNestedTables)
{
    constexpr int Nested = 100000;
    Read(Repeated("<TABLE><TR><TD>", Nested) + "innermost");
    int depth = 0;
    const ThtmlTable* table = &TableAt(1);
    const ThtmlTable* deepest = nullptr;
    while (table) {
        ++depth;
        deepest = table;
        const TCell& cell = table->RowList[0]->Items(0)->Blocks;
        table = cell.Count() == 1 ? dynamic_cast<const ThtmlTable*>(cell.Items(0)) : nullptr;
    }
    EXPECT_EQ(depth, MaxTableLevel);
    ASSERT_EQ(deepest->RowList.Count(), Nested - MaxTableLevel + 1);
    EXPECT_EQ(ShapeOf(deepest->RowList.Last()->Items(0)->Blocks), R"("innermost")");
    const int32_t height = LayOut();
    // Every table has a caption space of 4. The deepest holds empty rows of
    // 7 and the last row of 23 between gaps of 3; each table around it adds
    // its two gaps and the 7 of its one cell.
    EXPECT_EQ(height,
        4 * MaxTableLevel + (3 + 7 * (Nested - MaxTableLevel) + 23 + 3) + 13 * (MaxTableLevel - 1));
    PaintAll(Document, Canvas, height);
    const TSectionList printCopy(Document);
    EXPECT_EQ(printCopy.Count(), Document.Count());
    EXPECT_EQ(printCopy.Items(1)->BlockHeight, height);
}

// A </TABLE> of a table read as part of the deepest one ends nothing, so
// the tables around it keep their structure.
TEST_F(TableReaderBadInputTest, EndTagsOfTablesBeyondTheBound)
{
    const std::string inner = "<TABLE><TR><TD>deep</TABLE>";
    Read(Repeated("<TABLE><TR><TD>", MaxTableLevel) + inner + inner
        + Repeated("</TABLE>", MaxTableLevel) + "after");
    int depth = 0;
    const TCell* cell = &Document;
    const ThtmlTable* deepest = nullptr;
    for (const ThtmlTable* table = &TableAt(1); table;) {
        ++depth;
        deepest = table;
        cell = &table->RowList[0]->Items(0)->Blocks;
        table = cell->Count() == 1 ? dynamic_cast<const ThtmlTable*>(cell->Items(0)) : nullptr;
    }
    EXPECT_EQ(depth, MaxTableLevel);
    EXPECT_EQ(TableShape(*deepest), R"(T{[()][("deep")][("deep")]})");
    EXPECT_EQ(ShapeOf(*Document.Last()), R"("after")");
}

} // namespace
