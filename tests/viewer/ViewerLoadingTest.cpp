/*
 * Exercises page loading: what the viewer shows after a load, a failed load or a truncated one,
 * and where the view stands then. Pages reach it from disk through WriteFile and OpenFile, or from
 * memory through ShowText and ShowBlocks. The checks then read the document's blocks, the anchor
 * list, the scroll position and the messages gathered in Sink. Handlers that count changes are
 * hooked up after the preparing loads, so that those are not counted. The later tests relate place
 * marks and scroll positions across new layouts.
 */
#include "ViewerFixture.h"

#include "reader/ParseError.h"
#include "surface/Exceptions.h"

#include <string>

namespace {

// Paragraphs of numbered lines, each 16 pixels high on the test metrics.
std::string Lines(int count, const std::string& prefix = "line ")
{
    std::string html;
    for (int i = 0; i < count; ++i) {
        html += prefix + std::to_string(i) + "<BR>";
    }
    return html;
}

TEST_F(ViewerTest, OpenFileWithAnEmptyNameChangesNothing)
{
    const std::string page = WriteFile("page.htm", "<TITLE>Page</TITLE>text");
    Viewer->HistoryMaxCount = 6;
    Viewer->OpenFile(page);
    int changes = 0;
    Viewer->OnHistoryChange = [&changes](RIRARAdevur*) { ++changes; };
    // The block's address is compared below: a document built anew, even with the same text, is
    // not what the test accepts.
    TSectionBase* first = Viewer->FDocument->Items(0);

    Viewer->OpenFile("");
    EXPECT_EQ(Viewer->ShownFile(), page);
    EXPECT_EQ(Viewer->DocTitle(), "Page");
    EXPECT_EQ(Viewer->FDocument->Items(0), first);
    EXPECT_EQ(Viewer->VisitedList().size(), 1u);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(Sink.Messages.empty());
}

TEST_F(ViewerTest, AnchorAfterTheNameScrollsToItsBlock)
{
    // The lines after the anchor matter too: without them the view would stop at the last
    // screenful, short of 640.
    const std::string page
        = WriteFile("page.htm", Lines(40) + "<A NAME=\"Intro\">Intro</A> text" + Lines(40));
    Viewer->OpenFile(page + "#intro");
    ASSERT_EQ(Viewer->FAnchorNames.size(), 1u);
    const TAnchor& anchor = Viewer->FAnchorNames.front();
    // Names are kept in upper case, which is how "#intro" finds "Intro".
    EXPECT_EQ(anchor.Name, "INTRO");
    EXPECT_EQ(anchor.Block, Viewer->FDocument->Items(40));
    EXPECT_EQ(VertPosition(), 40 * 16);
    EXPECT_EQ(Viewer->ShownFile(), page);

    // An anchor that the page lacks leaves the view at the top.
    Viewer->OpenFile(page + "#outro");
    // The view stood at 640 before this load, so 0 shows that the position was reset.
    EXPECT_EQ(VertPosition(), 0);
    EXPECT_TRUE(Sink.Messages.empty());
}

// An ID names the section where its element begins, as NAME does; of a
// NAME and an ID with one name, the first in the page wins.
TEST_F(ViewerTest, IdAfterTheNameScrollsToItsElement)
{
    const std::string page = WriteFile("page.htm",
        Lines(40) + "<H2 id=\"intro\">Intro</H2>" + Lines(40) + "<A NAME=intro>later</A>"
            + "<P ID=Outro>end" + Lines(40));
    Viewer->OpenFile(page + "#Intro");
    // Both spellings of "intro" stay in the list, in page order, beside OUTRO; the search must
    // therefore stop at the first match.
    ASSERT_EQ(Viewer->FAnchorNames.size(), 3u);
    // Below the forty lines (and the empty section after the last BR): the
    // heading's space, then its text.
    EXPECT_EQ(Viewer->FAnchorNames.front().Block, Viewer->FDocument->Items(42));
    EXPECT_EQ(VertPosition(), Viewer->FDocument->Items(42)->BlockTop);
    EXPECT_GT(VertPosition(), 40 * 16);

    Viewer->OpenFile(page + "#outro");
    EXPECT_EQ(VertPosition(), Viewer->FAnchorNames.back().Block->BlockTop);
    EXPECT_GT(VertPosition(), 80 * 16);
    EXPECT_TRUE(Sink.Messages.empty());
}

TEST_F(ViewerTest, MissingFileKeepsTheDocumentShown)
{
    const std::string page = WriteFile("page.htm", "<TITLE>Old</TITLE>" + Lines(60));
    Viewer->OpenFile(page);
    Viewer->FScroller->SetVertPosition(100);
    TSectionBase* first = Viewer->FDocument->Items(0);

    // The folder and "/gone.htm" are 79 characters before PathOf adds its own part, which takes
    // the path past the 80 that the message keeps.
    const std::string missing = PathOf(std::string(70, 'm') + "/gone.htm");
    try {
        Viewer->OpenFile(missing + "#part");
        FAIL() << "no error";
    } catch (const EInOutError& error) {
        EXPECT_EQ(error.Message, "Can't locate file: " + missing.substr(0, 80));
    }
    // The file must be found missing before anything of the old page is given up: name, title,
    // blocks and scroll position all survive.
    EXPECT_EQ(Viewer->ShownFile(), page);
    EXPECT_EQ(Viewer->DocTitle(), "Old");
    EXPECT_EQ(Viewer->FDocument->Items(0), first);
    EXPECT_EQ(VertPosition(), 100);
}

TEST_F(ViewerTest, NamesLongerThanDosPathsAreReadWhole)
{
    // The folder name alone is longer than the 80 characters kept in the error for a missing file;
    // opening and ShownFile work with the whole path.
    const std::string folder = std::string(120, 'd') + "/";
    const std::string page = WriteFile(folder + "page.htm", "<TITLE>Deep</TITLE>text");
    Viewer->OpenFile(page);
    EXPECT_EQ(Viewer->ShownFile(), page);
    EXPECT_EQ(Viewer->DocTitle(), "Deep");
}

TEST_F(ViewerTest, HashInAFileNameIsPartOfTheName)
{
    const std::string page
        = WriteFile("C# notes/page.htm", Lines(30) + "<A NAME=end>end</A>" + Lines(30));
    Viewer->OpenFile(page);
    EXPECT_EQ(Viewer->ShownFile(), page);
    // The name now holds two hash signs, and the last one starts the anchor. The first belongs to
    // the folder.
    Viewer->OpenFile(page + "#end");
    EXPECT_EQ(Viewer->ShownFile(), page);
    EXPECT_EQ(VertPosition(), 30 * 16);
}

// A table with too many columns is dropped at its first layout, with the
// blocks of its cells: an anchor there must lead nowhere, while one in a
// table that stays still works.
TEST_F(ViewerTest, AnchorInADroppedTableLeadsNowhere)
{
    // With the cell that holds the anchor these make 32 columns, which the layout refuses.
    std::string cells;
    for (int i = 0; i < 31; ++i) {
        cells += "<TD>c" + std::to_string(i);
    }
    const std::string page = WriteFile("table.htm",
        Lines(40) + "<TABLE><TR><TD><A NAME=inside>in</A>" + cells + "</TABLE>" + Lines(40)
            + "<TABLE><TR><TD>a<TD><A NAME=kept>kept</A></TABLE>" + Lines(40));
    Viewer->OpenFile(page + "#inside");
    ASSERT_EQ(Sink.Messages.size(), 1u);
    EXPECT_EQ(Sink.Messages[0].Text, "Table has too many Columns");
    EXPECT_EQ(VertPosition(), 0);
    EXPECT_FALSE(Viewer->ScrollToAnchor("#inside"));
    // The entry for INSIDE has to go with its table, since its Block would point to a block that
    // no longer exists.
    ASSERT_EQ(Viewer->FAnchorNames.size(), 1u);
    EXPECT_EQ(Viewer->FAnchorNames[0].Name, "KEPT");
    EXPECT_TRUE(Viewer->ScrollToAnchor("#kept"));
    EXPECT_GT(VertPosition(), 40 * 16);
}

TEST_F(ViewerTest, OpenTextEmptiesTheVisitedList)
{
    Viewer->HistoryMaxCount = 6;
    Viewer->OpenFile(WriteFile("a.htm", "a"));
    Viewer->OpenFile(WriteFile("b.htm", "b"));
    ASSERT_EQ(Viewer->VisitedList().size(), 2u);
    int changes = 0;
    Viewer->OnHistoryChange = [&changes](RIRARAdevur*) { ++changes; };

    ShowText("<TITLE>Memory</TITLE>from memory");
    EXPECT_TRUE(Viewer->ShownFile().empty());
    EXPECT_TRUE(Viewer->VisitedList().empty());
    EXPECT_EQ(Viewer->VisitedIndex(), 0);
    // Two entries vanish, but the host is told once.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Viewer->DocTitle(), "Memory");
    EXPECT_EQ(Viewer->FDocument->Count(), 1);
}

// The part read before the error is laid out and shown, then the error goes on.
TEST_F(ViewerTest, PageEndingInsideACommentIsShownUpToThere)
{
    const std::string page
        = WriteFile("broken.htm", "<TITLE>Broken</TITLE>" + Lines(3) + "rest <!-- never closed");
    EXPECT_THROW(Viewer->OpenFile(page), EParseError);
    // The error comes out of OpenFile after the new page has taken over, so a caller that catches
    // it must not assume that the old page is still shown.
    EXPECT_EQ(Viewer->ShownFile(), page);
    EXPECT_EQ(Viewer->DocTitle(), "Broken");
    ASSERT_GE(Viewer->FDocument->Count(), 3);
    EXPECT_GE(Viewer->FScroller->VertRange(), 3 * 16);

    const std::string text = "shown <!-- never closed";
    EXPECT_THROW(ShowText(text), EParseError);
    EXPECT_EQ(Viewer->FDocument->Count(), 1);
    EXPECT_TRUE(Viewer->ShownFile().empty());
}

TEST_F(ViewerTest, PagePastSixteenBitsIsShownWhole)
{
    // 2000 * 20 = 40000 pixels, above 32767, the largest signed 16-bit number.
    ShowBlocks(2000, 20);
    EXPECT_TRUE(Sink.Messages.empty());
    EXPECT_EQ(Viewer->FScroller->VertRange(), 40000);
    Key(Qt::Key_End);
    EXPECT_EQ(VertPosition(), 40000 - ClientHeight());
}

TEST_F(ViewerTest, PageTallerThanTheBoundIsTruncated)
{
    constexpr TCoord Bound = RIRARAdevur::MaxDocumentHeight;
    // 71582 blocks of 30000 are 2147460000 pixels, just below the bound.
    ShowBlocks(71582, 30000);
    EXPECT_TRUE(Sink.Messages.empty()) << "a page below the bound is whole";
    // This product still fits a 32-bit int, whose largest value is 2147483647.
    EXPECT_EQ(Viewer->FScroller->VertRange(), 71582 * 30000);

    // One block more would make 2147490000 pixels, too many for a 32-bit int, so the sum must be
    // stopped at the bound before it overflows.
    ShowBlocks(71583, 30000);
    ASSERT_EQ(Sink.Messages.size(), 1u);
    EXPECT_EQ(Sink.Messages[0].Text, "HTML file too large, display truncated");
    EXPECT_EQ(Sink.Messages[0].Type, TMsgDlgType::mtWarning);
    EXPECT_EQ(Viewer->FScroller->VertRange(), Bound);

    Key(Qt::Key_End);
    EXPECT_EQ(VertPosition(), Bound - ClientHeight());
    EXPECT_EQ(Viewer->FDrawArea->Origin().y(), Bound - ClientHeight());

    // Every new layout warns again.
    Viewer->resize(350, 300);
    EXPECT_EQ(Sink.Messages.size(), 2u);
}

TEST_F(ViewerTest, ResizeKeepsTheBlockAndOffsetAtTheTop)
{
    std::string html;
    for (int i = 0; i < 30; ++i) {
        // Some 75 characters at 8 pixels are about 600 pixels: the paragraph wraps at a width of
        // 400 and takes more lines at 200.
        html += "<P>" + std::string(10, 'w') + std::string(" words that wrap") + std::to_string(i)
            + " more words to wrap when the viewer gets narrow";
    }
    ShowText(html);
    const TSectionList& document = *Viewer->FDocument;
    // A place mark holds the block's index in its upper 32 bits and the offset in pixels from the
    // block's top in the lower 32. The braces make 21 a TPlaceMark before the shift; a plain int
    // cannot be shifted by 32.
    const TPlaceMark mark = (TPlaceMark { 21 } << 32) | 5;
    Viewer->SetPlaceMark(mark);
    ASSERT_EQ(VertPosition(), document.TopOfBlock(21) + 5);
    const int32_t before = document.TopOfBlock(21);

    Viewer->resize(200, 300);
    // The block must really have moved, or a view that just kept its old pixel position would pass
    // as well.
    EXPECT_GT(document.TopOfBlock(21), before);
    EXPECT_EQ(Viewer->PlaceMark(), mark);
    EXPECT_EQ(VertPosition(), document.TopOfBlock(21) + 5);
}

TEST_F(ViewerTest, FontSizeChangeKeepsTheBlockAndOffsetAtTheTop)
{
    std::string html;
    for (int i = 0; i < 30; ++i) {
        html += "<P>Paragraph " + std::to_string(i) + " with a few words";
    }
    ShowText(html);
    const TSectionList& document = *Viewer->FDocument;
    const TPlaceMark mark = (TPlaceMark { 21 } << 32) | 3;
    Viewer->SetPlaceMark(mark);
    const int32_t before = document.TopOfBlock(21);

    // Twice the default size of 12, so the blocks above grow and push block 21 down.
    Viewer->SetDefFontSize(24);
    EXPECT_GT(document.TopOfBlock(21), before);
    EXPECT_EQ(Viewer->PlaceMark(), mark);
    EXPECT_EQ(VertPosition(), document.TopOfBlock(21) + 3);
}

TEST_F(ViewerTest, PlaceMarkOutsideTheDocumentChangesNothing)
{
    ShowBlocks(50, 20);
    Viewer->FScroller->SetVertPosition(130);
    // 130 = 6 * 20 + 10: ten pixels into block 6.
    EXPECT_EQ(Viewer->PlaceMark(), (TPlaceMark { 6 } << 32) | 10);

    // The blocks run from 0 to 49, so 50 is the first index outside.
    Viewer->SetPlaceMark(TPlaceMark { 50 } << 32);
    EXPECT_EQ(VertPosition(), 130);
    // The upper half is all ones: -1 as a signed index, 4294967295 as an unsigned one, and outside
    // the document either way.
    Viewer->SetPlaceMark(static_cast<TPlaceMark>(0xFFFFFFFF00000000u));
    EXPECT_EQ(VertPosition(), 130);
    // An offset past the end stops at the last screenful.
    Viewer->SetPlaceMark((TPlaceMark { 2 } << 32) | 0xFFFFFFFF);
    // Block 2 starts at 40; adding the offset in 32 bits would wrap round to 39. The expected stop
    // is 1000 - 300 = 700.
    EXPECT_EQ(VertPosition(), 1000 - ClientHeight());
}

TEST_F(ViewerTest, BackgroundPictureThatFailsLeavesThePlainColour)
{
    Viewer->SetViewImages(true);
    const std::string page
        = WriteFile("page.htm", "<BODY BACKGROUND=\"missing.gif\" BGCOLOR=#00FF00>" + Lines(5));
    Viewer->OpenFile(page);
    TRecordingCanvas canvas;
    Viewer->FScroller->EraseBackground(canvas);
    ASSERT_EQ(canvas.OfKind(TDrawKind::Picture).size(), 0u);
    const auto fills = canvas.OfKind(TDrawKind::Fill);
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills.back().BrushColor, clLime);
    EXPECT_EQ(fills.back().Box, (TRect { 0, 0, 400, 300 }));
    // The failed picture's name does not stay in the document.
    EXPECT_FALSE(Viewer->FDocument->BackgroundImageName);
    EXPECT_TRUE(Sink.Messages.empty());
}

} // namespace
