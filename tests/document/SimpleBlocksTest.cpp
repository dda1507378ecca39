/*
 * Checks the fixed-height blocks of a document, the paragraph and heading spaces and the
 * horizontal rule, for their heights, their copying and what they paint. The fixture sets the
 * document's fonts first, the tests add blocks to it, and painting goes to a recording canvas
 * whose operations are then compared. That canvas collects until its list is cleared, so tests
 * that paint repeatedly clear it between cases. Blocks belong to the document, and the pointers
 * the tests hold are good only until it is cleared.
 */
#include "document/HeadingSpace.h"
#include "document/HorzLine.h"
#include "document/ParagraphSpace.h"
#include "document/SectionList.h"
#include "support/TestMetrics.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class SimpleBlocksTest : public ::testing::Test {
protected:
    void SetUp() override { Document.SetFonts("Times New Roman", 12, clNavy, clRed, clWhite); }

    // Takes the raw pointer before the block is moved into the document, because the unique_ptr is
    // empty afterwards. The document owns the block, so the pointer dangles after
    // Document.Clear().
    template <typename T, typename... Args> T* Add(Args... args)
    {
        auto block = std::make_unique<T>(args...);
        T* added = block.get();
        Document.Add(std::move(block));
        return added;
    }

    // The rule laid out for `width` and painted at (x, y) in a band that
    // holds it; answers the lines drawn.
    std::vector<TDrawOp> PaintRule(int16_t width, int x, int16_t y)
    {
        // Adds another rule to the document on each call, and the result holds the lines of
        // everything recorded so far. A caller with several cases therefore clears Canvas.Ops
        // first.
        THorzLine* rule = Add<THorzLine>();
        int16_t scrollWidth = 0;
        rule->Layout(Canvas, y, width, scrollWidth);
        EXPECT_EQ(rule->Paint(Canvas, { 0, 0, 1000, 1000 }, 1000, x, y), y + 20);
        return Canvas.OfKind(TDrawKind::Line);
    }

    TTestScreenScope Screen;
    TRecordingCanvas Canvas;
    TSectionList Document { nullptr };
};

TEST_F(SimpleBlocksTest, HeightsFollowTheBaseFontSize)
{
    std::vector<TSectionBase*> blocks { Add<TParagraphSpace>() };
    // Levels 0 and 7 lie outside the six heading levels and are expected to be as high as level 4,
    // which is 8 pixels at size 12.
    for (int16_t level : { 1, 2, 3, 4, 5, 6, 0, 7 }) {
        blocks.push_back(Add<THeadingSpace>(level));
    }
    blocks.push_back(Add<THorzLine>());

    // Paragraph, headings 1 to 6, levels 0 and 7, rule.
    struct Case {
        int16_t Size;
        std::vector<int16_t> Heights;
    };
    // Size 12 comes back after 24 and 6 to show that a height depends on the current size alone
    // and not on the sizes set before it.
    const Case cases[] = {
        { 12, { 14, 16, 12, 10, 8, 6, 4, 8, 8, 20 } },
        { 24, { 28, 32, 24, 20, 16, 12, 8, 16, 16, 40 } },
        { 6, { 7, 8, 6, 5, 4, 3, 2, 4, 4, 10 } },
        { 12, { 14, 16, 12, 10, 8, 6, 4, 8, 8, 20 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Size);
        Document.SetFonts("Arial", c.Size, clBlack, clBlue, clWhite);
        std::vector<int16_t> heights;
        for (TSectionBase* block : blocks) {
            heights.push_back(block->BlockHeight);
        }
        EXPECT_EQ(heights, c.Heights);
    }
}

TEST_F(SimpleBlocksTest, DuplicateKeepsTheClass)
{
    Add<TParagraphSpace>();
    Add<THeadingSpace>(int16_t { 2 });
    Add<THorzLine>();
    TSectionList copy(Document);
    ASSERT_EQ(copy.Count(), 3);
    EXPECT_NE(dynamic_cast<TParagraphSpace*>(copy[0]), nullptr);
    auto* heading = dynamic_cast<THeadingSpace*>(copy[1]);
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->HeadLevel, 2);
    EXPECT_NE(dynamic_cast<THorzLine*>(copy[2]), nullptr);

    // The copies keep their heights and follow the copy's own font size.
    Document.Clear();
    // The original blocks are gone by now, so this reads the copy's own height: 12 for level 2 at
    // size 12, then 24 once the copy is set to size 24.
    EXPECT_EQ(copy[1]->BlockHeight, 12);
    copy.SetFonts("Arial", 24, clBlack, clBlack, clWhite);
    EXPECT_EQ(copy[0]->BlockHeight, 28);
    EXPECT_EQ(copy[1]->BlockHeight, 24);
    EXPECT_EQ(copy[2]->BlockHeight, 40);
}

