#include "TableReaderPage.h"

#include "reader/ParseError.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* Name;
    const char* Html;
    const char* Shape;
};

// The reading opens a section at the start, which the table closes: the
// empty "" that comes first on most pages here.
const Case ReadingCases[] = {
    { "two rows of two and one cells", "<TABLE><TR><TD>a<TD>b<TR><TD>c</TABLE>",
        R"("" T{[("a")("b")][("c")]})" },
    { "cells without TR form the first row", "<TABLE><TD>a</TABLE>", R"("" T{[("a")]})" },
    { "an empty table has one empty row", "<TABLE></TABLE>", R"("" T{[]})" },
    { "a trailing TR leaves an empty last row", "<TABLE><TR><TD>a<TR></TABLE>",
        R"("" T{[("a")][]})" },
    { "end tags of cells and rows", "<TABLE><TR><TD>a</TD></TR><TR><TH>b</TH></TR></TABLE>",
        R"("" T{[("a")][(*"b"/c)]})" },
    { "TH is bold and centred, TD plain and left", "<TABLE><TR><TH>h<TD>d</TABLE>",
        R"("" T{[(*"h"/c)("d")]})" },
    { "the row's ALIGN reaches TH and TD", "<TABLE><TR ALIGN=right><TH>h<TD>d</TABLE>",
        R"("" T{[(*"h"/r)("d"/r)]})" },
    { "a cell's ALIGN wins over its row's",
        "<TABLE><TR ALIGN=right><TD ALIGN=center>d<TH ALIGN=left>h<TD ALIGN=middle>x</TABLE>",
        R"("" T{[("d"/c)(*"h")("x"/r)]})" },
    { "the row's ALIGN ends with the row", "<TABLE><TR ALIGN=center><TD>a<TR><TD>b</TABLE>",
        R"("" T{[("a"/c)][("b")]})" },
    { "VALIGN of cells and rows, middle without",
        "<TABLE><TR VALIGN=top><TD>a<TD VALIGN=bottom>b<TD VALIGN=sideways>c"
        "<TR><TD>d<TR VALIGN=Bottom><TD VALIGN=middle>e</TABLE>",
        R"("" T{[(v0:"a")(v2:"b")(v0:"c")][("d")][("e")]})" },
    { "CAPTION ALIGN=bottom goes below, centred",
        "<TABLE><CAPTION ALIGN=bottom>cap</CAPTION><TR><TD>a</TABLE>",
        R"("" T{[("a")]_("cap"/c)})" },
    { "any other caption ALIGN goes above", "<TABLE><CAPTION ALIGN=left>cap</CAPTION></TABLE>",
        R"("" T{[]^("cap"/c)})" },
    { "a TD after CAPTION starts a cell in the current row",
        "<TABLE><TR><TD>a<CAPTION>c</CAPTION><TD>b</TABLE>", R"("" T{[("a")("b")]^("c"/c)})" },
    { "text between cells goes before the table", "<TABLE><TR><TD>a</TD>between<TD>b</TABLE>",
        R"("" "between" T{[("a")("b")]})" },
    { "white space between table tags gives empty sections; </TR> joins them",
        "<TABLE>\n<TR>\n<TD>a</TD>\n</TR>\n</TABLE>", R"("" "" "" "" T{[("a")]})" },
    { "<B> right after <TABLE> is ignored", "<TABLE><B><TR><TD>a</TABLE>", R"("" T{[("a")]})" },
    { "a nested table stays in its cell", "<TABLE><TR><TD>a<TABLE><TR><TD>b</TABLE>c</TABLE>d",
        R"("" T{[("a" T{[("b")]} "c")]} "d")" },
    { "TABLE inside CENTER is centred, its cells are not",
        "<CENTER><TABLE><TR><TD>a</TABLE></CENTER>b", R"("" ""/c T/c{[("a")]} "b")" },
    { "a table's own ALIGN wins over CENTER", "<CENTER><TABLE ALIGN=right></TABLE>",
        R"("" ""/c T/r{[]})" },
    { "bold set before the table is restored after it", "<B>x<TABLE><TR><TD>d</TABLE>y",
        R"(*"x" T{[("d")]} *"y")" },
    { "a TH does not leave bold behind", "x<TABLE><TR><TH>h</TABLE>y", R"("x" T{[(*"h"/c)]} "y")" },
    { "the alignment before the table is restored after it",
        "<CENTER>x<TABLE><TR><TD ALIGN=right>d</TABLE>y", R"("" "x"/c T/c{[("d"/r)]} "y"/c)" },
    { "a list item open at the next cell ends in its cell", "<TABLE><TR><TD><UL><LI>x<TD>y</TABLE>",
        R"("" T{[("x")("y")]})" },
    { "a table that is never closed is kept", "<TABLE><TR><TD>a<TABLE><TR><TD>b",
        R"("" T{[("a" T{[("b")]})]})" },
};

