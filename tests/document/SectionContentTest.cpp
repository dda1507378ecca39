/*
 * Checks what a section holds while it is being filled, and what sealing, attaching and
 * duplicating then do to it. The tests add text, fonts, links and images in reading order and
 * compare the stored text, lengths, runs and image positions with exact values. RunsOf turns the
 * runs into plain values so that whole lists can be compared at once. A section given to Attach
 * belongs to the document from then on and is reached through the returned pointer.
 */
#include "TextSectionFixture.h"
#include "support/AnsiText.h"

#include "document/ListItems.h"
#include "document/PreFormated.h"

#include <typeinfo>
#include <vector>

namespace {

using SectionContentTest = TTextSectionTest;

// A copy of the parts of a run that the tests compare. An empty optional means the run is outside
// any link. Font size is not included, so two runs that differ only in size compare equal.
struct TRunView {
    int16_t Start;
    std::optional<std::string> Link;
    TFontStyles Style;
    bool operator==(const TRunView&) const = default;
};

// Copies the values out, so a list taken earlier stays as it was when the section changes. The
// section must have its FontRuns.
std::vector<TRunView> RunsOf(const TSection& section)
{
    std::vector<TRunView> runs;
    for (const auto& run : *section.FontRuns) {
        runs.push_back({ run->RunStart, run->Link, run->Font->Style() });
    }
    return runs;
}

TEST_F(SectionContentTest, PiecesCollapseBlanksOnlyInPlainSections)
{
    enum class TKind { Plain, Pre };
    struct Case {
        TKind Kind;
        std::vector<std::string> Pieces;
        std::string Text;
    };
    // A plain section drops a piece's leading blank when the text is empty or already ends in a
    // blank: "word", " " and " second" give one blank between the words. Blanks inside a piece
    // stay, as "a  b" shows, and an empty piece changes nothing. A preformatted line keeps every
    // blank it is given.
    const Case cases[] = {
        { TKind::Plain, { "word", " ", " second" }, "word second" },
        { TKind::Plain, { " a" }, "a" },
        { TKind::Plain, { "a  b" }, "a  b" },
        { TKind::Plain, { "a", "", " b" }, "a b" },
        { TKind::Pre, { " a" }, " a" },
        { TKind::Pre, { "a ", " b" }, "a  b" },
        // An empty line still needs one character for its height.
        { TKind::Pre, { "" }, " " },
        // A line with text has its height already.
        { TKind::Pre, { "abc", "" }, "abc" },
        { TKind::Pre, { "", "" }, " " },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        std::unique_ptr<TSection> section = c.Kind == TKind::Plain
            ? Plain()
            : std::make_unique<TPreFormated>(0, Font(), "", THorzAlign::Left);
        for (const std::string& piece : c.Pieces) {
            section->AppendText(FromAnsi(piece));
        }
        EXPECT_EQ(AnsiText(section->Text), c.Text);
        EXPECT_EQ(section->TextLen, static_cast<int16_t>(c.Text.size()));
        // The buffer always has room for one character more than the text.
        EXPECT_GE(section->TextCapacity, section->TextLen + 1);
    }
}

TEST_F(SectionContentTest, TextBeyondTwentyThousandCharactersIsDropped)
{
    struct Case {
        int Before;
        int Piece;
        int After;
    };
    // The limit is tested against the length before the piece is added. At 20000 a full piece
    // still goes in, giving 20255, while at 20001 even three characters are dropped. From 19999 a
    // piece of 300 adds 255, giving 20254.
    const Case cases[] = { { 20000, 255, 20255 }, { 20001, 3, 20001 }, { 19999, 300, 20254 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Before);
        auto section = Plain();
        // Fills in steps of at most 200, below the cut at 255, so the length lands exactly on
        // Before.
        while (section->TextLen < c.Before) {
            section->AppendText(std::u16string(std::min(c.Before - section->TextLen, 200), 'x'));
        }
        // A piece longer than the bound is cut to 255 characters.
        section->AppendText(std::u16string(static_cast<std::size_t>(c.Piece), 'y'));
        EXPECT_EQ(section->TextLen, c.After);
        EXPECT_EQ(section->Text.size(), static_cast<std::size_t>(c.After));
    }
}

TEST_F(SectionContentTest, ImageBeyondTheLimitHasNoPlaceholder)
{
    auto section = Plain();
    section->AppendText(u"a");
    section->AddImage(ImageAttributes("8x8"));
    // An image takes one character of the text, which reads as 0xFF here, and its CharIndex is the
    // position of that character.
    EXPECT_EQ(AnsiText(section->Text), "a\xFF");
    // The text starts at 2 characters and grows by 200, so the loop ends at 20002, past the limit.
    while (section->TextLen <= 20000) {
        section->AppendText(std::u16string(200, 'x'));
    }
    const int16_t length = section->TextLen;
    section->AddImage(ImageAttributes("8x8"));
    EXPECT_EQ(section->TextLen, length);
    ASSERT_EQ(section->ImageObjs->Count(), 2);
    EXPECT_EQ((*section->ImageObjs)[0]->CharIndex, 1);
    // The image object is still added, but its index equals the text length and so points just
    // past the last character.
    EXPECT_EQ((*section->ImageObjs)[1]->CharIndex, length);
}

TEST_F(SectionContentTest, PreformattedLineStopsShortOfSixteenBits)
{
    TPreFormated line(0, Font(), "", THorzAlign::Left);
    // This offers 200 * 255 = 51000 characters. The limit of 20000 for plain sections does not
    // hold here; the line stops at 32766, one below the largest int16_t, so that the length plus
    // one still fits.
    for (int i = 0; i < 200; ++i) {
        line.AppendText(std::u16string(255, 'p'));
    }
    EXPECT_EQ(line.TextLen, 32766);
    EXPECT_EQ(line.Text.size(), 32766u);
    EXPECT_LE(line.TextLen, line.TextCapacity - 1);
    // A full line has no room for the placeholder either, so the length must not move.
    line.AddImage(ImageAttributes("8x8"));
    EXPECT_EQ(line.TextLen, 32766);
}

TEST_F(SectionContentTest, BufferGrowsToAHundredMoreThanNeeded)
{
    auto section = Plain();
    section->AppendText(u"abc");
    // Three characters plus a hundred.
    EXPECT_EQ(section->TextCapacity, 103);
    // Brings the text to 102 characters, which with the one spare place just fills 103, so the
    // buffer does not grow. The next character needs 104 places, and the capacity becomes 103 +
    // 100 = 203.
    section->AppendText(std::u16string(99, 'd'));
    EXPECT_EQ(section->TextCapacity, 103);
    section->AppendText(u"e");
    EXPECT_EQ(section->TextCapacity, 203);
    // Reserving less than the buffer already has must not shrink it.
    section->Reserve(50);
    EXPECT_EQ(section->TextCapacity, 203);
}

TEST_F(SectionContentTest, FontChangesWithoutTextReuseTheRun)
{
    auto section = Plain();
    // No text is added between the two font changes, so the run from the first change covers no
    // characters and the second replaces its font instead of adding a run.
    section->ChangeFont(Font(24));
    section->ChangeFont(Font(12, fsBold));
    ASSERT_EQ(section->FontRuns->Count(), 1);
    EXPECT_EQ(section->FontRuns->Last()->Font->Style(), fsBold);
    EXPECT_EQ(section->FontRuns->Last()->Font->BaseSize, 12);
    // The reused run is measured for its new font.
    EXPECT_EQ(section->FontRuns->Last()->LineSpacing(), 16);
}

TEST_F(SectionContentTest, BoldChangeInsideALinkStaysInTheLink)
{
    auto section = Plain();
    section->AppendText(u"x");
    section->SetLink(hsHref, "a.htm", Font(12, fsUnderline));
    section->AppendText(u"ab");
    // ChangeFont keeps the link of the current run but takes the style as given, so the underline
    // has to be passed again along with bold.
    section->ChangeFont(Font(12, fsUnderline | fsBold));
    section->AppendText(u"cd");
    section->SetLink(hsAEnd, "", Font());
    section->AppendText(u"ef");
    // Each run starts at the text length when its font or link was set: 1 after "x", 3 after "ab"
    // and 5 after "cd".
    const std::vector<TRunView> expected = {
        { 0, std::nullopt, 0 },
        { 1, "a.htm", fsUnderline },
        { 3, "a.htm", fsUnderline | fsBold },
        { 5, std::nullopt, 0 },
    };
    EXPECT_EQ(RunsOf(*section), expected);
}

// A reader fills one section after another in the document's storage; each
// section keeps only its own text and runs, sealing gives back the room kept
// for growing, and runs still follow their fonts after their list grew.
TEST_F(SectionContentTest, SectionsFilledInTheArenaKeepOnlyTheirOwn)
{
    // Declared before the sections so that it is destroyed after them; blocks must not outlive the
    // storage they lie in.
    TDocumentArena arena;
    auto first = MakeSection<TSection>(arena, 0, Font(), "", THorzAlign::Left);
    first->AppendText(std::u16string(30, 'a'));
    first->SetLink(hsHref, "a.htm", Font(12, fsUnderline));
    first->AppendText(u"link");
    first->ChangeFont(Font(12, fsBold));
    first->AppendText(std::u16string(200, 'b'));
    first->SetLink(hsAEnd, "", Font());
    first->AppendText(u"end");
    (*first->FontRuns)[2]->Font->SetSize(24);
    first->Seal();
    EXPECT_EQ(first->Text, std::u16string(30, u'a') + u"link" + std::u16string(200, u'b') + u"end");
    EXPECT_EQ(first->TextLen, 237);
    // The first 30 characters set the capacity to 130, and reaching 234 raised it to 334. Sealing
    // leaves this figure alone even though the unused room has gone back to the arena.
    EXPECT_EQ(first->TextCapacity, 334);
    EXPECT_EQ(first->FontRuns->Capacity(), 4);
    const std::vector<TRunView> firstRuns = {
        { 0, std::nullopt, 0 },
        { 30, "a.htm", fsUnderline },
        { 34, "a.htm", fsBold },
        { 234, std::nullopt, 0 },
    };
    // The run given size 24 above still matches, because the comparison leaves size out.
    EXPECT_EQ(RunsOf(*first), firstRuns);

    // The next section's text starts where the first one's ends: it grew in
    // place, was never copied, and the room beyond it went back.
    auto second = MakeSection<TSection>(arena, 0, Font(), "b.htm", THorzAlign::Left);
    second->AppendText(std::u16string(150, 'c'));
    second->ChangeFont(Font(12, fsBold));
    second->AppendText(u"d");
    second->Seal();
    EXPECT_EQ(second->Text.data(), first->Text.data() + first->TextLen);
    EXPECT_EQ(second->Text, std::u16string(150, u'c') + u"d");
    // Set by the first piece, 150 + 100; the one character after it fits without growth.
    EXPECT_EQ(second->TextCapacity, 250);
    // The link given to the constructor holds for the first run and carries over to the run that
    // ChangeFont starts.
    const std::vector<TRunView> secondRuns = { { 0, "b.htm", 0 }, { 150, "b.htm", fsBold } };
    EXPECT_EQ(RunsOf(*second), secondRuns);
    EXPECT_EQ(RunsOf(*first), firstRuns);

    // A run's own font still re-measures the run where it now lies.
    TFontObj& run = *(*first->FontRuns)[2];
    EXPECT_EQ(run.Height(), 32);
    run.Font->SetSize(12);
    EXPECT_EQ(run.Height(), 16);
    // A sealed section still takes text, moved to room of its own.
    first->AppendText(u"more");
    EXPECT_EQ(first->Text.substr(237), u"more");
    // The second text lies directly behind the first one's sealed text, so growing the first in
    // place would have overwritten it.
    EXPECT_EQ(second->Text, std::u16string(150, u'c') + u"d");
}

TEST_F(SectionContentTest, SectionOpenedInsideALinkStartsWithALinkRun)
{
    // Has to be set before the section is built: the constructor and ChangeFont both add this
    // style to the font they are given.
    CurrentStyle = fsItalic;
    TSection section(0, Font(12, fsUnderline), "b.htm", THorzAlign::Left);
    section.AppendText(u"text");
    section.ChangeFont(Font(12, fsBold));
    section.AppendText(u"more");
    const std::vector<TRunView> expected = {
        { 0, "b.htm", fsUnderline | fsItalic },
        { 4, "b.htm", fsBold | fsItalic },
    };
    EXPECT_EQ(RunsOf(section), expected);
    // ItemFont comes from the constructor's font with the current style added; the later change to
    // bold does not reach it.
    EXPECT_EQ(section.ItemFont.Style(), fsUnderline | fsItalic);
    // Italic changes the run's metrics at once.
    EXPECT_EQ(section.FontRuns->Last()->Overhang(), 2);
}

TEST_F(SectionContentTest, ImageOnAnEmptySectionIsItsFirstCharacter)
{
    auto section = Plain();
    section->AddImage(ImageAttributes("8x8"));
    EXPECT_EQ(section->TextLen, 1);
    EXPECT_EQ(AnsiText(section->Text), "\xFF");
    ASSERT_EQ(section->ImageObjs->Count(), 1);
    EXPECT_EQ((*section->ImageObjs)[0]->CharIndex, 0);
}

#ifndef NDEBUG
// Debug builds stop at document storage that goes while a block still lives
// in it, since the block would use freed storage; blocks deleted first let
// it go.
TEST_F(SectionContentTest, ArenaMustOutliveItsBlocks)
{
    // The statement runs in a child process, so the abort does not end the test run. The section
    // is still alive when Release is called, which is what must stop the program with this
    // message.
    EXPECT_DEATH(
        {
            TDocumentArena arena;
            auto section = MakeSection<TSection>(arena, 0, Font(), "", THorzAlign::Left);
            arena.Release();
        },
        "document storage went before a block in it");

    TDocumentArena arena;
    auto section = MakeSection<TSection>(arena, 0, Font(), "", THorzAlign::Left);
    section->AppendText(std::u16string(200, u'a'));
    // A bare TSectionBase is also a block in the arena, so it too has to go before Release.
    auto space = MakeBlock<TSectionBase>(arena);
    section.reset();
    space.reset();
    arena.Release();
    // A released arena can be filled again.
    auto next = MakeSection<TSection>(arena, 0, Font(), "", THorzAlign::Left);
    next->AppendText(u"b");
    EXPECT_EQ(next->Text, u"b");
}
#endif

TEST_F(SectionContentTest, KindsSetTheirMarkersAndAlignment)
{
    struct Case {
        std::unique_ptr<TSection> Section;
        TListKind ListKind;
        int16_t ItemNumber;
        THorzAlign Alignment;
    };
    // The list items take no alignment and come out left-aligned. Only the ordered item takes a
    // number, its second argument. The indent is 35 pixels a level, so level 2 gives 70 for every
    // kind.
    Case cases[] = {
        { std::make_unique<TSection>(2, Font(), "", THorzAlign::Right), TListKind::Plain, 0,
            THorzAlign::Right },
        { std::make_unique<TUListItem>(2, Font(), ""), TListKind::Unordered, 0, THorzAlign::Left },
        { std::make_unique<TDListItem>(2, Font(), ""), TListKind::Definition, 0, THorzAlign::Left },
        { std::make_unique<TOListItem>(2, 3, Font(), ""), TListKind::Ordered, 3, THorzAlign::Left },
    };
    for (const Case& c : cases) {
        const TSection& section = *c.Section;
        SCOPED_TRACE(typeid(section).name());
        EXPECT_EQ(c.Section->ListKind, c.ListKind);
        EXPECT_EQ(c.Section->ItemNumber, c.ItemNumber);
        EXPECT_EQ(c.Section->Alignment, c.Alignment);
        EXPECT_EQ(c.Section->ListLevel, 2);
        EXPECT_EQ(c.Section->Indent, 70);
    }
}

TEST_F(SectionContentTest, AttachingDerivesFontsFromTheDocument)
{
    // Set before Attach, which derives the fonts from these values. The section's size of 24
    // becomes 24 * 15 / 12 = 30.
    Doc.SetFonts("Times New Roman", 15, clMaroon, clGreen, clBtnFace);
    auto section = std::make_unique<TOListItem>(0, 4, Font(24), "c.htm");
    section->AppendText(u"text");
    section->SetLink(hsAEnd, "", Font(24));
    section->AppendText(u"plain");
    TOListItem* item = Attach(std::move(section));
    // The section was opened inside "c.htm", so its first run is the link and takes the link
    // colour; the run after hsAEnd takes the text colour.
    const TFontObj& link = *(*item->FontRuns)[0];
    const TFontObj& plain = *(*item->FontRuns)[1];
    EXPECT_EQ(link.Font->Name(), "Times New Roman");
    EXPECT_EQ(link.Font->Size(), 30);
    EXPECT_EQ(link.Font->Color(), clGreen);
    EXPECT_EQ(link.LineSpacing(), 40);
    EXPECT_EQ(plain.Font->Color(), clMaroon);
    EXPECT_EQ(item->ItemFont.Size(), 30);
    EXPECT_EQ(item->ItemFont.Color(), clMaroon);
}

TEST_F(SectionContentTest, DuplicateIsADeepCopyOfTheSameKind)
{
    std::vector<std::unique_ptr<TSection>> sources;
    sources.push_back(Plain(THorzAlign::Centre, 1));
    sources.push_back(std::make_unique<TPreFormated>(0, Font(), "", THorzAlign::Left));
    sources.push_back(std::make_unique<TUListItem>(1, Font(), ""));
    sources.push_back(std::make_unique<TDListItem>(1, Font(), ""));
    sources.push_back(std::make_unique<TOListItem>(1, 7, Font(), ""));
    // Taken by reference because Attach moves the section out of the vector, leaving a null
    // pointer behind.
    for (auto& source : sources) {
        const TSection& sourceSection = *source;
        SCOPED_TRACE(typeid(sourceSection).name());
        source->AppendText(u"some words");
        source->SetLink(hsHref, "d.htm", Font(12, fsUnderline));
        source->AddImage(ImageAttributes("10x10"));
        TSection* attached = Attach(std::move(source));
        // Layout gives the original a height and lines, so the checks below can tell what a copy
        // carries over: the height is copied, the lines are not, and a copy must be laid out
        // before it has any.
        LayOut(*attached, 500);

        std::unique_ptr<TSectionBase> copyBlock = attached->Duplicate(&Doc);
        const TSectionBase& copied = *copyBlock;
        const TSection& original = *attached;
        // Must stop the test on a mismatch, since the static_cast below relies on the kinds being
        // equal.
        ASSERT_EQ(typeid(copied), typeid(original));
        const auto* copy = static_cast<const TSection*>(copyBlock.get());
        EXPECT_EQ(copy->BlockHeight, attached->BlockHeight);
        EXPECT_EQ(copy->Text, attached->Text);
        EXPECT_EQ(copy->TextCapacity, attached->TextCapacity);
        EXPECT_EQ(copy->ItemNumber, attached->ItemNumber);
        EXPECT_EQ(copy->Indent, attached->Indent);
        EXPECT_EQ(copy->Alignment, attached->Alignment);
        EXPECT_EQ(copy->ListKind, attached->ListKind);
        EXPECT_EQ(RunsOf(*copy), RunsOf(*attached));
        EXPECT_EQ(copy->LineList.Count(), 0);
        // Compares addresses: the copy must own its runs and images, not point at the original's.
        EXPECT_NE(copy->FontRuns->Last(), attached->FontRuns->Last());
        EXPECT_NE((*copy->ImageObjs)[0], (*attached->ImageObjs)[0]);
    }
    // The copies outlive the document's blocks.
    TSectionList printCopy(Doc);
    // Destroys the originals while the copied list lives on. Laying the copy out afterwards would
    // reach freed objects if it still shared any with them.
    Doc.Clear();
    int16_t scrollWidth = 0;
    EXPECT_GT(printCopy.Layout(Canvas, 0, 500, scrollWidth), 0);
}

} // namespace
