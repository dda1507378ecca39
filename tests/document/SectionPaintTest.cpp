#include "TextSectionFixture.h"

#include "document/ListItems.h"
#include "document/PreFormated.h"
#include "support/AnsiText.h"

#include <string>
#include <vector>

namespace {

class SectionPaintTest : public TTextSectionTest {
protected:
    // Paints with the left edge at 10, which is why the expected X positions start there. The
    // default clip is wide enough to leave out nothing these tests draw. The result is the bottom
    // of the section, where the next one would start.
    int16_t PaintAt(TSection& section, int16_t y, const TRect& clip = { 0, -1000, 2000, 1000 },
        int16_t clipWidth = 1000)
    {
        return section.Paint(Canvas, clip, clipWidth, 10, y);
    }
};

TEST_F(SectionPaintTest, NumberEndsFiveBeforeTheFirstLineOnItsBaseline)
{
    // The number is drawn in the item's own font, here wider than the text's.
    auto item = std::make_unique<TOListItem>(1, 12, Font(24), "");
    // The constructor's font of 24 points stays with the number; the text that follows is switched
    // back to 12 points.
    item->ChangeFont(Font());
    item->AppendText(u"aaaa bbbb");
    TOListItem* attached = Attach(std::move(item));
    // The indent of 35 leaves 75 - 35 = 40, room for the five characters of "aaaa ", so "bbbb"
    // goes to a second line.
    LayOut(*attached, 75);
    ASSERT_EQ(attached->LineList.Count(), 2);
    PaintAt(*attached, 0);

    const std::vector<TDrawOp> texts = Canvas.OfKind(TDrawKind::Text);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].Text, "12.");
    EXPECT_EQ(texts[0].Font.Size(), 24);
    // "12." is 48 wide at 24 points; the line starts at 10 + 35.
    EXPECT_EQ(texts[0].X, 45 - 5 - 48);
    // The large number shares the baseline of the first line without making that line higher: the
    // second baseline is still at 12 + 16 = 28.
    EXPECT_EQ(texts[0].Y, 12);
    EXPECT_EQ(texts[0].TextAlign, TTextAlign::Baseline);
    EXPECT_TRUE(texts[0].TransparentText);
    EXPECT_EQ(texts[1].Text, "aaaa ");
    EXPECT_EQ(texts[1].X, 45);
    EXPECT_EQ(texts[2].Text, "bbbb");
    EXPECT_EQ(texts[2].Y, 28);
}

// The colours repeat after three levels, so 0 and 3 are red, 1 and 4 navy, 2 and 5 maroon. The
// background is judged by its colour constant: clWindow gives a filled bullet, clWhite a ring.
TEST_F(SectionPaintTest, BulletColourFollowsLevelOnDefaultBackgrounds)
{
    // Two colours that no case uses otherwise, so a value left over from before the painting can
    // be recognised.
    constexpr TColor canvasBrush = 0x123456;
    constexpr TColor canvasPen = 0x654321;
    struct Case {
        int16_t Level;
        TColor Background;
        TColor Brush;
        TBrushStyle Style;
        TColor Pen;
    };
    const Case cases[] = {
        { 0, clBtnFace, clRed, TBrushStyle::bsSolid, clRed },
        { 1, clBtnFace, clNavy, TBrushStyle::bsSolid, clNavy },
        { 2, clWindow, clMaroon, TBrushStyle::bsSolid, clMaroon },
        { 3, clBtnFace, clRed, TBrushStyle::bsSolid, clRed },
        { 4, clWindow, clNavy, TBrushStyle::bsSolid, clNavy },
        { 5, clBtnFace, clMaroon, TBrushStyle::bsSolid, clMaroon },
        // Other backgrounds get a ring in the text colour.
        { 1, clWhite, canvasBrush, TBrushStyle::bsClear, clGreen },
        { 0, clBtnShadow, canvasBrush, TBrushStyle::bsClear, clGreen },
        // Deeper levels keep what the canvas has.
        { 7, clBtnFace, canvasBrush, TBrushStyle::bsClear, canvasPen },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Level << " " << c.Background);
        // Removes the item of the case before, so each case starts with an empty document and its
        // own background.
        Doc.Clear();
        Doc.SetFonts("Arial", 12, clGreen, clBlue, c.Background);
        auto item = std::make_unique<TUListItem>(c.Level, Font(), "");
        item->AppendText(u"item");
        TUListItem* attached = Attach(std::move(item));
        LayOut(*attached, 500);
        Canvas.Ops.clear();
        // As a framed image leaves it: a table colour makes the brush solid again.
        Canvas.BrushColor = canvasBrush;
        Canvas.BrushStyle = TBrushStyle::bsClear;
        Canvas.PenColor = canvasPen;
        PaintAt(*attached, 0);

        const std::vector<TDrawOp> bullets = Canvas.OfKind(TDrawKind::Ellipse);
        ASSERT_EQ(bullets.size(), 1u);
        // Each level indents by 35: level 1 starts at 10 + 35 = 45, which puts its bullet between
        // X 35 and 40.
        const int x0 = 10 + 35 * c.Level;
        // Middle of the text line at 8: from 2 above to 3 below.
        EXPECT_EQ(bullets[0].Box, (TRect { x0 - 10, 6, x0 - 5, 11 }));
        EXPECT_EQ(bullets[0].BrushColor, c.Brush);
        EXPECT_EQ(bullets[0].BrushStyle, c.Style);
        EXPECT_EQ(bullets[0].PenColor, c.Pen);
        // Whatever the bullet used, painting has to leave a solid brush in the background colour
        // and a pen in the text colour, also when it started with a clear brush.
        EXPECT_EQ(Canvas.BrushColor, c.Background);
        EXPECT_EQ(Canvas.BrushStyle, TBrushStyle::bsSolid);
        EXPECT_EQ(Canvas.PenColor, clGreen);
    }
}