using TableReaderTest = TableReaderPage;

TEST_F(TableReaderTest, ReadsTheStructureOfTables)
{
    for (const Case& c : ReadingCases) {
        TSectionList document(&Owner);
        document.SetFonts("Times New Roman", 12, clBtnText, clBlue, clBtnFace);
        TAnchorList anchors;
        ReadHtmlFromBuffer(document, anchors, c.Html, Page);
        EXPECT_EQ(ShapeOf(document), c.Shape) << c.Name;
    }
}

// The table takes its attributes, and the cells theirs, from their tags.
TEST_F(TableReaderTest, TablesAndCellsTakeTheirAttributes)
{
    Read("<TABLE BORDER=0 CELLPADDING=5 CELLSPACING=0 WIDTH=80>"
         "<TR><TD COLSPAN=2 ROWSPAN=3 WIDTH=40>a</TABLE>");
    const ThtmlTable& table = TableAt(1);
    EXPECT_TRUE(table.HasBorder);
    EXPECT_EQ(table.PadWidth, 6);
    EXPECT_EQ(table.GapWidth, 1);
    EXPECT_EQ(table.PercentWidth, 80);
    EXPECT_EQ(table.Document, &Document);
    const TCellObj& cell = *table.RowList[0]->Items(0);
    EXPECT_EQ(cell.SpanCols, 2);
    EXPECT_EQ(cell.SpanRows, 3);
    EXPECT_EQ(cell.PercentWidth, 40);
    EXPECT_EQ(cell.Blocks.Document, &Document);
}

// Where a table, its caption's space, its rows, its cells (fillers too) and
// the tables in them live.
void ExpectStoredIn(const ThtmlTable& table, const TDocumentArena* arena)
{
    EXPECT_EQ(TArenaStored::ArenaHolding(&table), arena);
    EXPECT_EQ(TArenaStored::ArenaHolding(table.CaptionCell.Blocks.Items(0)), arena);
    for (const auto& row : table.RowList) {
        EXPECT_EQ(TArenaStored::ArenaHolding(row.get()), arena);
        for (const auto& cell : *row) {
            EXPECT_EQ(TArenaStored::ArenaHolding(cell.get()), arena);
            for (const auto& block : cell->Blocks) {
                if (const auto* inner = dynamic_cast<const ThtmlTable*>(block.get())) {
                    ExpectStoredIn(*inner, arena);
                }
            }
        }
    }
}

// A read table lives in its document's storage, and a copy of it in the
// copy's, which lays out the same once the original's storage went (debug
// builds stop at storage released under a piece of a table).
TEST_F(TableReaderTest, ATableLivesInTheStorageOfItsDocument)
{
    Read("<TABLE BORDER><CAPTION>c</CAPTION><TR><TD COLSPAN=2 ROWSPAN=2>a<TD>b<TR><TD>d"
         "<TABLE><TR><TD>e<TD ROWSPAN=2>f<TR><TD>g</TABLE></TABLE>");
    LayOut();
    ExpectStoredIn(TableAt(1), &Document.Arena);
    EXPECT_TRUE(TableAt(1).RowList[0]->Items(1)->IsFiller());

    TSectionList copy(Document);
    int16_t scrollWidth = 0;
    const TCoord height = copy.Layout(Canvas, 0, 600, scrollWidth);
    ASSERT_EQ(copy.Count(), 2);
    ExpectStoredIn(dynamic_cast<const ThtmlTable&>(*copy.Items(1)), &copy.Arena);
    Document.Clear();
    EXPECT_EQ(copy.Layout(Canvas, 0, 600, scrollWidth), height);
    EXPECT_GT(height, 0);
}

TEST_F(TableReaderTest, AnchorsInCellsAndCaptionsNameTheirSections)
{
    Read("<TABLE><CAPTION><A NAME=cap>c</A></CAPTION><TR><TD>x<A NAME=cell>y</A></TABLE>");
    ASSERT_EQ(Anchors.size(), 2u);
    const ThtmlTable& table = TableAt(1);
    EXPECT_EQ(Anchors[0].Name, "CAP");
    EXPECT_EQ(Anchors[0].Block, table.CaptionCell.Blocks.Items(1));
    EXPECT_EQ(Anchors[1].Name, "CELL");
    EXPECT_EQ(Anchors[1].Block, table.RowList[0]->Items(0)->Blocks.Items(0));
}

// A table joining the document derives the fonts of everything in it, the
// tables inside it too, from the defaults of that moment; a BODY in a cell
// that is still empty changes the text colour on the way.
TEST_F(TableReaderTest, TheFontsInATableFollowTheDefaultsWhenItJoinsTheDocument)
{
    Read("before<TABLE><TR><TD><TABLE><TR><TD>inner</TABLE><TD><BODY TEXT=#FF0000>cell</TABLE>");
    const ThtmlTable& outer = TableAt(1);
    const auto& inner
        = dynamic_cast<const ThtmlTable&>(*outer.RowList[0]->Items(0)->Blocks.Items(0));
    const auto& innerText
        = dynamic_cast<const TSection&>(*inner.RowList[0]->Items(0)->Blocks.Items(0));
    EXPECT_EQ(innerText.FontRuns->Items(0)->Font->Color(), clRed);
    EXPECT_EQ(RunFont(0, 0).Color(), clBtnText);
}

