#include "TextSectionFixture.h"
#include "support/AnsiText.h"

#include "document/PreFormated.h"

#include <vector>

namespace {

using SectionLayoutTest = TTextSectionTest;

// Twelve-point characters are 8 pixels wide, so a width of 8n holds n of them.
TEST_F(SectionLayoutTest, LinesBreakAfterBlanks)
{
    struct Case {
        const char* Text;
        int16_t Width;
        TLineSpans Lines;
    };
    const Case cases[] = {
        { "short text", 500, { { 0, 10 } } },
        { "aaaa bbbb cccc", 80, { { 0, 10 }, { 10, 4 } } },
        // The last character that fits is a blank: the blanks after it stay.
        { "abcd   efgh", 40, { { 0, 7 }, { 7, 4 } } },
        // The break is found by scanning back to the last blank.
        { "aa bbbbbb", 56, { { 0, 3 }, { 3, 6 } } },
        // A word wider than the width keeps the line to itself, with its blanks.
        { "abcdefghijkl  mn", 40, { { 0, 14 }, { 14, 2 } } },
        // Not even one character fits: each line still takes its word.
        { "a b", 4, { { 0, 2 }, { 2, 1 } } },
        { "x", 4, { { 0, 1 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        auto section = Plain();
        section->AppendText(FromAnsi(c.Text));
        TSection* attached = Attach(std::move(section));
        int16_t scrollWidth = 0;
        const int16_t height = attached->Layout(Canvas, 7, c.Width, scrollWidth);
        EXPECT_EQ(SpansOf(*attached), c.Lines);
        EXPECT_EQ(height, static_cast<int16_t>(16 * c.Lines.size()));
        EXPECT_EQ(attached->BlockHeight, height);
        EXPECT_EQ(attached->BlockTop, 7);
        EXPECT_EQ(scrollWidth, c.Width);
    }
}

TEST_F(SectionLayoutTest, LineBreaksBeforeAnImageGluedToAWord)
{
    auto section = Plain();
    section->AppendText(u"abcd");
    section->AddImage(ImageAttributes("16x14"));
    section->AppendText(u"ef");
    TSection* attached = Attach(std::move(section));
    LayOut(*attached, 40);
    EXPECT_EQ(SpansOf(*attached), (TLineSpans { { 0, 4 }, { 4, 3 } }));
}

TEST_F(SectionLayoutTest, EmptySectionHasNoLines)
{
    TSection* section = Attach(Plain());
    int16_t scrollWidth = -1;
    EXPECT_EQ(section->Layout(Canvas, 0, 500, scrollWidth), 0);
    EXPECT_EQ(scrollWidth, 0);
    EXPECT_EQ(section->LineList.Count(), 0);
    int16_t minWidth = -1;
    int16_t maxWidth = -1;
    section->WidthRange(Canvas, minWidth, maxWidth);
    EXPECT_EQ(minWidth, 0);
    EXPECT_EQ(maxWidth, 0);
}

// A block that never took text asks no minimum, however deep its indent; its
// widest is the indent alone.
TEST_F(SectionLayoutTest, SectionWithoutTextAsksNoMinimumWidth)
{
    for (const int16_t level : { 0, 1, 3 }) {
        SCOPED_TRACE(level);
        TSection* section = Attach(Plain(THorzAlign::Left, level));
        int16_t minWidth = -1;
        int16_t maxWidth = -1;
        section->WidthRange(Canvas, minWidth, maxWidth);
        EXPECT_EQ(minWidth, 0);
        EXPECT_EQ(maxWidth, level * 35);
    }
}

// A 60-pixel image box (a 58-pixel picture and 2) on a 16-pixel line with descent 4.
TEST_F(SectionLayoutTest, ImagesExtendTheLineByTheirAlignment)
{
    struct Case {
        const char* Align;
        int16_t Above;
        int16_t Below;
    };
    const Case cases[]
        = { { "", 48, 0 }, { "bottom", 48, 0 }, { "TOP", 0, 44 }, { "middle", 23, 23 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Align);
        auto section = Plain();
        section->AppendText(u"ab ");
        section->AddImage(ImageAttributes("30x58", c.Align));
        section->AppendText(u" cd");
        TSection* attached = Attach(std::move(section));
        int16_t scrollWidth = 0;
        const int16_t height = attached->Layout(Canvas, 0, 500, scrollWidth);
        ASSERT_EQ(attached->LineList.Count(), 1);
        const LineRec& line = *attached->LineList[0];
        EXPECT_EQ(line.ExtraAbove, c.Above);
        EXPECT_EQ(line.ExtraBelow, c.Below);
        EXPECT_EQ(line.TextHeight, 16);
        EXPECT_EQ(line.LineDescent, 4);
        EXPECT_EQ(height, 16 + c.Above + c.Below);
    }
}

TEST_F(SectionLayoutTest, TallestRunSetsTheTextLine)
{
    auto section = Plain();
    section->AppendText(u"small ");
    section->ChangeFont(Font(24));
    section->AppendText(u"big");
    section->ChangeFont(Font());
    section->AppendText(u" small");
    TSection* attached = Attach(std::move(section));
    LayOut(*attached, 500);
    ASSERT_EQ(attached->LineList.Count(), 1);
    EXPECT_EQ(attached->LineList[0]->TextHeight, 32);
    EXPECT_EQ(attached->LineList[0]->LineDescent, 8);
}

TEST_F(SectionLayoutTest, WideImageWidensTheScrollRange)
{
    auto section = Plain();
    section->AddImage(ImageAttributes("700x10"));
    TSection* attached = Attach(std::move(section));
    int16_t scrollWidth = 0;
    attached->Layout(Canvas, 0, 500, scrollWidth);
    EXPECT_EQ(scrollWidth, 700);
}

// 25 characters are 200 pixels; the trailing blanks do not count.
TEST_F(SectionLayoutTest, AlignmentSetsTheLineStart)
{
    struct Case {
        THorzAlign Alignment;
        int16_t Level;
        int16_t StartX;
    };
    // Any code but left or centre puts the line on the right.
    const Case cases[]
        = { { THorzAlign::Left, 0, 0 }, { THorzAlign::Left, 2, 70 }, { THorzAlign::Centre, 0, 150 },
              { THorzAlign::Centre, 2, 150 }, { THorzAlign::Right, 0, 300 },
              { THorzAlign::None, 0, 300 }, { static_cast<THorzAlign>(7), 0, 300 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.Alignment) << " " << c.Level);
        auto section = Plain(c.Alignment, c.Level);
        section->AppendText(std::u16string(12, 'a') + u" " + std::u16string(12, 'b') + u"   ");
        TSection* attached = Attach(std::move(section));
        LayOut(*attached, 500);
        ASSERT_EQ(attached->LineList.Count(), 1);
        EXPECT_EQ(attached->LineList[0]->StartX, c.StartX);
    }
}

TEST_F(SectionLayoutTest, PreformattedLineNeverWraps)
{
    auto line = std::make_unique<TPreFormated>(1, Font(), "", THorzAlign::Left);
    line->AppendText(std::u16string(250, 'p'));
    TPreFormated* attached = Attach(std::move(line));
    int16_t scrollWidth = 0;
    EXPECT_EQ(attached->Layout(Canvas, 0, 600, scrollWidth), 16);
    EXPECT_EQ(attached->LineList.Count(), 1);
    EXPECT_EQ(scrollWidth, 2000 + 35);
    int16_t minWidth = 0;
    int16_t maxWidth = 0;
    attached->WidthRange(Canvas, minWidth, maxWidth);
    EXPECT_EQ(minWidth, 500);
    EXPECT_EQ(maxWidth, 2035);

    auto shortLine = std::make_unique<TPreFormated>(0, Font(), "", THorzAlign::Left);
    shortLine->AppendText(u"  ab");
    TPreFormated* shortAttached = Attach(std::move(shortLine));
    shortAttached->WidthRange(Canvas, minWidth, maxWidth);
    EXPECT_EQ(minWidth, 32);
    EXPECT_EQ(maxWidth, 32);
}

// Layout takes the width of a preformatted line from measuring it for its
// one line: the same as WidthRange, whatever its runs, images and blanks.
TEST_F(SectionLayoutTest, PreformattedLayoutWidthIsTheWholeText)
{
    struct Case {
        const char* What;
        int16_t Level;
        std::u16string Plain;
        std::u16string Italic;
        bool Image;
        std::u16string Bold;
        int16_t Width;
    };
    const Case cases[] = {
        { "blanks after the text", 0, u"ab   ", u"", false, u"", 40 },
        { "runs with and without overhang", 1, u"a ", u"bcd", true, u"ee", 16 + 24 + 20 + 18 + 35 },
        { "an image after the blank an empty line takes", 0, u"", u"", true, u"", 8 + 20 },
        { "a line of 3999 characters just fits", 0, std::u16string(3999, 'p'), u"", false, u"",
            31992 },
        { "wider than a line, measured again", 0, std::u16string(4000, 'p'), u"x", false, u"",
            32008 },
    };
    for (const Case& c : cases) {
        auto line = std::make_unique<TPreFormated>(c.Level, Font(), "", THorzAlign::Left);
        line->AppendText(c.Plain);
        line->ChangeFont(Font(12, fsItalic));
        line->AppendText(c.Italic);
        if (c.Image) {
            line->AddImage(ImageAttributes("20x10"));
        }
        line->ChangeFont(Font(12, fsBold));
        line->AppendText(c.Bold);
        TPreFormated* attached = Attach(std::move(line));
        int16_t scrollWidth = 0;
        attached->Layout(Canvas, 0, 600, scrollWidth);
        int16_t minWidth = 0;
        int16_t maxWidth = 0;
        attached->WidthRange(Canvas, minWidth, maxWidth);
        EXPECT_EQ(scrollWidth, c.Width) << c.What;
        EXPECT_EQ(maxWidth, c.Width) << c.What;
    }
}

// 5000 characters are 40000 pixels: more than 16 bits hold, so the width is
// held at the largest value instead of wrapping to a negative one.
TEST_F(SectionLayoutTest, WidthBeyondSixteenBitsIsHeldAtTheLargest)
{
    auto line = std::make_unique<TPreFormated>(1, Font(), "", THorzAlign::Left);
    for (int i = 0; i < 20; ++i) {
        line->AppendText(std::u16string(250, 'p'));
    }
    TPreFormated* attached = Attach(std::move(line));
    int16_t minWidth = 0;
    int16_t maxWidth = 0;
    attached->WidthRange(Canvas, minWidth, maxWidth);
    EXPECT_EQ(maxWidth, 32767);
    EXPECT_EQ(minWidth, 500);
    int16_t scrollWidth = 0;
    attached->Layout(Canvas, 0, 600, scrollWidth);
    EXPECT_EQ(scrollWidth, 32767);
}

TEST_F(SectionLayoutTest, WidthRangeIsTheWidestWordAndTheWholeText)
{
    auto section = Plain(THorzAlign::Left, 1);
    section->AppendText(u"aa bbbb  c");
    section->AddImage(ImageAttributes("20x10"));
    section->ChangeFont(Font(12, fsBold));
    section->AppendText(u"dd");
    TSection* attached = Attach(std::move(section));
    int16_t minWidth = 0;
    int16_t maxWidth = 0;
    attached->WidthRange(Canvas, minWidth, maxWidth);
    // "c", the image and the bold "dd" are one word: 8 + 20 + 18.
    EXPECT_EQ(minWidth, 46 + 35);
    EXPECT_EQ(maxWidth, 10 * 8 + 20 + 18 + 35);
}

TEST_F(SectionLayoutTest, MeasuringSumsRunsAndImages)
{
    auto section = Plain();
    section->AppendText(u"aaaa ");
    section->ChangeFont(Font(12, fsItalic));
    section->AppendText(u"bbbb");
    section->AddImage(ImageAttributes("20x10"));
    section->ChangeFont(Font(12, fsBold));
    section->AppendText(u"cc   ");
    TSection* attached = Attach(std::move(section));
    LayOut(*attached, 500);
    struct Case {
        int Start;
        int Count;
        TSection::TTrailing Trailing;
        int16_t Width;
    };
    // Italic text is measured without its overhang; bold characters are 9 wide.
    const Case cases[] = {
        { 0, 5, TSection::TTrailing::Keep, 40 },
        { 0, 5, TSection::TTrailing::Trim, 32 },
        { 3, 4, TSection::TTrailing::Keep, 8 + 8 + 16 },
        { 5, 5, TSection::TTrailing::Keep, 32 + 20 },
        { 0, 15, TSection::TTrailing::Trim, 40 + 32 + 20 + 18 },
        { 11, 4, TSection::TTrailing::Trim, 9 },
        // At least one character stays: a bold blank.
        { 12, 3, TSection::TTrailing::Trim, 9 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Start << " " << c.Count);
        EXPECT_EQ(attached->TextWidth(Canvas, c.Start, c.Count, c.Trailing), c.Width);
    }
}

TEST_F(SectionLayoutTest, CharsThatFitStopsInsideARunOrBeforeAnImage)
{
    auto section = Plain();
    section->AppendText(u"aaaa");
    section->ChangeFont(Font(12, fsBold));
    section->AppendText(u"bbbb");
    section->AddImage(ImageAttributes("20x10"));
    section->AppendText(u"c");
    TSection* attached = Attach(std::move(section));
    LayOut(*attached, 500);
    struct Case {
        int Width;
        int Start;
        int Count;
        int16_t Fit;
    };
    const Case cases[] = {
        { 7, 0, 10, 0 },
        { 8, 0, 10, 1 },
        { 49, 0, 10, 5 },
        { 50, 0, 10, 6 },
        { 67, 0, 10, 7 },
        { 68, 0, 10, 8 },
        // The image does not fit: the line ends before it.
        { 87, 0, 10, 8 },
        { 88, 0, 10, 9 },
        { 1000, 0, 10, 10 },
        { 1000, 2, 3, 3 },
        { 0, 8, 2, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Width << " " << c.Start);
        EXPECT_EQ(attached->CharsThatFit(Canvas, c.Width, c.Start, c.Count), c.Fit);
    }
}

// Runs far longer than a line: 300 plain characters of 8 pixels, then 700
// bold ones of 9. Every width must give the count a character-by-character
// walk would.
TEST_F(SectionLayoutTest, CharsThatFitOnLongRunsAgreesWithEveryWidth)
{
    auto section = Plain();
    section->AppendText(std::u16string(200, 'a'));
    section->AppendText(std::u16string(100, 'a'));
    section->ChangeFont(Font(12, fsBold));
    for (int i = 0; i < 7; ++i) {
        section->AppendText(std::u16string(100, 'b'));
    }
    TSection* attached = Attach(std::move(section));
    for (int width = 0; width <= 8800; width += 7) {
        const int expected = width < 2400 ? width / 8 : 300 + std::min(700, (width - 2400) / 9);
        ASSERT_EQ(attached->CharsThatFit(Canvas, width, 0, 1000), expected) << width;
    }
    EXPECT_EQ(attached->CharsThatFit(Canvas, 100, 990, 10), 10);
    EXPECT_EQ(attached->CharsThatFit(Canvas, 2400, 0, 1000), 300);
    EXPECT_EQ(attached->CharsThatFit(Canvas, 2400 + 9 * 128, 0, 1000), 428);
}

// A link's colour and underline leave its width alone, while bold widens
// every character and italic adds an overhang that its piece leaves out: each
// run measures in its own width whichever font measured the run before it.
TEST_F(SectionLayoutTest, CharsThatFitMeasuresEachRunInItsOwnWidth)
{
    auto section = Plain();
    section->AppendText(u"aaaa");
    TMyFont link = Font(12, fsUnderline);
    link.SetColor(clBlue);
    section->SetLink(hsHref, "page.htm", link);
    section->AppendText(u"bbbb");
    section->SetLink(hsAEnd, "", Font(12, fsItalic));
    section->AppendText(u"cccc");
    section->ChangeFont(Font(12, fsBold | fsUnderline));
    section->AppendText(u"dd");
    section->ChangeFont(Font());
    section->AppendText(u"ee");
    TSection* attached = Attach(std::move(section));
    const int advances[] = { 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 9, 9, 8, 8 };
    for (int width = -1; width <= 140; ++width) {
        int expected = 0;
        int used = 0;
        while (expected < 16 && used + advances[expected] <= width) {
            used += advances[expected++];
        }
        ASSERT_EQ(attached->CharsThatFit(Canvas, width, 0, 16), expected) << width;
    }
}

// Pictures past 16 bits keep their size: a wide one widens the scroll width
// as far as it goes, a tall one raises its line by its whole height and is
// drawn there.
TEST_F(SectionLayoutTest, PicturesPastSixteenBitsKeepTheirSize)
{
    struct Case {
        const char* Src;
        int32_t BoxWidth;
        int32_t BoxHeight;
        int16_t ScrollWidth;
        TCoord Height;
    };
    const Case cases[] = {
        // Bottom-aligned on a line of 16 with descent 4: the box rises
        // BoxHeight - 16 + 4 above the text line, when that is more than 0.
        { "40000x10", 40000, 12, 32767, 16 },
        { "2x40000", 2, 40002, 600, 16 + 40002 - 16 + 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Src);
        auto section = Plain();
        section->AddImage(ImageAttributes(c.Src));
        TSection* attached = Attach(std::move(section));
        int16_t scrollWidth = 0;
        EXPECT_EQ(attached->Layout(Canvas, 0, 600, scrollWidth), c.Height);
        EXPECT_EQ(attached->ImageObjs->Items(0)->BoxWidth, c.BoxWidth);
        EXPECT_EQ(attached->ImageObjs->Items(0)->BoxHeight, c.BoxHeight);
        EXPECT_EQ(scrollWidth, c.ScrollWidth);
        Canvas.Ops.clear();
        attached->Paint(Canvas, { 0, 0, 2000, c.Height }, 1000, 10, 0);
        const std::vector<TDrawOp> pictures = Canvas.OfKind(TDrawKind::Picture);
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_EQ(pictures[0].Picture.Width(), c.BoxWidth);
        // The picture stands on the baseline, 4 above the line's foot, with
        // the box's two spare pixels above it.
        EXPECT_EQ(pictures[0].Y + pictures[0].Picture.Height(), c.Height - 4);
        EXPECT_EQ(pictures[0].Y, c.Height - 4 - (c.BoxHeight - 2));
    }
}

TEST_F(SectionLayoutTest, LineAtYFindsTheLineHoldingY)
{
    auto section = Plain();
    section->AppendText(u"aaaa ");
    section->AddImage(ImageAttributes("8x58"));
    section->AppendText(u" bbbb");
    TSection* attached = Attach(std::move(section));
    // Lines of 16, 64 (the image rises 48 above its text line) and 16.
    LayOut(*attached, 40);
    ASSERT_EQ(SpansOf(*attached), (TLineSpans { { 0, 5 }, { 5, 2 }, { 7, 4 } }));
    struct Case {
        int Y;
        bool Found;
        int16_t LineTop;
    };
    const Case cases[] = { { 0, true, 0 }, { 15, true, 0 }, { 16, true, 16 }, { 79, true, 16 },
        { 80, true, 80 }, { 95, true, 80 }, { 96, false, 96 }, { 500, false, 96 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Y);
        TCoord lineTop = -1;
        EXPECT_EQ(attached->LineAtY(c.Y, lineTop), c.Found);
        EXPECT_EQ(lineTop, c.LineTop);
    }
}

TEST_F(SectionLayoutTest, BlockAtLineTopNamesTheTextLine)
{
    auto first = Plain();
    first->AppendText(u"aaaa bbbb");
    Attach(std::move(first));
    auto spacer = std::make_unique<TSectionBase>();
    spacer->BlockHeight = 10;
    Attach(std::move(spacer));
    auto second = Plain();
    second->AppendText(u"cccc dddd eeee");
    Attach(std::move(second));
    int16_t scrollWidth = 0;
    // Lines of 5 characters: the sections are 32 and 48 high.
    EXPECT_EQ(Doc.Layout(Canvas, 0, 40, scrollWidth), 32 + 10 + 48);
    struct Case {
        int32_t Pos;
        int Index;
        int32_t Top;
    };
    const Case cases[] = { { 0, 0, 0 }, { 20, 0, 16 }, { 35, 1, 32 }, { 42, 2, 42 }, { 70, 2, 58 },
        { 89, 2, 74 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Pos);
        int32_t top = -1;
        int index = -1;
        EXPECT_EQ(Doc.BlockAtLineTop(c.Pos, top, index), Doc[c.Index]);
        EXPECT_EQ(index, c.Index);
        EXPECT_EQ(top, c.Top);
    }
    int32_t top = -1;
    int index = -1;
    EXPECT_EQ(Doc.BlockAtLineTop(90, top, index), nullptr);
    EXPECT_EQ(top, -1);
}

TEST_F(SectionLayoutTest, LongestSectionLaysOutEveryCharacter)
{
    auto section = Plain();
    while (section->TextLen < 20000) {
        const std::u16string words = std::u16string(40, 'w') + u" ";
        section->AppendText(words.substr(0, static_cast<std::size_t>(20000 - section->TextLen)));
    }
    section->AppendText(std::u16string(255, 'z'));
    ASSERT_EQ(section->TextLen, 20255);
    TSection* attached = Attach(std::move(section));
    const int16_t height = LayOut(*attached, 780);
    int next = 0;
    for (const auto& line : attached->LineList) {
        ASSERT_EQ(line->StartIndex, next);
        ASSERT_GT(line->CharCount, 0);
        next += line->CharCount;
    }
    EXPECT_EQ(next, 20255);
    EXPECT_EQ(height, 16 * attached->LineList.Count());
}

} // namespace
