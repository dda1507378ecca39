#include "TableTestBlocks.h"

#include <gtest/gtest.h>

namespace {

using TableLayoutTest = TableFixture;

// With the default padding 2 and spacing 3 a row is 2 x 2 + 3 = 7 pixels
// taller than its tallest cell, and every caption starts with 4 pixels.
TEST_F(TableLayoutTest, RowsAndCellsArePlaced)
{
    auto table = NewTable();
    TTestBlock* a = AddCell(*table, 0, 10, 50, 20);
    TTestBlock* b = AddCell(*table, 0, 20, 100, 30);
    ThtmlTable& attached = Attach(std::move(table));
    int16_t scrollWidth = 0;
    const int16_t height = attached.Layout(Canvas, 100, 600, scrollWidth);

    EXPECT_EQ(height, 4 + 3 + 37 + 3);
    EXPECT_EQ(attached.BlockHeight, height);
    EXPECT_EQ(attached.BlockTop, 100);
    EXPECT_EQ(attached.CaptionExtent, 4);
    EXPECT_EQ(attached.GridHeight, 3 + 37 + 3);
    EXPECT_EQ(attached.RowList[0]->RowExtent, 37);
    const TCellObj& cellA = *attached.RowList[0]->Items(0);
    EXPECT_EQ(cellA.SpanWidth, 57);
    EXPECT_EQ(cellA.SpanHeight, 37);
    EXPECT_EQ(cellA.ContentExtent, 20);
    // Laid out at their place: below the caption, a gap and the padding.
    EXPECT_EQ(a->LaidOutY, 100 + 4 + 3 + 2);
    EXPECT_EQ(a->LaidOutWidth, 50);
    EXPECT_EQ(b->LaidOutY, 109);
    EXPECT_EQ(b->LaidOutWidth, 100);
}

TEST_F(TableLayoutTest, EmptyCellsAndRowsKeepTheirPadding)
{
    auto table = NewTable({ { hsCellPadding, 4 } });
    AddCell(*table, 0, 0, 0, -1);
    table->RowList.Add(std::make_unique<TCellList>());
    ThtmlTable& attached = Attach(std::move(table));
    LayOut(attached, 600);
    // Pad 5, gap 3: each row 2 x 5 + 3 high.
    EXPECT_EQ(attached.RowList[0]->RowExtent, 13);
    EXPECT_EQ(attached.RowList[1]->RowExtent, 13);
    EXPECT_EQ(attached.BlockHeight, 4 + 3 + 26 + 3);
}

TEST_F(TableLayoutTest, RowSpans)
{
    struct Case {
        const char* Name;
        int16_t SpanningHeight;
        int16_t RowHeight; // of each of the two rows
    };
    const Case cases[] = {
        // 60 + 7 against 17 + 17: 33 short, each row grows 33 div 2 + 1.
        { "odd excess", 60, 17 + 17 },
        { "even excess", 61, 17 + 18 },
        { "fits already", 20, 17 },
    };
    for (const Case& c : cases) {
        TTableScene scene;
        auto table = scene.NewTable();
        TTestBlock* tall = scene.AddCell(*table, 0, 10, 50, c.SpanningHeight, { { hsRowSpan, 2 } });
        scene.AddCell(*table, 0, 10, 50, 10);
        TTestBlock* below = scene.AddCell(*table, 1, 10, 50, 10);
        ThtmlTable& attached = scene.Attach(std::move(table));
        scene.LayOut(attached, 600);
        EXPECT_EQ(attached.RowList[0]->RowExtent, c.RowHeight) << c.Name;
        EXPECT_EQ(attached.RowList[1]->RowExtent, c.RowHeight) << c.Name;
        EXPECT_EQ(attached.RowList[0]->Items(0)->SpanHeight, 2 * c.RowHeight) << c.Name;
        EXPECT_EQ(attached.RowList[0]->Items(1)->SpanHeight, c.RowHeight) << c.Name;
        EXPECT_EQ(attached.RowList[1]->Items(0)->SpanHeight, 0) << c.Name;
        EXPECT_EQ(tall->LaidOutY, 9) << c.Name;
        EXPECT_EQ(below->LaidOutY, 4 + c.RowHeight + 5) << c.Name;
        EXPECT_EQ(attached.BlockHeight, 4 + 3 + 2 * c.RowHeight + 3) << c.Name;
    }
}

TEST_F(TableLayoutTest, VerticalAlignment)
{
    auto table = NewTable();
    TTestBlock* bottom = AddCell(*table, 0, 10, 50, 10, {}, TVertAlign::Bottom);
    TTestBlock* tallest = AddCell(*table, 0, 10, 50, 41, {}, TVertAlign::Top);
    TTestBlock* middle = AddCell(*table, 0, 10, 50, 10, {}, TVertAlign::Middle);
    TTestBlock* top = AddCell(*table, 0, 10, 50, 10, {}, TVertAlign::Top);
    ThtmlTable& attached = Attach(std::move(table));
    LayOut(attached, 600);
    // The row runs from 4 to 4 + 48; its cells' content from 9 to 50.
    ASSERT_EQ(attached.RowList[0]->RowExtent, 48);
    EXPECT_EQ(bottom->LaidOutY + 10, 52 - 2);
    EXPECT_EQ(attached.RowList[0]->Items(0)->ContentOffset, 31);
    EXPECT_EQ(tallest->LaidOutY, 9);
    // 31 free pixels: 15 above, the odd one below.
    EXPECT_EQ(middle->LaidOutY, 9 + 15);
    EXPECT_EQ(top->LaidOutY, 9);
}

TEST_F(TableLayoutTest, CaptionBelow)
{
    auto table = NewTable();
    TTestBlock* cell = AddCell(*table, 0, 10, 50, 20);
    auto caption = std::make_unique<TTestBlock>("caption", 0, 0, 20);
    TTestBlock* captionBlock = caption.get();
    table->CaptionCell.Blocks.Add(std::move(caption));
    table->CaptionAbove = false;
    ThtmlTable& attached = Attach(std::move(table));
    LayOut(attached, 600, 50);

    EXPECT_EQ(attached.GridHeight, 3 + 27 + 3);
    EXPECT_EQ(attached.CaptionExtent, 4 + 20);
    EXPECT_EQ(attached.BlockHeight, 33 + 24);
    EXPECT_EQ(cell->LaidOutY, 50 + 5);
    EXPECT_EQ(captionBlock->LaidOutY, 50 + 33 + 4);

    attached.Paint(Canvas, { 0, 0, 1000, 1000 }, 1000, 10, 50);
    EXPECT_EQ(Canvas.TextsDrawn(), "r0c0|caption");
    const std::vector<TDrawOp> texts = Canvas.OfKind(TDrawKind::Text);
    EXPECT_EQ(texts[0].X, 15);
    EXPECT_EQ(texts[0].Y, 55);
    EXPECT_EQ(texts[1].X, 10);
    EXPECT_EQ(texts[1].Y, 87);
}

TEST_F(TableLayoutTest, HorizontalAlignment)
{
    struct Case {
        const char* Name;
        THorzAlign Align;
        std::vector<TAttr> Table;
        int16_t CaptionMin;
        int16_t Width;
        int16_t BoxLeft;
        int16_t GridLeft;
        int16_t FullWidth;
    };
    // The grid of (57, 107) is 167 wide at 600.
    const Case cases[] = {
        { "left", THorzAlign::Left, {}, 0, 600, 0, 0, 167 },
        { "centre", THorzAlign::Centre, {}, 0, 600, 216, 216, 167 },
        { "right", THorzAlign::Right, {}, 0, 600, 433, 433, 167 },
        { "ALIGN=right wins", THorzAlign::Centre, { { hsAlign, 0, "right" } }, 0, 600, 433, 433,
            167 },
        { "caption wider, left", THorzAlign::Left, {}, 300, 600, 0, 66, 300 },
        { "caption wider, centre", THorzAlign::Centre, {}, 300, 600, 150, 216, 300 },
        { "caption wider, right", THorzAlign::Right, {}, 300, 600, 300, 366, 300 },
        { "WIDTH against the whole width", THorzAlign::Centre, { { hsWidth, 50 } }, 0, 600, 150,
            150, 300 },
        { "no room to move", THorzAlign::Right, {}, 0, 40, 0, 0, 47 },
    };
    for (const Case& c : cases) {
        TTableScene scene;
        TAttributeList list;
        for (const TAttr& a : c.Table) {
            list.Add(std::make_unique<TAttribute>(a.Which, a.Value, a.Name));
        }
        auto table = std::make_unique<ThtmlTable>(&scene.Document, list, c.Align);
        scene.AddCell(*table, 0, 10, 50, 20);
        scene.AddCell(*table, 0, 20, 100, 20);
        TTestBlock* caption = nullptr;
        if (c.CaptionMin > 0) {
            auto block = std::make_unique<TTestBlock>("caption", c.CaptionMin, c.CaptionMin, 10);
            caption = block.get();
            table->CaptionCell.Blocks.Add(std::move(block));
        }
        ThtmlTable& attached = scene.Attach(std::move(table));
        int16_t scrollWidth = 0;
        attached.Layout(scene.Canvas, 0, c.Width, scrollWidth);
        EXPECT_EQ(attached.BoxLeft, c.BoxLeft) << c.Name;
        EXPECT_EQ(attached.GridLeft, c.GridLeft) << c.Name;
        EXPECT_EQ(attached.FullWidth, c.FullWidth) << c.Name;
        EXPECT_EQ(scrollWidth, c.FullWidth) << c.Name;
        if (caption) {
            EXPECT_EQ(caption->LaidOutWidth, c.FullWidth) << c.Name;
        }
    }
}

// A table with one cell holding `content`.
std::unique_ptr<ThtmlTable> Around(TTableScene& scene, std::unique_ptr<TSectionBase> content)
{
    auto table = scene.NewTable();
    scene.AddCell(*table, 0, 0, 0, -1);
    table->RowList[0]->Items(0)->Blocks.Add(std::move(content));
    return table;
}

TEST_F(TableLayoutTest, NestedTables)
{
    auto block = std::make_unique<TTestBlock>("inner", 10, 50, 20);
    TTestBlock* inner = block.get();
    auto t3 = Around(*this, std::move(block));
    ThtmlTable* third = t3.get();
    auto t2 = Around(*this, std::move(t3));
    ThtmlTable* second = t2.get();
    ThtmlTable& first = Attach(Around(*this, std::move(t2)));
    int16_t scrollWidth = 0;
    Document.Layout(Canvas, 0, 600, scrollWidth);

    // Each level adds 7 to the column and 5 to the range: 57, 69, 81 wide.
    EXPECT_EQ(first.ColumnWidths[0], 81);
    EXPECT_EQ(second->ColumnWidths[0], 69);
    EXPECT_EQ(third->ColumnWidths[0], 57);
    EXPECT_EQ(first.BlockHeight, 71);
    EXPECT_EQ(second->BlockHeight, 54);
    EXPECT_EQ(third->BlockHeight, 37);
    // Each is laid out last at its place.
    EXPECT_EQ(second->BlockTop, 9);
    EXPECT_EQ(third->BlockTop, 18);
    EXPECT_EQ(inner->LaidOutY, 27);
    EXPECT_EQ(inner->LaidOutWidth, 50);
    EXPECT_EQ(scrollWidth, 84);
}

TEST_F(TableLayoutTest, NestingDoesNotDoubleTheWork)
{
    constexpr int Depth = 20;
    auto block = std::make_unique<TTestBlock>("inner", 10, 50, 20);
    TTestBlock* inner = block.get();
    std::unique_ptr<TSectionBase> content = std::move(block);
    for (int level = 0; level < Depth; ++level) {
        content = Around(*this, std::move(content));
    }
    ThtmlTable& outer
        = Attach(std::unique_ptr<ThtmlTable>(static_cast<ThtmlTable*>(content.release())));
    int16_t scrollWidth = 0;
    Document.Layout(Canvas, 0, 600, scrollWidth);
    // Laying out every cell twice at every level would be about 2^20 layouts,
    // and once more for every level above it 20: the innermost block is laid
    // out once for its height and once at its place.
    EXPECT_EQ(inner->LayoutCount, 2);
    // Every table measures the tables inside it; the innermost block is
    // measured once all the same.
    EXPECT_EQ(inner->WidthRangeCount, 1);
    // Every level adds its caption space, two gaps and the cell's padding.
    EXPECT_EQ(outer.BlockHeight, 20 + Depth * (4 + 3 + 7 + 3));
    EXPECT_EQ(inner->LaidOutY, Depth * 9);

    // A later layout measures again: nothing of the last one is taken as it was.
    inner->Height = 30;
    inner->MaxWidth = 80;
    Document.Layout(Canvas, 0, 600, scrollWidth);
    EXPECT_EQ(outer.BlockHeight, 30 + Depth * 17);
    EXPECT_EQ(inner->LaidOutWidth, 80);
    EXPECT_EQ(inner->WidthRangeCount, 2);
}

} // namespace
