#include "TextSectionFixture.h"

#include "document/FontList.h"
#include "document/RunLink.h"

#include <string>
#include <vector>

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

// Links name their targets by numbers that are reused once a link goes:
// every live link must still read its own target, wherever it is stored.
TEST_F(RunStorageTest, LinksKeepTheirTargetsWhileOthersComeAndGo)
{
    TArena arena;
    std::vector<TRunLink> links;
    std::vector<std::string> targets;
    for (int i = 0; i < 12; ++i) {
        targets.push_back("page" + std::to_string(i) + ".htm");
        links.emplace_back(targets.back(), i % 3 == 0 ? nullptr : &arena);
    }
    // Every other link goes, and new ones, on the heap and in the arena,
    // take their numbers.
    for (std::size_t i = 0; i < links.size(); i += 2) {
        links[i].reset();
        EXPECT_FALSE(links[i].has_value());
    }
    for (std::size_t i = 0; i < links.size(); i += 2) {
        targets[i] = "again" + std::to_string(i) + ".htm";
        links[i] = TRunLink(targets[i], i % 4 == 0 ? &arena : nullptr);
    }
    TRunLink copy = links[3];
    TRunLink moved = std::move(links[5]);
    EXPECT_FALSE(links[5].has_value());
    links[3].reset();
    EXPECT_EQ(copy, targets[3]);
    EXPECT_EQ(moved, targets[5]);
    for (std::size_t i = 0; i < links.size(); ++i) {
        SCOPED_TRACE(i);
        if (i != 3 && i != 5) {
            EXPECT_EQ(links[i], targets[i]);
        }
    }
    EXPECT_EQ(*TRunLink("", &arena), "");
}

} // namespace