// The definition item is at level 1, so its indent alone must not bring a marker.
TEST_F(SectionPaintTest, PlainAndDefinitionSectionsHaveNoMarker)
{
    std::vector<std::unique_ptr<TSection>> sections;
    sections.push_back(Plain());
    sections.push_back(std::make_unique<TDListItem>(1, Font(), ""));
    for (auto& section : sections) {
        section->AppendText(u"text");
        TSection* attached = Attach(std::move(section));
        LayOut(*attached, 500);
        Canvas.Ops.clear();
        PaintAt(*attached, 0);
        EXPECT_EQ(Canvas.TextsDrawn(), "text");
        EXPECT_TRUE(Canvas.OfKind(TDrawKind::Ellipse).empty());
    }
}

// The edges are treated differently: a section is drawn if its bottom is at or below the top of
// the band and its top is above the band's bottom. So 116 still touches a band from 116, while a
// band that ends at 100 misses it.
TEST_F(SectionPaintTest, SectionOutsideTheBandDrawsNothing)
{
    struct Case {
        int Top;
        int Bottom;
        bool Drawn;
    };
    // The section covers 100 to 116.
    const Case cases[]
        = { { 116, 200, true }, { 117, 200, false }, { 0, 100, false }, { 0, 101, true } };
    auto section = Plain();
    section->AppendText(u"band");
    TSection* attached = Attach(std::move(section));
    LayOut(*attached, 500);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Top << " " << c.Bottom);
        Canvas.Ops.clear();
        // The bottom is returned even when nothing is drawn; otherwise the sections after a
        // skipped one would move up.
        EXPECT_EQ(PaintAt(*attached, 100, { 0, c.Top, 1000, c.Bottom }), 116);
        EXPECT_EQ(Canvas.Ops.empty(), !c.Drawn);
    }
}

// A line is held back only when both flags are set and it would end below the clip: 48 > 47 drops
// the third line, 48 against 48 keeps it. The returned bottom is 48 in every case, so it does not
// tell whether a line was left out.
TEST_F(SectionPaintTest, PrintingStopsBeforeALineThatEndsBelowThePage)
{
    struct Case {
        bool Printing;
        bool StopAtPageBottom;
        int Bottom;
        const char* Texts;
    };
    // Three lines of 16: the third ends at 48.
    const Case cases[] = {
        { true, true, 47, "aaaa |bbbb " },
        { true, true, 48, "aaaa |bbbb |cccc" },
        { true, false, 47, "aaaa |bbbb |cccc" },
        { false, true, 47, "aaaa |bbbb |cccc" },
    };
    auto section = Plain();
    section->AppendText(u"aaaa bbbb cccc");
    TSection* attached = Attach(std::move(section));
    // A width of 40 holds five characters, so each word gets a line of its own.
    LayOut(*attached, 40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Texts);
        Doc.Printing = c.Printing;
        Doc.StopAtPageBottom = c.StopAtPageBottom;
        Canvas.Ops.clear();
        EXPECT_EQ(PaintAt(*attached, 0, { 0, 0, 1000, c.Bottom }), 48);
        EXPECT_EQ(Canvas.TextsDrawn(), c.Texts);
    }
}

