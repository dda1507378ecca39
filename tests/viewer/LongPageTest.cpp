#include "ViewerFixture.h"

#include <QImage>

#include <memory>
#include <string>
#include <vector>

namespace {

// 12500 lines of 16 pixels, a line with an anchor 100 lines before the end,
// and a last line that is a link with an anchor: 200016 pixels in all.
std::string LongPage()
{
    std::string html;
    for (int i = 0; i < 12500; ++i) {
        if (i == 12400) {
            html += "<A NAME=\"near\">near</A><BR>";
        } else {
            html.append("L").append(std::to_string(i)).append("<BR>");
        }
    }
    return html + "<A NAME=\"end\" HREF=\"end.htm\">end</A>";
}

TEST_F(ViewerTest, LongPageHitsAndScrollsAtItsEnd)
{
    ShowText(LongPage());
    const TSectionList& document = *Viewer->FDocument;
    const int last = document.Count() - 1;
    ASSERT_GT(last, 0);
    EXPECT_EQ(document.TopOfBlock(last), 200000);
    EXPECT_EQ(Viewer->FScroller->VertRange(), 200016);
    EXPECT_TRUE(Sink.Messages.empty());

    std::vector<std::string> covered;
    Viewer->OnHotSpotCovered
        = [&covered](RIRARAdevur*, const std::string& src) { covered.push_back(src); };
    // "end" runs from 10 to 34 after the margin.
    MoveTo(20, 200008);
    MoveTo(20, 200016);
    EXPECT_EQ(covered, (std::vector<std::string> { "end.htm", "" }));

    EXPECT_TRUE(Viewer->ScrollToAnchor("#near"));
    EXPECT_EQ(VertPosition(), 12400 * 16);
    // The last block's top is past the last screenful: the view stops there.
    EXPECT_TRUE(Viewer->ScrollToAnchor("#end"));
    EXPECT_EQ(VertPosition(), 200016 - ClientHeight());
}

// A place on a long page comes back after a new layout and after scrolling
// away, with a block index and an offset past 16 bits.
TEST_F(ViewerTest, PlaceMarkOfALongPageComesBack)
{
    // A table of 5000 lines is one block of 80000 pixels and more.
    std::string html = "<TABLE><TR><TD>";
    for (int i = 0; i < 5000; ++i) {
        html += "y<BR>";
    }
    html += "</TABLE>";
    for (int i = 0; i < 70000; ++i) {
        html += "x<BR>";
    }
    ShowText(html);
    const TSectionList& document = *Viewer->FDocument;
    ASSERT_GT(document.Count(), 70000);
    TCoord tableTop = 0;
    int tableIndex = 0;
    ASSERT_NE(document.BlockAt(70000, tableTop, tableIndex), nullptr);
    ASSERT_LT(tableTop, 70000 - 65536) << "the table holds the place";
    const int farBlock = 66000; // far from the last screenful
    const struct {
        TCoord Place;
        TPlaceMark Mark;
    } cases[] = {
        { 70000, (TPlaceMark { tableIndex } << 32) | (70000 - tableTop) }, // in the table
        { document.TopOfBlock(farBlock) + 3, (TPlaceMark { farBlock } << 32) | 3 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Place);
        Viewer->FScroller->SetVertPosition(c.Place);
        ASSERT_EQ(VertPosition(), c.Place);
        EXPECT_EQ(Viewer->PlaceMark(), c.Mark);
        Viewer->resize(350, 300);
        EXPECT_EQ(VertPosition(), c.Place) << "kept through a new layout";
        Viewer->FScroller->SetVertPosition(0);
        Viewer->SetPlaceMark(c.Mark);
        EXPECT_EQ(VertPosition(), c.Place);
        Viewer->resize(400, 300);
    }
}

// Text two thousand million pixels down is drawn at its place on screen.
TEST_F(ViewerTest, TextNearTheLargestCoordinateIsDrawn)
{
    ShowText("<BODY BGCOLOR=\"#FFFFFF\"><FONT SIZE=7>WWWW WWWW</FONT>");
    // The page's own blocks go below 71500 blocks of 30000 pixels.
    TSectionList& document = *Viewer->FDocument;
    std::vector<std::unique_ptr<TSectionBase>> page;
    while (document.Count() > 0) {
        page.push_back(document.Extract(0));
    }
    for (int i = 0; i < 71500; ++i) {
        document.Add(std::make_unique<TCountingBlock>(30000));
    }
    for (auto& block : page) {
        document.Add(std::move(block));
    }
    Viewer->Relayout();
    ASSERT_TRUE(Sink.Messages.empty());
    ASSERT_GT(Viewer->FScroller->VertRange(), 71500 * 30000);
    Key(Qt::Key_End);
    ASSERT_GT(VertPosition(), 2140000000);
    const QImage shown = Viewer->FScroller->viewport()->grab().toImage();
    int dark = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            dark += qGray(shown.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 100) << "the words show on the white page";
}

} // namespace
