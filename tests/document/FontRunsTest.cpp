/*
 * Checks the list of font runs that divides a text, the fonts in it that scale with the document's
 * defaults, and the metrics each run keeps. A run covers the text from its start to the next run's
 * start, and lookups by index go through that rule. Changing a run's font makes an ordinary run
 * measure itself again, while a run made by duplicating a list holds on to the metrics it was
 * copied with. The expected sizes use the test metrics, where 12 points are 16 pixels high and
 * italic has an overhang of 2.
 */
#include "TextSectionFixture.h"

#include "document/FontList.h"

#include <vector>

namespace {

class FontRunsTest : public TTextSectionTest {
protected:
    // Runs at 0, 5 and 9 of a 12-character text; the middle one italic.
    FontRunsTest()
    {
        for (int16_t start : { 0, 5, 9 }) {
            // Only the middle run is italic, so an overhang of 2 or 0 tells which run's metrics a
            // lookup returned.
            auto font = std::make_unique<TMyFont>(Font(12, start == 5 ? fsItalic : 0));
            Runs.Add(std::make_unique<TFontObj>(std::move(font), start));
        }
    }

    TFontList Runs;
};

// The list does not know how long the text is, so index 40, past its 12 characters, still gives
// the last run.
TEST_F(FontRunsTest, RunInEffectIsTheLastStartingAtOrBeforeTheIndex)
{
    struct Case {
        int Index;
        int Run;
        int16_t Overhang;
    };
    const Case cases[] = { { 0, 0, 0 }, { 4, 0, 0 }, { 5, 1, 2 }, { 8, 1, 2 }, { 9, 2, 0 },
        { 11, 2, 0 }, { 40, 2, 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Index);
        int runIndex = -1;
        EXPECT_EQ(Runs.RunAt(c.Index, runIndex), Runs[c.Run]);
        EXPECT_EQ(runIndex, c.Run);
        int16_t overhang = -1;
        EXPECT_EQ(Runs.FontAt(c.Index, overhang), Runs[c.Run]->Font.get());
        EXPECT_EQ(overhang, c.Overhang);
    }
}

// The length counts from the index, not from the start of its run: at 3 it is 5 - 3 = 2. The last
// run has no successor and ends at the text length passed in, so at 9 it is 12 - 9 = 3.
TEST_F(FontRunsTest, RunLengthReachesTheNextRunOrTheEndOfTheText)
{
    struct Case {
        int Index;
        int16_t Length;
    };
    const Case cases[] = { { 0, 5 }, { 3, 2 }, { 5, 4 }, { 9, 3 }, { 11, 1 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Index);
        EXPECT_EQ(Runs.RunLengthAt(c.Index, 12), c.Length);
    }
}

// A base size is relative to a document size of 12, so the points are document size x base size /
// 12: with 10 and 18 that is 15.
TEST_F(FontRunsTest, BaseSizeMapsOntoTheDocumentSize)
{
    struct Case {
        int16_t DocumentSize;
        int16_t BaseSize;
        int Points;
    };
    // 15 x 10 / 12 = 12.5 rounds away from zero.
    const Case cases[]
        = { { 12, 10, 10 }, { 15, 10, 13 }, { 10, 12, 10 }, { 10, 24, 20 }, { 10, 18, 15 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.DocumentSize << " " << c.BaseSize);
        Doc.SetFonts("Arial", 12, clBlack, clBlue, clBtnFace);
        TMyFont font;
        font.SetBaseSize(Doc, c.BaseSize);
        // Changing the document does not touch this loose font; it takes the new face, size and
        // colour only when ApplyDefaults is called.
        Doc.SetFonts("Times New Roman", c.DocumentSize, clRed, clBlue, clBtnFace);
        font.ApplyDefaults(Doc, clRed);
        EXPECT_EQ(font.Size(), c.Points);
        EXPECT_EQ(font.Name(), "Times New Roman");
        EXPECT_EQ(font.Color(), clRed);
    }
}

// A fixed-pitch font keeps its own face name, but its size still scales, 24 x 10 / 12 = 20, and
// its bold style is kept.
TEST_F(FontRunsTest, FixedPitchKeepsItsFaceButFollowsSizeAndColour)
{
    TMyFont font = Font(10, fsBold);
    font.SetName("Courier New");
    font.FixedPitch = true;
    Doc.SetFonts("Arial", 24, clNavy, clBlue, clBtnFace);
    font.ApplyDefaults(Doc, clNavy);
    EXPECT_EQ(font.Name(), "Courier New");
    EXPECT_EQ(font.Size(), 20);
    EXPECT_EQ(font.Color(), clNavy);
    EXPECT_EQ(font.Style(), fsBold);
}

TEST_F(FontRunsTest, AssignCopiesBaseSizeOnlyFromAnotherOfItsKind)
{
    TMyFont source = Font(24);
    source.FixedPitch = true;
    TMyFont target = Font(12);
    target.Assign(source);
    EXPECT_EQ(target.BaseSize, 24);
    EXPECT_TRUE(target.FixedPitch);

    TFont plain;
    plain.SetSize(30);
    // A plain TFont has no base size or pitch flag to give, so both keep their values while the
    // point size becomes 30.
    target.Assign(plain);
    EXPECT_EQ(target.BaseSize, 24);
    EXPECT_TRUE(target.FixedPitch);
    EXPECT_EQ(target.Size(), 30);
}

TEST_F(FontRunsTest, RunFollowsEveryChangeOfItsFont)
{
    TFontObj& run = *Runs[0];
    EXPECT_EQ(run.LineSpacing(), 16);
    EXPECT_EQ(run.Descent(), 4);
    run.Font->SetStyle(fsItalic);
    EXPECT_EQ(run.Overhang(), 2);
    // The change goes through the run's font, which tells the run to measure again: 24 points
    // double the height to 32 and the descent to 8.
    run.Font->SetSize(24);
    EXPECT_EQ(run.Height(), 32);
    EXPECT_EQ(run.LineSpacing(), 32);
    EXPECT_EQ(run.Descent(), 8);
    run.Font->Assign(Font(12));
    EXPECT_EQ(run.Overhang(), 0);
    EXPECT_EQ(run.Height(), 16);
}

TEST_F(FontRunsTest, DuplicateKeepsTheMetricsOfItsMaking)
{
    Runs[1]->Link = "next.htm";
    std::unique_ptr<TFontList> copy = Runs.Duplicate();
    // Emptying the source first shows that the copy owns its runs and fonts.
    Runs.Clear();
    ASSERT_EQ(copy->Count(), 3);
    const TFontObj& run = *(*copy)[1];
    EXPECT_EQ(run.RunStart, 5);
    EXPECT_EQ(run.Link, "next.htm");
    EXPECT_EQ(run.Overhang(), 2);
    // The copied run's font does change, but the run's height and overhang stay those of 12 points
    // italic.
    run.Font->SetSize(24);
    run.Font->SetStyle(0);
    EXPECT_EQ(run.Height(), 16);
    EXPECT_EQ(run.Overhang(), 2);
}

// A copy refreshed to another look shows that look, still with the metrics of
// its making; runs read afterwards in that look are measured as it is.
TEST_F(FontRunsTest, CopiesKeepTheirMetricsAcrossLookChanges)
{
    TFontList runs;
    runs.Add(TFontObj(Font(12, fsItalic), 0));
    std::unique_ptr<TFontList> copy = runs.Duplicate();
    TFontObj& run = *(*copy)[0];
    struct TCase {
        int Size;
        TFontStyles Style;
    };
    for (const TCase& c : { TCase { 24, 0 }, TCase { 12, fsItalic }, TCase { 12, fsBold } }) {
        SCOPED_TRACE(c.Size);
        run.SetFont(Font(c.Size, c.Style));
        EXPECT_EQ(run.Font.Look().Size(), c.Size);
        EXPECT_EQ(run.Font.Look().Style(), c.Style);
        EXPECT_EQ(run.Height(), 16);
        EXPECT_EQ(run.Overhang(), 2);
        // A run made directly with the same look is measured afresh, so the copy's held metrics
        // must not leak into it: 24 points give 32, not 16.
        const TFontObj fresh(Font(c.Size, c.Style), 0);
        EXPECT_EQ(fresh.Height(), c.Size == 24 ? 32 : 16);
    }
    // The source run is no copy and still measures again after its duplicate has been through
    // other looks.
    runs[0]->SetFont(Font(24));
    EXPECT_EQ(runs[0]->Height(), 32);
    EXPECT_EQ(runs[0]->Overhang(), 0);
}

TEST_F(FontRunsTest, RefreshGivesLinkRunsTheLinkColour)
{
    // Only the link is set, not a colour; the refresh picks the link colour because this string is
    // not empty.
    Runs[2]->Link = "a.htm";
    Doc.SetFonts("Arial", 15, clMaroon, clGreen, clBtnFace);
    // These runs are not part of the document, so SetFonts does not reach them, and the defaults
    // have to be taken from it afterwards.
    Runs.RefreshFonts(TFontDefaults(Doc));
    const std::vector<TColor> expected = { clMaroon, clMaroon, clGreen };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Runs[i]->Font->Color(), expected[static_cast<std::size_t>(i)]);
        EXPECT_EQ(Runs[i]->Font->Size(), 15);
        // Re-measured through the font's notification: 15 points are 20 pixels.
        EXPECT_EQ(Runs[i]->LineSpacing(), 20);
    }
}

} // namespace