// The ten characters need 80 pixels but are laid out in 40 and still come out as one piece, so
// preformatted text does not wrap. The clip width cuts it instead: the box runs from 10 to 10 + 30
// = 40, and from 20 to 36 for the one line.
TEST_F(SectionPaintTest, PreformattedTextIsClippedToTheClipWidth)
{
    auto line = std::make_unique<TPreFormated>(0, Font(), "", THorzAlign::Left);
    line->AppendText(u"  pre text");
    TPreFormated* attached = Attach(std::move(line));
    LayOut(*attached, 40);
    PaintAt(*attached, 20, { 0, 0, 1000, 1000 }, 30);
    const std::vector<TDrawOp> clipped = Canvas.OfKind(TDrawKind::ClippedText);
    ASSERT_EQ(clipped.size(), 1u);
    EXPECT_EQ(clipped[0].Text, "  pre text");
    EXPECT_EQ(clipped[0].X, 10);
    EXPECT_EQ(clipped[0].Y, 32);
    EXPECT_EQ(clipped[0].Box, (TRect { 10, 20, 40, 36 }));
    EXPECT_TRUE(Canvas.OfKind(TDrawKind::Text).empty());
}

// Each change of font starts a new piece. "ab" runs from 10 to 26, the italic "cd" is drawn one
// pixel early at 25 but still advances 16 from 26, so "ef" starts at 42.
TEST_F(SectionPaintTest, RunsAreDrawnPieceByPiece)
{
    auto section = Plain();
    section->AppendText(u"ab");
    section->ChangeFont(Font(12, fsItalic));
    section->AppendText(u"cd");
    section->ChangeFont(Font());
    section->AppendText(u"ef");
    TSection* attached = Attach(std::move(section));
    LayOut(*attached, 500);
    PaintAt(*attached, 0);
    struct Case {
        const char* Text;
        int X;
        TFontStyles Style;
    };
    // Italic text starts half its overhang early and advances without it.
    const Case cases[] = { { "ab", 10, 0 }, { "cd", 25, fsItalic }, { "ef", 42, 0 } };
    const std::vector<TDrawOp> texts = Canvas.OfKind(TDrawKind::Text);
    ASSERT_EQ(texts.size(), std::size(cases));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(cases[i].Text);
        EXPECT_EQ(texts[i].Text, cases[i].Text);
        EXPECT_EQ(texts[i].X, cases[i].X);
        EXPECT_EQ(texts[i].Y, 12);
        EXPECT_EQ(texts[i].Font.Style(), cases[i].Style);
        EXPECT_EQ(texts[i].Font.Color(), clBlack);
    }
}

// A 60-pixel image box after two characters: it draws at X 26, the text after it at 36.
TEST_F(SectionPaintTest, ImageIsPlacedOnItsLineByAlignment)
{
    struct Case {
        const char* Align;
        int PictureTop;
        int Baseline;
    };
    // The box is the 58 rows of the picture and one more above and below. With no alignment the
    // picture ends on the baseline, 2 + 58 = 60. With "top" the text keeps its baseline of 12.
    // With "middle" the text line runs from 23 to 39, and its middle at 31 is that of the picture,
    // 2 + 29, which gives the baseline 23 + 12 = 35.
    const Case cases[] = { { "", 2, 60 }, { "top", 1, 12 }, { "middle", 2, 35 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Align);
        auto section = Plain();
        section->AppendText(u"ab");
        section->AddImage(ImageAttributes("10x58", c.Align));
        section->AppendText(u"c");
        TSection* attached = Attach(std::move(section));
        LayOut(*attached, 500);
        Canvas.Ops.clear();
        PaintAt(*attached, 0);
        const std::vector<TDrawOp> pictures = Canvas.OfKind(TDrawKind::Picture);
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_EQ(pictures[0].X, 26);
        EXPECT_EQ(pictures[0].Y, c.PictureTop);
        const std::vector<TDrawOp> texts = Canvas.OfKind(TDrawKind::Text);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[1].Text, "c");
        EXPECT_EQ(texts[1].X, 36);
        EXPECT_EQ(texts[1].Y, c.Baseline);
        // Outside a link the image has no frame.
        EXPECT_TRUE(Canvas.OfKind(TDrawKind::Rectangle).empty());
    }
}

// The frame takes up the extra row above and below the picture, so it is 60 high, from 1 to 61,
// but no wider than the picture's 10 pixels.
TEST_F(SectionPaintTest, ImageInsideALinkIsFramedInTheLinkColour)
{
    auto section = Plain();
    section->SetLink(hsHref, "pic.htm", Font(12, fsUnderline));
    section->AddImage(ImageAttributes("10x58"));
    TSection* attached = Attach(std::move(section));
    LayOut(*attached, 500);
    PaintAt(*attached, 0);
    const std::vector<TDrawOp> frames = Canvas.OfKind(TDrawKind::Rectangle);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].PenColor, clBlue);
    EXPECT_EQ(frames[0].Box, (TRect { 10, 1, 20, 61 }));
}

