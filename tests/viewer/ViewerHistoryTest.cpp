/*
 * Tests how the viewer's list of visited places follows opened files, pressed links and moves
 * through the list. The list runs from the newest entry to the oldest, and VisitedIndex tells
 * which one is shown, so a higher index goes further back. The tests write pages into the
 * fixture's folder, open them, and compare the file shown, the scroll position, the entries and
 * the number of change calls. Opening a file counts as a change too, so a test that checks a
 * single step sets the counter to zero just before it.
 */
#include "ViewerFixture.h"

#include "surface/Exceptions.h"
#include "surface/UnicodeText.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Sixty lines of 16 pixels below an optional link, whose text "go" lies from
// (10, 0) to (26, 16).
std::string Page(const std::string& link = {}, const std::string& tail = {})
{
    // Either way the first line is one line high, so "line i" starts at (i + 1) * 16 and the tail
    // at 61 * 16 = 976.
    std::string html = link.empty() ? "top<BR>" : "<A HREF=\"" + link + "\">go</A><BR>";
    for (int i = 0; i < 60; ++i) {
        html += "line " + std::to_string(i) + "<BR>";
    }
    return html + tail;
}

class ViewerHistoryTest : public ViewerTest {
protected:
    ViewerHistoryTest()
    {
        // The list is kept only with a maximum above zero; six is small enough for a test to
        // overflow it.
        Viewer->HistoryMaxCount = 6;
        Viewer->OnHistoryChange = [this](RIRARAdevur*) { ++Changes; };
    }

    // The point lies inside the link's text and is in document coordinates, so it hits the link
    // even when the page is scrolled.
    void PressLink() { Press(12, 8); }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const TVisitedEntry& entry : Viewer->VisitedList()) {
            names.push_back(entry.FileName);
        }
        return names;
    }

    // The link at the top of a page, pressed 30 pixels down, to "part2"
    // (named by `target`) after the sixty lines: the viewer goes there and adds
    // one entry, which keeps the place left.
    void FollowLinkToPart2(const std::string& target)
    {
        // The second Page() puts 61 more lines below the target. Without them the page would end
        // too soon for a view 300 pixels high to scroll the target to its top. The link says
        // "Part2" and the targets "part2", so the match must ignore case.
        const std::string page = WriteFile("page.htm", Page("#Part2", target + Page()));
        Viewer->OpenFile(page);
        Viewer->FScroller->SetVertPosition(30);
        // Taken before the press, since afterwards the viewer's own mark is that of the target.
        const TPlaceMark left = Viewer->PlaceMark();
        Changes = 0;

        PressLink();
        EXPECT_EQ(VertPosition(), 61 * 16);
        // A failed ASSERT leaves only this helper, so a caller that goes on afterwards has to
        // check for it.
        ASSERT_EQ(Names(), (std::vector<std::string> { page, page }));
        EXPECT_EQ(Viewer->VisitedList()[0].Mark, Viewer->PlaceMark());
        EXPECT_EQ(Viewer->VisitedList()[1].Mark, left);
        EXPECT_EQ(Changes, 1);
    }

    int Changes = 0;
};

TEST_F(ViewerHistoryTest, SevenFilesLeaveTheNewestSix)
{
    std::vector<std::string> files;
    for (int i = 1; i <= 7; ++i) {
        files.push_back(
            WriteFile(std::string("f").append(std::to_string(i)).append(".htm"), Page()));
        Viewer->OpenFile(files.back());
    }
    // The seventh file pushes out the oldest entry, files[0].
    EXPECT_EQ(Names(),
        (std::vector<std::string> { files[6], files[5], files[4], files[3], files[2], files[1] }));
    EXPECT_EQ(Viewer->VisitedIndex(), 0);
    // Dropping the oldest entry makes no change call of its own: seven opens give seven calls.
    EXPECT_EQ(Changes, 7);
}

