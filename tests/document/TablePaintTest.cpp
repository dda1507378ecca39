/*
 * Checks what a laid out table draws, which cell or caption answers for a point, and how copies
 * and font changes reach its contents. A table is built, attached and laid out before it is
 * painted or asked for links, since both rest on the positions that the layout stores. Lines and
 * texts are read back from a recording canvas in drawing order, while the test blocks note the
 * coordinates and calls they receive. The expected numbers use the default padding of 2 and
 * spacing of 3 unless a test sets others, so content starts 5 pixels inside its column and row.
 */
#include "TableTestBlocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using TablePaintTest = TableFixture;

// One stroke with its direction: the same line drawn from the other end does not compare equal.
struct TLine {
    int X1;
    int Y1;
    int X2;
    int Y2;
    TColor Pen;
    bool operator==(const TLine&) const = default;
};

std::vector<TLine> Lines(const TRecordingCanvas& canvas)
{
    std::vector<TLine> lines;
    for (const TDrawOp& op : canvas.OfKind(TDrawKind::Line)) {
        // For a line the operation's X and Y are its start, and the right and bottom of its box
        // are its end. The end may lie left of or above the start.
        lines.push_back({ op.X, op.Y, op.Box.Right, op.Box.Bottom, op.PenColor });
    }
    return lines;
}

// The four sides of an outline as drawn: left, top, right, bottom.
std::vector<TLine> Outline(int left, int top, int right, int bottom, TColor first, TColor second)
{
    // The strokes go round clockwise from the bottom left corner. Left and top take the first
    // colour, right and bottom the second, so swapping the two turns a raised frame into a sunken
    // one.
    return { { left, bottom, left, top, first }, { left, top, right, top, first },
        { right, top, right, bottom, second }, { right, bottom, left, bottom, second } };
}

TEST_F(TablePaintTest, Borders)
{
    struct Case {
        const char* Name;
        TColor Background;
        bool ShowImages;
        bool BackgroundPicture;
        bool ThreeD;
    };
    const Case cases[] = {
        { "white page", clWhite, false, false, false },
        { "button face", clBtnFace, false, false, true },
        { "background picture shown", clWhite, true, true, true },
        { "background picture with images off", clWhite, false, true, false },
        { "images on but no picture", clWhite, true, false, false },
    };
    for (const Case& c : cases) {
        TTableScene scene;
        scene.Document.SetBackground(c.Background);
        scene.Document.ShowImages = c.ShowImages;
        if (c.BackgroundPicture) {
            // Assigned directly, so the picture counts as loaded without any request for it.
            scene.Document.BackgroundBitmap = TBitmap(2, 2);
        }
        // The attribute's presence matters here, not its value: a BORDER of 0 still draws the
        // lines, while a table without the attribute draws none.
        auto table = scene.NewTable({ { hsBorder, 0 } });
        scene.AddCell(*table, 0, 10, 50, 20);
        scene.AddCell(*table, 0, 0, 0, -1); // empty: no outline
        ThtmlTable& attached = scene.Attach(std::move(table));
        scene.LayOut(attached, 600);
        // The gap of 3, the column of 50 + 7 and the empty cell's column, which has nothing but
        // its 7 pixels of padding and spacing.
        ASSERT_EQ(attached.GridWidth, 3 + 57 + 7) << c.Name;
        attached.Paint(scene.Canvas, { 0, 0, 1000, 1000 }, 1000, 10, 0);

        // The row runs from 4 to 31; the cell's outline starts after the gap.
        std::vector<TLine> expected = c.ThreeD ? Outline(13, 7, 67, 31, clBtnShadow, clBtnHighlight)
                                               : Outline(13, 7, 67, 31, clNavy, clNavy);
        // The table's colours are the reverse of the cell's, so the table looks raised and the
        // cell sunken. Its outline ends one gap beyond the row, at 31 + 3 = 34, and is expected
        // after the outline of the cell.
        const std::vector<TLine> table3D = c.ThreeD
            ? Outline(10, 4, 77, 34, clBtnHighlight, clBtnShadow)
            : Outline(10, 4, 77, 34, clNavy, clNavy);
        expected.insert(expected.end(), table3D.begin(), table3D.end());
        EXPECT_EQ(Lines(scene.Canvas), expected) << c.Name;
    }
}