// Points are relative to the section, without the 10 that PaintAt adds. The left and top edges
// belong to the link, the right and bottom ones do not: 265 and 15 hit, 266 and 16 miss. A miss
// must leave the caller's string as it was.
TEST_F(SectionPaintTest, LinkAtAnswersForLinkCharactersOnly)
{
    auto section = Plain(THorzAlign::Centre);
    section->AppendText(u"see ");
    section->SetLink(hsHref, "here.htm", Font(12, fsUnderline));
    section->AppendText(u"here");
    section->SetLink(hsAEnd, "", Font());
    section->AppendText(u" now");
    TSection* attached = Attach(std::move(section));
    LayOut(*attached, 500);
    // Twelve characters centred in 500 start at 202; the link covers 234 to 266.
    struct Case {
        int X;
        int16_t Y;
        bool Found;
    };
    const Case cases[]
        = { { 201, 5, false }, { 202, 5, false }, { 234, 0, true }, { 265, 15, true },
              { 266, 5, false }, { 297, 5, false }, { 298, 5, false }, { 240, 16, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.X << " " << c.Y);
        std::string url = "unchanged";
        EXPECT_EQ(attached->LinkAt(Canvas, c.X, c.Y, url), c.Found);
        EXPECT_EQ(url, c.Found ? "here.htm" : "unchanged");
    }
}

TEST_F(SectionPaintTest, LinkAtFindsAnImageInsideALinkAndTheSpaceAboveIt)
{
    auto section = Plain();
    section->AppendText(u"ab");
    // Longer than the limit on purpose, so that a hit shows the cut.
    section->SetLink(hsHref, std::string(300, 'L'), Font(12, fsUnderline));
    section->AddImage(ImageAttributes("20x58"));
    section->SetLink(hsAEnd, "", Font());
    section->AppendText(u"cd");
    TSection* attached = Attach(std::move(section));
    LayOut(*attached, 500);
    struct Case {
        int X;
        int16_t Y;
        bool Found;
    };
    // The image covers X 16 to 36 and rises 48 above the text line.
    const Case cases[] = { { 20, 5, true }, { 35, 60, true }, { 10, 5, false }, { 40, 5, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.X << " " << c.Y);
        // A new empty string for each case, so a size of 0 shows that a miss wrote nothing.
        std::string url;
        EXPECT_EQ(attached->LinkAt(Canvas, c.X, c.Y, url), c.Found);
        // The answer holds at most 255 characters.
        EXPECT_EQ(url.size(), c.Found ? 255u : 0u);
    }
}

// A page past 2 x 65536 pixels: every band shows its own blocks and no block
// 65536 pixels further down is drawn over them.
TEST_F(SectionPaintTest, BandOfALongPageDrawsOnlyItsOwnBlocks)
{
    constexpr int Blocks = 9000; // one line of 16 each: 144000 pixels
    for (int i = 0; i < Blocks; ++i) {
        auto section = Plain();
        section->AppendText(FromAnsi("Block " + std::to_string(i)));
        Attach(std::move(section));
    }
    int16_t scrollWidth = 0;
    // The height of the whole page has to come back uncut: 16 * 9000 = 144000, beyond what 16 bits
    // hold.
    ASSERT_EQ(Doc.Layout(Canvas, 0, 600, scrollWidth), 16 * Blocks);
    struct Case {
        int Top;
        int FirstBlock;
    } cases[] = { { 0, 0 }, { 65536, 4096 }, { 131072, 8192 }, { 16 * Blocks - 48, Blocks - 3 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Top);
        Canvas.Ops.clear();
        // Inside three blocks: a block whose bottom is the band's top would be
        // drawn too.
        const TRect band { 0, c.Top + 1, 620, c.Top + 47 };
        // Painting a small band still returns the full height, as the blocks outside it count
        // towards the bottom.
        EXPECT_EQ(Doc.Paint(Canvas, band, 1000, 10, 0), 16 * Blocks);
        const std::vector<TDrawOp> texts = Canvas.OfKind(TDrawKind::Text);
        ASSERT_EQ(texts.size(), 3u);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(texts[k].Text, "Block " + std::to_string(c.FirstBlock + k));
            EXPECT_EQ(texts[k].Y, c.Top + 16 * k + 12) << "on its baseline";
        }
    }
}

} // namespace