TEST_F(ViewerHistoryTest, BackAndForwardReturnToThePlaceLeft)
{
    const std::string f1 = WriteFile("f1.htm", Page("f4.htm"));
    const std::string f2 = WriteFile("f2.htm", Page());
    const std::string f3 = WriteFile("f3.htm", Page());
    const std::string f4 = WriteFile("f4.htm", Page());
    Viewer->OpenFile(f1);
    Viewer->OpenFile(f2);
    Viewer->OpenFile(f3);
    Viewer->FScroller->SetVertPosition(200);
    const TPlaceMark leftThird = Viewer->PlaceMark();

    // The list is f3, f2, f1 here, so index 1 is one step back.
    Viewer->SetVisitedIndex(1);
    EXPECT_EQ(Viewer->ShownFile(), f2);
    // Moving away stores the place in the entry that is left, here f3 at 200 pixels. Coming back
    // to index 0 below restores it.
    EXPECT_EQ(Viewer->VisitedList()[0].Mark, leftThird);
    Viewer->FScroller->SetVertPosition(100);
    Viewer->SetVisitedIndex(2);
    EXPECT_EQ(Viewer->ShownFile(), f1);
    Viewer->SetVisitedIndex(0);
    EXPECT_EQ(Viewer->ShownFile(), f3);
    EXPECT_EQ(VertPosition(), 200);
    EXPECT_EQ(Names(), (std::vector<std::string> { f3, f2, f1 }));

    // Back twice, then a link: the two newer entries go.
    Viewer->SetVisitedIndex(1);
    EXPECT_EQ(VertPosition(), 100);
    Viewer->SetVisitedIndex(2);
    EXPECT_EQ(Viewer->ShownFile(), f1);
    // The link is pressed at index 2, so f3 and f2 at indexes 0 and 1 are dropped. f4 goes in
    // front, f1 moves to index 1, and the index returns to 0.
    PressLink();
    EXPECT_EQ(Viewer->ShownFile(), f4);
    EXPECT_EQ(Names(), (std::vector<std::string> { f4, f1 }));
    EXPECT_EQ(Viewer->VisitedIndex(), 0);
}

TEST_F(ViewerHistoryTest, AnchorInTheSameFileAddsAnEntry)
{
    FollowLinkToPart2("<A NAME=\"part2\">Part 2</A>");
}

TEST_F(ViewerHistoryTest, LinkToAnIdAddsAnEntry)
{
    // The steps below need the two entries the helper leaves, so a fatal failure inside it must
    // end this test as well.
    ASSERT_NO_FATAL_FAILURE(FollowLinkToPart2("<DIV id=\"part2\">Part 2</DIV>"));

    // Back returns to the place left, forward to the ID.
    Viewer->SetVisitedIndex(1);
    EXPECT_EQ(VertPosition(), 30);
    Viewer->SetVisitedIndex(0);
    EXPECT_EQ(VertPosition(), 61 * 16);
}

TEST_F(ViewerHistoryTest, LinkToAnIdInAnotherFile)
{
    const std::string other = WriteFile("other.htm", Page({}, "<P ID=end>the end" + Page()));
    const std::string page = WriteFile("page.htm", Page("other.htm#END"));
    Viewer->OpenFile(page);
    PressLink();
    EXPECT_EQ(Viewer->ShownFile(), other);
    // Sixty-one lines, the paragraph space, then the anchor's section.
    EXPECT_EQ(VertPosition(), Viewer->FAnchorNames.front().Block->BlockTop);
    // The paragraph space comes on top of the 61 lines, so the place is past 976, not at it.
    EXPECT_GT(VertPosition(), 61 * 16);
    EXPECT_EQ(Names(), (std::vector<std::string> { other, page }));
}

TEST_F(ViewerHistoryTest, AnchorThePageLacksDoesNothing)
{
    const std::string page = WriteFile("page.htm", Page("#nowhere"));
    Viewer->OpenFile(page);
    // A place other than the top, so that a jump to the top would be noticed.
    Viewer->FScroller->SetVertPosition(30);
    Changes = 0;
    PressLink();
    EXPECT_EQ(VertPosition(), 30);
    EXPECT_EQ(Names(), (std::vector<std::string> { page }));
    EXPECT_EQ(Changes, 0);
}

// The page's folder plays C:\WEB; the link's folder is found ignoring case
// and shown with the case it has on disk.
TEST_F(ViewerHistoryTest, RelativeLinkFromTheShownFolder)
{
    // The link differs from the file on disk twice: in the case of the folder, and in the
    // extension, .html against .htm.
    const std::string index = WriteFile("web/index.htm", Page("sub/page.html"));
    const std::string target = WriteFile("web/Sub/page.htm", Page());
    Viewer->OpenFile(index);
    PressLink();
    EXPECT_EQ(Viewer->ShownFile(), target);
    EXPECT_EQ(Names(), (std::vector<std::string> { target, index }));
}