// A reading error inside a table keeps what was read, as the end of the
// text does, and the open section still reaches its cell. The lexer raises
// the error while it looks past the tag before the comment.
TEST_F(TableReaderTest, AReadingErrorKeepsTheTablesReadSoFar)
{
    const Case cases[] = {
        { "in a nested cell", "<TABLE><TR><TD>a<TABLE><TR><TD>b<I><!-- open",
            R"("" T{[("a" T{[("b")]})]})" },
        { "in text between cells", "<TABLE><TR><TD>a</TD>between<I><!-- open",
            R"("" "between" T{[("a")]})" },
        { "in a caption", "<TABLE><CAPTION ALIGN=bottom>cap<I><!-- open", R"("" T{[]_("cap"/c)})" },
        { "between rows", "<TABLE><TR><TD>a<TR><I><!-- open", R"("" T{[("a")][]})" },
    };
    for (const Case& c : cases) {
        TSectionList document(&Owner);
        document.SetFonts("Times New Roman", 12, clBtnText, clBlue, clBtnFace);
        TAnchorList anchors;
        EXPECT_THROW(ReadHtmlFromBuffer(document, anchors, c.Html, Page), EParseError) << c.Name;
        EXPECT_EQ(ShapeOf(document), c.Shape) << c.Name;
        int16_t scrollWidth = 0;
        EXPECT_GT(document.Layout(Canvas, 0, 600, scrollWidth), 0) << c.Name;
    }
}

// The text sections of `cell` and of the tables in it, at any depth.
void CollectSections(const TCell& cell, std::vector<const TSection*>& sections)
{
    for (const auto& block : cell) {
        if (const auto* section = dynamic_cast<const TSection*>(block.get())) {
            sections.push_back(section);
        } else if (const auto* table = dynamic_cast<const ThtmlTable*>(block.get())) {
            CollectSections(table->CaptionCell.Blocks, sections);
            for (const auto& row : table->RowList) {
                for (const auto& cell : *row) {
                    CollectSections(cell->Blocks, sections);
                }
            }
        }
    }
}

// An anchor leads to its block's BlockTop: every section in a table, nested
// ones too, must be laid out at the place where it is drawn, also after a
// layout at another width. Every word here is a section of its own.
TEST_F(TableReaderTest, EverySectionInATableIsLaidOutWhereItIsDrawn)
{
    const struct {
        const char* Html;
        int Words;
    } pages[] = {
        { "<TABLE BORDER CELLPADDING=3><CAPTION>capa</CAPTION><TR><TD>one"
          "<TD ROWSPAN=2 VALIGN=bottom>two<TR><TD VALIGN=top>three<P>four"
          "<TABLE><CAPTION ALIGN=bottom>capb</CAPTION><TR><TD>five<TD>six<TR><TH>seven</TABLE>"
          "eight</TABLE>nine",
            11 },
        { "<TABLE CELLSPACING=4><TR><TD>one<BR>two<TD><TABLE BORDER><TR><TD>three"
          "<TD ROWSPAN=3><TABLE><TR><TD>four<TR><TD>five</TABLE><TR><TD>six</TABLE>"
          "<TD COLSPAN=2>seven<TR><TD>eight<TD>nine<TD>ten</TABLE>",
            10 },
    };
    for (const auto& page : pages) {
        Document.Clear();
        Anchors.clear();
        Read(page.Html);
        std::vector<const TSection*> sections;
        CollectSections(Document, sections);
        for (const int16_t width : { 600, 90, 600 }) {
            LayOut(width);
            Canvas.Ops.clear();
            Document.Paint(Canvas, TRect { 0, 0, 2000, 20000 }, 2000, 0, 0);
            int drawn = 0;
            for (const TSection* section : sections) {
                if (section->TextLen == 0) {
                    continue;
                }
                const std::string text = AnsiText(section->Text.substr(0, section->TextLen));
                const LineRec& line = *section->LineList[0];
                for (const TDrawOp& op : Canvas.OfKind(TDrawKind::Text)) {
                    if (op.Text == text) {
                        ++drawn;
                        EXPECT_EQ(op.Y,
                            section->BlockTop + line.ExtraAbove + line.TextHeight
                                - line.LineDescent)
                            << text << " at width " << width << " in " << page.Html;
                    }
                }
            }
            EXPECT_EQ(drawn, page.Words) << "at width " << width << " in " << page.Html;
        }
    }
}

} // namespace