TEST_F(TablePaintTest, NoBorderDrawsNoLines)
{
    auto table = NewTable();
    AddCell(*table, 0, 10, 50, 20);
    ThtmlTable& attached = Attach(std::move(table));
    LayOut(attached, 600);
    attached.Paint(Canvas, { 0, 0, 1000, 1000 }, 1000, 10, 0);
    EXPECT_TRUE(Canvas.OfKind(TDrawKind::Line).empty());
    EXPECT_EQ(Canvas.TextsDrawn(), "r0c0");
}

TEST_F(TablePaintTest, CellsAreDrawnInTheirColumns)
{
    auto table = NewTable({}, THorzAlign::Right);
    AddCell(*table, 0, 10, 50, 20, {}, TVertAlign::Bottom);
    TTestBlock* b = AddCell(*table, 0, 20, 100, 30);
    // The span needs only 7 pixels, far less than the two columns already have, so the grid keeps
    // its width of 57 + 107 + 3 = 167.
    AddCell(*table, 1, 0, 0, 5, { { hsColSpan, 2 } });
    ThtmlTable& attached = Attach(std::move(table));
    LayOut(attached, 600);
    ASSERT_EQ(attached.GridLeft, 600 - 167);
    const int16_t below = attached.Paint(Canvas, { 0, 0, 1000, 1000 }, 1000, 10, 0);
    EXPECT_EQ(below, attached.BlockHeight);

    const std::vector<TDrawOp> texts = Canvas.OfKind(TDrawKind::Text);
    ASSERT_EQ(texts.size(), 3U);
    // The x given to Paint plus the grid's offset of 600 - 167 for right alignment.
    const int gridX = 10 + 433;
    // Bottom-aligned: 10 free pixels above.
    EXPECT_EQ(texts[0].X, gridX + 5);
    EXPECT_EQ(texts[0].Y, 4 + 5 + 10);
    EXPECT_EQ(texts[1].X, gridX + 57 + 5);
    EXPECT_EQ(texts[1].Y, 9);
    // The column of 107 less the 7 pixels of padding and spacing.
    EXPECT_EQ(b->PaintClipWidth, 100);
    // The second row's spanning cell starts in the first column.
    EXPECT_EQ(texts[2].X, gridX + 5);
    EXPECT_EQ(texts[2].Y, 4 + 37 + 5);
}

TEST_F(TablePaintTest, OnlyATableInTheBandIsDrawn)
{
    struct Case {
        int Top;
        int Bottom;
        bool Drawn;
    };
    // The table runs from 100 to 147.
    const Case cases[] = {
        { 0, 100, false },
        { 0, 101, true },
        { 147, 300, true },
        { 148, 300, false },
    };
    // The two ends of the band are treated differently: a band ending at the table's top of 100
    // misses it, while one starting at its bottom of 147 still draws it.
    for (const Case& c : cases) {
        TTableScene scene;
        auto table = scene.NewTable({ { hsBorder, 1 } });
        scene.AddCell(*table, 0, 10, 50, 20);
        scene.AddCell(*table, 0, 20, 100, 30);
        ThtmlTable& attached = scene.Attach(std::move(table));
        scene.LayOut(attached, 600, 100);
        ASSERT_EQ(attached.BlockHeight, 47);
        const int16_t below
            = attached.Paint(scene.Canvas, { 0, c.Top, 1000, c.Bottom }, 1000, 10, 100);
        // Paint answers the position below the table even when nothing is drawn: 100 + 47.
        EXPECT_EQ(below, 147) << c.Top << " " << c.Bottom;
        EXPECT_EQ(scene.Canvas.Ops.empty(), !c.Drawn) << c.Top << " " << c.Bottom;
    }
}