TEST_F(ViewerHistoryTest, OnlyHtmFilesAreFollowed)
{
    const std::string page = WriteFile("page.htm", Page());
    const std::string upper = WriteFile("PAGE.HTML", Page());
    const std::string only = WriteFile("only.html", Page());
    // The file exists, so its link is refused for the extension and not because nothing is found.
    WriteFile("notes.txt", "notes");
    struct Case {
        const char* Link;
        std::string Shown; // empty: not followed
    };
    // "page.html" shows page.htm although PAGE.HTML is there too, while "only.html", with no
    // only.htm beside it, opens under its own name. The extension may be .HTM in capitals, but
    // .HTML in capitals is not followed.
    const Case cases[] = {
        { "PAGE.HTML", "" },
        { "page.html", page },
        { "only.html", only },
        { "page.HTM", page },
        { "notes.txt", "" },
        { "mailto:someone@example.com", "" },
    };
    for (const Case& c : cases) {
        // The index page is written again for each case with that case's link; when the link is
        // not followed, this page stays shown.
        const std::string index = WriteFile("index.htm", Page(c.Link));
        Viewer->OpenFile(index);
        PressLink();
        EXPECT_EQ(Viewer->ShownFile(), c.Shown.empty() ? index : c.Shown) << c.Link;
    }
    // Links that are not followed are passed over without a message.
    EXPECT_TRUE(Sink.Messages.empty());
}

// Native names are longer than DOS paths: a long link is followed whole, and
// the host sees the whole text.
TEST_F(ViewerHistoryTest, LongLinkIsFollowedWhole)
{
    // 94 characters with the extension.
    const std::string name = std::string(90, 'n') + ".htm";
    const std::string target = WriteFile(name, Page());
    Viewer->OpenFile(WriteFile("index.htm", Page(name)));
    std::string clicked;
    // The handler leaves its bool argument alone, so the viewer goes on to follow the link itself.
    Viewer->OnHotSpotClick
        = [&clicked](RIRARAdevur*, const std::string& src, bool&) { clicked = src; };
    PressLink();
    EXPECT_EQ(clicked, name);
    EXPECT_EQ(Viewer->ShownFile(), target);
}

TEST_F(ViewerHistoryTest, HandledPressIsLeftToTheHost)
{
    WriteFile("other.htm", Page());
    // The link's target exists, so only the handler's answer keeps the viewer on this page.
    const std::string index = WriteFile("index.htm", Page("other.htm"));
    Viewer->OpenFile(index);
    Viewer->OnHotSpotClick
        = [](RIRARAdevur*, const std::string&, bool& handled) { handled = true; };
    Changes = 0;
    PressLink();
    EXPECT_EQ(Viewer->ShownFile(), index);
    EXPECT_EQ(Changes, 0);
}

TEST_F(ViewerHistoryTest, LinkToTheShownFileNeitherReloadsNorRecords)
{
    for (const char* link : { "index.htm", "./index.htm" }) {
        const std::string index = WriteFile("index.htm", Page(link));
        Viewer->OpenFile(index);
        // The first block's address stands for the loaded document: the same block after the press
        // means the page was not built anew.
        const TSectionBase* first = Viewer->FDocument->Items(0);
        // Counted after the open, since the second round starts with the entries of the first.
        const auto entries = Viewer->VisitedList().size();
        Changes = 0;
        PressLink();
        EXPECT_EQ(Viewer->FDocument->Items(0), first) << link;
        EXPECT_EQ(Viewer->VisitedList().size(), entries) << link;
        EXPECT_EQ(Changes, 0) << link;
    }
}

// The error of the press reaches the platform's report; nothing else changes.
TEST_F(ViewerHistoryTest, LinkIntoAMissingFolderIsReported)
{
    const std::string index = WriteFile("index.htm", Page("nofolder/page.htm"));
    Viewer->OpenFile(index);
    Viewer->FScroller->SetVertPosition(40);
    const TSectionBase* first = Viewer->FDocument->Items(0);
    Changes = 0;
    PressLink();
    ASSERT_EQ(Sink.Messages.size(), 1u);
    EXPECT_EQ(Sink.Messages[0].Type, TMsgDlgType::mtError);
    // The words before the name take 19 characters, and at most 80 characters of the name follow.
    EXPECT_EQ(Sink.Messages[0].Text,
        ("Can't locate file: " + Viewer->LinkTargetFile("nofolder/page.htm")).substr(0, 19 + 80));
    EXPECT_EQ(Viewer->ShownFile(), index);
    EXPECT_EQ(Viewer->FDocument->Items(0), first);
    EXPECT_EQ(VertPosition(), 40);
    EXPECT_EQ(Names(), (std::vector<std::string> { index }));
    EXPECT_EQ(Changes, 0);
}