TEST_F(SimpleBlocksTest, SpacesLayOutAndPaintAsPlainBlocks)
{
    TParagraphSpace* space = Add<TParagraphSpace>();
    int16_t scrollWidth = 0;
    EXPECT_EQ(space->Layout(Canvas, 0, 500, scrollWidth), 14);
    EXPECT_EQ(scrollWidth, 500);
    // Layout was given 0 as its position, so the 100 found in BlockTop below must come from Paint.
    // The result is the position just under the block, 100 + 14.
    EXPECT_EQ(space->Paint(Canvas, { 0, 0, 1000, 1000 }, 1000, 10, 100), 114);
    EXPECT_EQ(space->BlockTop, 100);
    // Starting at -1 shows that WidthRange really writes both zeros.
    int16_t minWidth = -1;
    int16_t maxWidth = -1;
    space->WidthRange(Canvas, minWidth, maxWidth);
    EXPECT_EQ(minWidth, 0);
    EXPECT_EQ(maxWidth, 0);
    EXPECT_TRUE(Canvas.Ops.empty());
}

TEST_F(SimpleBlocksTest, FlatRuleKeepsTenPixelsFreeAtEachEnd)
{
    struct Case {
        const char* Label;
        int16_t Width;
        int X;
        int16_t Y;
        TRect Line; // from (Left, Top) to (Right, Bottom)
    };
    // The line runs from X + 10 to X + Width - 10, ten pixels below Y. For the narrow case that is
    // 5 + 10 = 15 to 5 + 12 - 10 = 7, so the end lies left of the start and one line is still
    // expected.
    const Case cases[] = {
        { "200 wide", 200, 0, 0, { 10, 10, 190, 10 } },
        { "offset", 200, 10, 100, { 20, 110, 200, 110 } },
        { "narrower than 20", 12, 5, 0, { 15, 10, 7, 10 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        Canvas.Ops.clear();
        const auto lines = PaintRule(c.Width, c.X, c.Y);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].Box, c.Line);
        EXPECT_EQ(lines[0].PenColor, clNavy);
    }
}

TEST_F(SimpleBlocksTest, RuleIsAGrooveOnButtonFaceOrABackgroundPicture)
{
    struct Case {
        const char* Label;
        TColor Background;
        bool ShowImages;
        bool BackgroundLoaded;
        bool Groove;
    };
    const Case cases[] = {
        { "button face", clBtnFace, false, false, true },
        { "loaded picture", clWhite, true, true, true },
        { "picture not loaded yet", clWhite, true, false, false },
        { "images off", clWhite, false, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        Document.Clear();
        Canvas.Ops.clear();
        Document.SetFonts("Arial", 12, clNavy, clRed, c.Background);
        Document.OnBitmapRequest
            = [](TDocumentOwner*, const std::string&, TBitmap& bitmap) { bitmap = TBitmap(8, 8); };
        Document.SetBackgroundImage("paper.gif");
        // Images are switched on while the picture is fetched, and the case's own setting follows
        // after that. This lets "images off" have a loaded picture that must not count.
        Document.ShowImages = true;
        if (c.BackgroundLoaded) {
            ASSERT_TRUE(Document.GetBackgroundBitmap().Assigned());
        }
        Document.ShowImages = c.ShowImages;
        const auto lines = PaintRule(200, 0, 0);
        if (!c.Groove) {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].PenColor, clNavy);
            continue;
        }
        struct TStroke {
            TRect Line;
            TColor Pen;
        };
        // The strokes form one closed path, each starting where the last one ended: up the left
        // side, along the top, down the right side and back along the bottom. The comparison
        // depends on this order.
        const TStroke strokes[] = {
            { { 10, 12, 10, 10 }, clBtnShadow },
            { { 10, 10, 190, 10 }, clBtnShadow },
            { { 190, 10, 190, 12 }, clBtnHighlight },
            { { 190, 12, 10, 12 }, clBtnHighlight },
        };
        // Must stop the test on a mismatch, as the loop below indexes the four strokes by the
        // number of lines drawn.
        ASSERT_EQ(lines.size(), 4u);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].Box, strokes[i].Line) << i;
            EXPECT_EQ(lines[i].PenColor, strokes[i].Pen) << i;
        }
    }
}

TEST_F(SimpleBlocksTest, RuleOutsideTheBandDrawsNothing)
{
    struct Case {
        const char* Label;
        TRect Clip;
        bool Drawn;
    };
    // The rule covers 100 to 120.
    const Case cases[] = {
        { "band below", { 0, 121, 500, 300 }, false },
        { "band above", { 0, 0, 500, 100 }, false },
        { "band inside", { 0, 105, 500, 110 }, true },
        { "band from its last row", { 0, 119, 500, 300 }, true },
    };
    THorzLine* rule = Add<THorzLine>();
    int16_t scrollWidth = 0;
    EXPECT_EQ(rule->Layout(Canvas, 100, 200, scrollWidth), 20);
    EXPECT_EQ(scrollWidth, 200);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        Canvas.Ops.clear();
        // Reset so that each Paint has to store the position again, also when the band misses the
        // rule. The returned 120 is likewise the same whether or not a line is drawn.
        rule->BlockTop = 0;
        EXPECT_EQ(rule->Paint(Canvas, c.Clip, 1000, 0, 100), 120);
        EXPECT_EQ(rule->BlockTop, 100);
        EXPECT_EQ(Canvas.OfKind(TDrawKind::Line).size(), c.Drawn ? 1u : 0u);
    }
}

} // namespace