// Rows of 17 from 4 down: a band draws the rows meeting it and the table's
// outline, and no row above or below it; a cell spanning down into the band
// from the first row is drawn as well.
TEST_F(TablePaintTest, OnlyTheRowsMeetingTheBandAreDrawn)
{
    struct Case {
        const char* Name;
        bool Spanning;
    };
    for (const Case c : { Case { "plain rows", false }, Case { "a span from the top", true } }) {
        SCOPED_TRACE(c.Name);
        TTableScene scene;
        auto table = scene.NewTable({ { hsBorder, 1 } });
        if (c.Spanning) {
            // Added before the plain cells so that it takes the first column and pushes them into
            // the second. Its content of 10 fits easily into 200 rows, so the rows keep their
            // height of 17.
            scene.AddCell(*table, 0, 10, 50, 10, { { hsRowSpan, 200 } });
        }
        for (int r = 0; r < 200; ++r) {
            scene.AddCell(*table, r, 10, 50, 10);
        }
        ThtmlTable& attached = scene.Attach(std::move(table));
        scene.LayOut(attached, 600);
        ASSERT_EQ(attached.BlockHeight, 4 + 3 + 200 * 17 + 3);
        // Inside rows 100 and 101: row 99 ends on the band's top - 1.
        attached.Paint(scene.Canvas, { 0, 4 + 1700 + 1, 1000, 4 + 1734 - 1 }, 1000, 10, 0);
        // The spanning cell's own block stands at the top, outside the band.
        EXPECT_EQ(scene.Canvas.TextsDrawn(), "r100c0|r101c0");
        // The spanning cell's column of 57 moves the outlines of the other cells to the right.
        // Their names still say c0, as each is the first cell added to its row, apart from row 0.
        const int left = c.Spanning ? 13 + 57 : 13;
        std::vector<TLine> expected;
        for (const int r : { 100, 101 }) {
            const int rowTop = 4 + 17 * r;
            // Row 100 starts at 4 + 1700 = 1704. Its outline runs from 1707, after the gap, to
            // 1721, where row 101 begins, and is 57 - 3 = 54 wide.
            const std::vector<TLine> cell
                = Outline(left, rowTop + 3, left + 54, rowTop + 17, clNavy, clNavy);
            expected.insert(expected.end(), cell.begin(), cell.end());
        }
        const std::vector<TLine> lines = Lines(scene.Canvas);
        // With the span only its left stroke is looked for, at its full length from the last row's
        // end up to 7, although most of it lies outside the band.
        if (c.Spanning) {
            // The spanning cell's outline runs from its row down to the last.
            const TLine spanLeft { 13, 4 + 3400, 13, 7, clNavy };
            EXPECT_NE(std::find(lines.begin(), lines.end(), spanLeft), lines.end());
        } else {
            const std::vector<TLine> outline
                = Outline(10, 4, 10 + 3 + 57, 4 + 3400 + 3, clNavy, clNavy);
            expected.insert(expected.end(), outline.begin(), outline.end());
            EXPECT_EQ(lines, expected);
        }
        // A point in row 150 is answered by its cell, as far down as it is.
        std::string url;
        // Row 150 starts at 4 + 2550 = 2554, and the point 8 pixels into it is far below the band
        // painted above. Finding a link does not depend on what was drawn.
        EXPECT_TRUE(attached.LinkAt(scene.Canvas, left + 5, 4 + 17 * 150 + 8, url));
        EXPECT_EQ(url, "r150c0");
    }
}

// BlockX and BlockY are the point measured from the top left of the block's content. They are
// negative for a point in the gap or padding before it, and unused when Found is false.
struct TLinkCase {
    const char* Name;
    int X;
    int Y;
    bool Found;
    std::string Url;
    int BlockX;
    int BlockY;
};

// Asks the table for every point and checks the answer and where the block
// under it was asked.
void CheckLinks(TTableScene& scene, ThtmlTable& table, const std::vector<TLinkCase>& cases,
    const std::vector<TTestBlock*>& blocks)
{
    for (const TLinkCase& c : cases) {
        for (TTestBlock* block : blocks) {
            // A value no case expects, so that coordinates left over from an earlier point cannot
            // pass for an answer to this one.
            block->LinkX = block->LinkY = -1000;
        }
        // A table that finds no link must leave the caller's string as it was, not empty it.
        std::string url = "unchanged";
        EXPECT_EQ(table.LinkAt(scene.Canvas, c.X, static_cast<int16_t>(c.Y), url), c.Found)
            << c.Name;
        EXPECT_EQ(url, c.Found ? c.Url : "unchanged") << c.Name;
        for (TTestBlock* block : blocks) {
            // A test block answers with its own name as the link, so the name picks out the block
            // whose coordinates are to be checked.
            if (c.Found && block->Name == c.Url) {
                EXPECT_EQ(block->LinkX, c.BlockX) << c.Name;
                EXPECT_EQ(block->LinkY, c.BlockY) << c.Name;
            }
        }
    }
}

