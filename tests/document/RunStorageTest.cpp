#include "TextSectionFixture.h"

#include "document/FontList.h"

namespace {

class RunStorageTest : public TTextSectionTest { };

TEST_F(RunStorageTest, WalkAnswersAsTheSearchesDo)
{
    constexpr int TextLen = 30;
    TFontList runs;
    for (const int16_t start : { 0, 3, 4, 10, 25 }) {
        runs.Add(TFontObj(Font(start == 4 ? 24 : 12), start));
    }
    for (const int from : { 0, 3, 9, 29 }) {
        SCOPED_TRACE(from);
        TRunWalk walk(runs, from);
        for (int index = from; index < TextLen; ++index) {
            SCOPED_TRACE(index);
            int runIndex = -1;
            EXPECT_EQ(&walk.RunAt(index), runs.RunAt(index, runIndex));
            EXPECT_EQ(walk.RunLengthAt(index, TextLen), runs.RunLengthAt(index, TextLen));
        }
    }
}

// Runs of equal fonts share one stored font; changing one of them through
// its Font must leave the others as they were.
TEST_F(RunStorageTest, ChangingASharedFontChangesOnlyItsRun)
{
    auto section = PlainThenBold();
    section->ChangeFont(Font());
    section->AppendText(u"plain again");
    TFontList& runs = *section->FontRuns;
    ASSERT_EQ(runs.Count(), 3);
    EXPECT_EQ(&runs[0]->Font.Look(), &runs[2]->Font.Look());

    runs[2]->Font->SetStyle(fsItalic);
    EXPECT_EQ(runs[2]->Overhang(), 2);
    EXPECT_EQ(runs[2]->Font.Look().Style(), fsItalic);
    EXPECT_EQ(runs[0]->Overhang(), 0);
    EXPECT_EQ(runs[0]->Font.Look().Style(), 0);

    section->ChangeFont(Font());
    section->AppendText(u" more");
    EXPECT_EQ(runs.Last()->Font.Look().Style(), 0);
    EXPECT_EQ(&runs.Last()->Font.Look(), &runs[0]->Font.Look());
}

// Runs are held by value: growing the list moves them, and the runs must
// still follow their fonts afterwards.
TEST_F(RunStorageTest, RunsFollowTheirFontsAfterTheListGrows)
{
    TFontList runs;
    runs.Add(std::make_unique<TFontObj>(std::make_unique<TMyFont>(Font()), 0));
    runs.Add(TFontObj(Font(), 1));
    TMyFont* unshared = runs[1]->Font.get();
    for (int16_t start = 2; start < 200; ++start) {
        runs.Add(TFontObj(Font(), start));
    }
    runs[0]->Font->SetSize(24);
    EXPECT_EQ(runs[0]->Height(), 32);
    ASSERT_EQ(runs[1]->Font.get(), unshared);
    unshared->SetStyle(fsItalic);
    EXPECT_EQ(runs[1]->Overhang(), 2);
    EXPECT_EQ(runs[2]->Overhang(), 0);

    std::unique_ptr<TFontList> copy = runs.Duplicate();
    (*copy)[0]->Font->SetSize(12);
    EXPECT_EQ((*copy)[0]->Height(), 32);
    EXPECT_EQ(runs[0]->Font->Size(), 24);
}

} // namespace