// Names are UTF-8 whatever the page's encoding, and a long one is cut at a
// character's end: the message box shows no broken character.
TEST_F(ViewerHistoryTest, MissingFilesAreReportedInUtf8)
{
    // Past the 80 characters a message shows, within what a link holds.
    std::string longName;
    // Each character takes three bytes in UTF-8 but one unit in UTF-16, so the loop adds 180 bytes
    // and only 60 units. A cut counted in bytes would therefore give another length.
    for (int i = 0; i < 60; ++i) {
        longName += "\xE6\xBC\xA2"; // U+6F22
    }
    // The byte E9 is the same letter in Windows-1252 as C3 A9 in UTF-8, so the first two pages
    // must report the same name.
    struct Case {
        const char* What;
        std::string Link; // as the page's bytes
        std::string Name; // UTF-8
    } cases[] = {
        { "a UTF-8 page", "caf\xC3\xA9.htm", "caf\xC3\xA9.htm" },
        { "a Windows-1252 page", "caf\xE9.htm", "caf\xC3\xA9.htm" },
        { "a long name", longName + ".htm", longName + ".htm" },
    };
    for (const Case& c : cases) {
        // The sink keeps its messages from case to case, and the count below expects just one.
        Sink.Messages.clear();
        Viewer->OpenFile(WriteFile("index.htm", Page(c.Link)));
        PressLink();
        ASSERT_EQ(Sink.Messages.size(), 1u) << c.What;
        const std::string& text = Sink.Messages[0].Text;
        const std::string whole = "Can't locate file: " + Viewer->LinkTargetFile(c.Name);
        // The text must be the start of the whole message, byte for byte; the checks below then
        // settle that it ends between characters and at the right length.
        EXPECT_EQ(text, whole.substr(0, text.size())) << c.What;
        const std::u16string shown = Utf8ToUtf16(text);
        EXPECT_EQ(shown.find(u'\uFFFD'), std::u16string::npos) << c.What;
        // A message of up to 99 units is shown whole, a longer one is cut to 99.
        EXPECT_EQ(shown.size(), std::min<std::size_t>(Utf8ToUtf16(whole).size(), 19 + 80))
            << c.What;
    }
}

TEST_F(ViewerHistoryTest, VisitedFileThatHasGoneKeepsTheIndex)
{
    const std::string f1 = WriteFile("f1.htm", Page());
    const std::string f2 = WriteFile("f2.htm", Page());
    Viewer->OpenFile(f1);
    Viewer->OpenFile(f2);
    // Removed only after both opens, so the list still has an entry for a file that is gone.
    std::filesystem::remove(f1);
    Viewer->FScroller->SetVertPosition(50);
    const TPlaceMark here = Viewer->PlaceMark();
    // A direct call throws to its caller, whereas the error of a pressed link ends up in the
    // message sink.
    EXPECT_THROW(Viewer->SetVisitedIndex(1), EInOutError);
    EXPECT_EQ(Viewer->VisitedIndex(), 0);
    EXPECT_EQ(Viewer->ShownFile(), f2);
    // The place in f2 is stored even though the move fails.
    EXPECT_EQ(Viewer->VisitedList()[0].Mark, here);
}

TEST_F(ViewerHistoryTest, NoListWithoutAMaximum)
{
    // Overrides the six set by the fixture's constructor.
    Viewer->HistoryMaxCount = 0;
    Viewer->OpenFile(WriteFile("a.htm", Page()));
    Viewer->OpenFile(WriteFile("b.htm", Page()));
    EXPECT_TRUE(Viewer->VisitedList().empty());
    EXPECT_EQ(Changes, 0);
    // With no entries, index 1 is out of range: the call changes nothing and does not throw.
    Viewer->SetVisitedIndex(1);
    EXPECT_EQ(Viewer->VisitedIndex(), 0);
}

} // namespace