TEST_F(TablePaintTest, LinksInCells)
{
    // The grid is 167 wide and the table 47 high, so the points at x 168 and y 48 lie just
    // outside. Gaps belong to the cell after them: at x 58 the second cell is asked at 58 - 57 - 5
    // = -4.
    auto table = NewTable();
    TTestBlock* a = AddCell(*table, 0, 10, 50, 20);
    TTestBlock* b = AddCell(*table, 0, 20, 100, 30);
    ThtmlTable& attached = Attach(std::move(table));
    LayOut(attached, 600);
    // Caption 0 to 4; cells from 4, content from 9; column 1 from x 57.
    CheckLinks(*this, attached,
        {
            { "in the first cell", 20, 20, true, "r0c0", 15, 11 },
            { "in the gap left of the second cell", 58, 14, true, "r0c1", -4, 5 },
            { "in the gap above the second cell", 100, 5, true, "r0c1", 38, -4 },
            { "right of the grid", 168, 20, false, "", 0, 0 },
            { "below the table", 20, 48, false, "", 0, 0 },
            { "on the caption's space", 20, 2, false, "", 0, 0 },
        },
        { a, b });
}

TEST_F(TablePaintTest, LinksAroundAWideCaption)
{
    // The 4 pixels of caption space and the caption's 20 put the grid at y 24. The point (125, 30)
    // then falls at 125 - 120 - 5 = 0 and 30 - 24 - 5 = 1 in the cell's block.
    auto table = NewTable();
    TTestBlock* a = AddCell(*table, 0, 10, 50, 20);
    auto caption = std::make_unique<TTestBlock>("caption", 300, 300, 20);
    TTestBlock* captionBlock = caption.get();
    table->CaptionCell.Blocks.Add(std::move(caption));
    ThtmlTable& attached = Attach(std::move(table));
    LayOut(attached, 600);
    // The box is 300 wide, the 60-pixel grid in its middle from x 120.
    ASSERT_EQ(attached.GridLeft, 120);
    ASSERT_EQ(attached.CaptionExtent, 24);
    CheckLinks(*this, attached,
        {
            { "caption", 20, 10, true, "caption", 20, 6 },
            { "under the box, left of the grid", 20, 30, false, "", 0, 0 },
            { "in the grid", 125, 30, true, "r0c0", 0, 1 },
            { "right of the box", 301, 10, false, "", 0, 0 },
        },
        { a, captionBlock });
}

TEST_F(TablePaintTest, LinksWithCaptionBelowAndRowSpans)
{
    // The spanning cell needs 67 pixels and its two rows have 17 each, so the missing 33 raise
    // both to 34 and the grid to 3 + 68 + 3 = 74. A point in the second row is still measured from
    // the spanning cell's own top: y 50 becomes 50 - 5 = 45. The caption's block starts at 74 + 4,
    // so y 80 becomes 2.
    auto table = NewTable();
    TTestBlock* tall = AddCell(*table, 0, 10, 50, 60, { { hsRowSpan, 2 } });
    TTestBlock* right = AddCell(*table, 0, 10, 50, 10);
    TTestBlock* below = AddCell(*table, 1, 10, 50, 10);
    auto caption = std::make_unique<TTestBlock>("caption", 0, 0, 20);
    TTestBlock* captionBlock = caption.get();
    table->CaptionCell.Blocks.Add(std::move(caption));
    table->CaptionAbove = false;
    ThtmlTable& attached = Attach(std::move(table));
    LayOut(attached, 600);
    // Rows of 34 from 0; the grid 74 high, then the caption.
    ASSERT_EQ(attached.GridHeight, 74);
    CheckLinks(*this, attached,
        {
            { "spanning cell in the second row", 20, 50, true, "r0c0", 15, 45 },
            { "cell under the first row", 70, 45, true, "r1c0", 8, 6 },
            { "cell right of the span", 70, 10, true, "r0c1", 8, 5 },
            { "caption", 20, 80, true, "caption", 20, 2 },
        },
        { tall, right, below, captionBlock });
}

