#include "ViewerFixture.h"

#include <QApplication>

#include <string>
#include <vector>

namespace {

// On the test metrics every character is 8 pixels wide, after the 10-pixel
// margin: "plain text " ends at 98, "first link" at 178, " and " at 218 and
// "second" at 266; the line runs from 0 to 16.
const char* TwoLinks = "plain text <A HREF=\"one.htm\">first link</A> and "
                       "<A HREF=\"two.htm\">second</A>";

TEST_F(ViewerTest, HotSpotCoveredFiresOnlyWhenTheLinkChanges)
{
    ShowText(TwoLinks);
    std::vector<std::string> covered;
    Viewer->OnHotSpotCovered = [&covered](RIRARAdevur* sender, const std::string& src) {
        EXPECT_NE(sender, nullptr);
        covered.push_back(src);
    };
    struct Move {
        int X;
        int Y;
        bool OverLink;
    };
    const Move moves[] = {
        { 20, 8, false }, // plain text
        { 110, 8, true }, // onto the first link
        { 150, 10, true }, // along it
        { 240, 8, true }, // onto the second
        { 250, 4, true },
        { 20, 200, false }, // below the document
        { 30, 220, false },
    };
    for (const Move& move : moves) {
        MoveTo(move.X, move.Y);
        const bool linkCursor = Viewer->FDrawArea->testAttribute(Qt::WA_SetCursor);
        EXPECT_EQ(linkCursor, move.OverLink) << move.X << "," << move.Y;
    }
    EXPECT_EQ(covered, (std::vector<std::string> { "one.htm", "two.htm", "" }));
}

TEST_F(ViewerTest, PressOnALinkOffersItToTheHostFirst)
{
    ShowText(TwoLinks);
    std::vector<std::string> clicked;
    Viewer->OnHotSpotClick = [&clicked](RIRARAdevur*, const std::string& src, bool& handled) {
        EXPECT_FALSE(handled);
        clicked.push_back(src);
        handled = true;
    };
    Press(20, 8); // not on a link
    Press(240, 8);
    Press(110, 8);
    EXPECT_EQ(clicked, (std::vector<std::string> { "two.htm", "one.htm" }));
    EXPECT_TRUE(Sink.Messages.empty());
}

TEST_F(ViewerTest, PressTakesTheFocus)
{
    ShowText(TwoLinks);
    Viewer->activateWindow();
    QApplication::processEvents();
    ASSERT_FALSE(Viewer->hasFocus());
    Press(20, 8);
    EXPECT_TRUE(Viewer->hasFocus());
}

// Link texts far beyond any bound: what reaches the host is cut to 255
// characters, and pressing them changes nothing.
TEST_F(ViewerTest, HugeLinkTextsAreHarmless)
{
    const std::string page = WriteFile("page.htm", "shown");
    Viewer->HistoryMaxCount = 6;
    Viewer->OpenFile(page);
    const std::string huge(10240, 'a');
    const std::string links[] = {
        "<A HREF=\"" + huge + "\">x</A>",
        "<A HREF=\"#" + huge + "\">x</A>",
        "<A HREF=\"" + huge + ".htm#" + huge + "\">x</A>",
        "<A HREF=\"sub/" + huge + "/page.htm\">x</A>",
    };
    for (const std::string& link : links) {
        const std::string shown = WriteFile("links.htm", link);
        Viewer->OpenFile(shown);
        const std::size_t entries = Viewer->VisitedList().size();
        std::string covered;
        Viewer->OnHotSpotCovered
            = [&covered](RIRARAdevur*, const std::string& src) { covered = src; };
        std::string clicked;
        Viewer->OnHotSpotClick
            = [&clicked](RIRARAdevur*, const std::string& src, bool&) { clicked = src; };
        MoveTo(12, 8);
        Press(12, 8);
        EXPECT_LE(covered.size(), 255u);
        EXPECT_FALSE(covered.empty());
        EXPECT_EQ(clicked, covered);
        EXPECT_EQ(Viewer->ShownFile(), shown);
        EXPECT_EQ(Viewer->VisitedList().size(), entries);
        Viewer->OnHotSpotCovered = nullptr;
        Viewer->OnHotSpotClick = nullptr;
    }
}

} // namespace