TEST_F(TablePaintTest, DuplicateIsACopyOfItsOwn)
{
    auto table = NewTable({ { hsBorder, 1 }, { hsCellPadding, 3 } });
    AddCell(*table, 0, 10, 50, 20, { { hsColSpan, 2 } });
    AddCell(*table, 1, 10, 50, 20);
    AddCell(*table, 1, 10, 50, 20);
    table->CaptionCell.Blocks.Add(std::make_unique<TTestBlock>("caption", 0, 0, 10));
    Attach(std::move(table));
    int16_t scrollWidth = 0;
    // Laid out before copying, so that the span is already expanded and a filler stands in the
    // first row. The copy must take over both the filler and the mark that says so.
    Document.Layout(Canvas, 0, 600, scrollWidth);

    auto source = std::make_unique<TSectionList>(Document);
    // The copy outlives the original's blocks.
    Document.Clear();
    ASSERT_EQ(source->Count(), 1);
    auto* copy = dynamic_cast<ThtmlTable*>(source->Items(0));
    ASSERT_NE(copy, nullptr);
    // The height comes over with the copy, before it has been laid out itself. A row is 20 + 2 * 4
    // + 3 = 31 high, since a CELLPADDING of 3 counts as 4.
    EXPECT_EQ(copy->BlockHeight, 4 + 10 + 3 + 2 * 31 + 3);
    EXPECT_TRUE(copy->SpansExpanded);
    EXPECT_TRUE(copy->HasBorder);
    EXPECT_EQ(copy->PadWidth, 4);
    ASSERT_EQ(copy->RowList.Count(), 2);
    EXPECT_EQ(copy->RowList[0]->Count(), 2);
    EXPECT_TRUE(copy->RowList[0]->Items(1)->IsFiller());
    // The extents of the rows are not carried over like the table's height; they stay 0 until the
    // copy is laid out.
    EXPECT_EQ(copy->RowList[0]->RowExtent, 0);
    EXPECT_EQ(copy->CaptionCell.Blocks.Count(), 2);
    // The copied blocks must point to the list that now owns them, because the original document
    // has been cleared.
    EXPECT_EQ(copy->RowList[1]->Items(0)->Blocks.Document, source.get());

    source->Layout(Canvas, 0, 600, scrollWidth);
    // Still two cells: expanding the span again would have added a second filler.
    EXPECT_EQ(copy->RowList[0]->Count(), 2);
    EXPECT_EQ(copy->BlockHeight, 4 + 10 + 3 + 2 * 31 + 3);
    // The block's 50 plus twice the padding of 4 and the spacing of 3.
    EXPECT_EQ(copy->ColumnWidths[0], 61);
    copy->Paint(Canvas, { 0, 0, 1000, 1000 }, 1000, 10, 0);
    EXPECT_EQ(Canvas.TextsDrawn(), "caption|r0c0|r1c0|r1c1");
}

TEST_F(TablePaintTest, FontChangesReachEveryCellAndTheCaption)
{
    auto table = NewTable();
    TTestBlock* a = AddCell(*table, 0, 10, 50, 20);
    TTestBlock* b = AddCell(*table, 1, 10, 50, 20);
    auto caption = std::make_unique<TTestBlock>("caption", 0, 0, 10);
    TTestBlock* captionBlock = caption.get();
    table->CaptionCell.Blocks.Add(std::move(caption));
    ThtmlTable& attached = Attach(std::move(table));
    // Counted from here because building and attaching the table may refresh the blocks too. The
    // change of fonts must then reach each block exactly once.
    const int before = a->RefreshCount;
    Document.SetFonts("Arial", 24, clBlack, clBlue, clWhite);
    EXPECT_EQ(a->RefreshCount, before + 1);
    EXPECT_EQ(b->RefreshCount, before + 1);
    EXPECT_EQ(captionBlock->RefreshCount, before + 1);
    // The caption's space follows the base font size.
    LayOut(attached, 600);
    // Doubling the base size from 12 to 24 doubles the caption's space from 4 to 8, while the test
    // block keeps its height of 10.
    EXPECT_EQ(attached.CaptionExtent, 8 + 10);
}

} // namespace
