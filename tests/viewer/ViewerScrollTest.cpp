#include "ViewerFixture.h"

#include <QScrollBar>

#include <string>

namespace {

TEST_F(ViewerTest, KeysMoveWithinTheDocument)
{
    ShowBlocks(100, 20); // 2000 pixels; the last screenful starts at 1700
    ASSERT_EQ(ClientHeight(), 300);
    struct Case {
        Qt::Key Key;
        int From;
        int To;
    };
    const Case cases[] = {
        { Qt::Key_Up, 0, 0 },
        { Qt::Key_Up, 100, 82 },
        { Qt::Key_Home, 900, 0 },
        { Qt::Key_Down, 0, 18 },
        { Qt::Key_Down, 1690, 1700 },
        { Qt::Key_End, 0, 1700 },
        { Qt::Key_PageDown, 0, 300 },
        { Qt::Key_PageDown, 1600, 1700 },
        { Qt::Key_PageUp, 1000, 700 },
        { Qt::Key_PageUp, 200, 0 },
    };
    for (const Case& c : cases) {
        Viewer->FScroller->SetVertPosition(c.From);
        Key(c.Key);
        EXPECT_EQ(VertPosition(), c.To) << c.Key << " from " << c.From;
        // The drawing area shows the document from the position.
        EXPECT_EQ(Viewer->FDrawArea->Origin().y(), c.To);
    }
}

TEST_F(ViewerTest, LeftAndRightMoveByEightPixels)
{
    ShowText("<PRE>" + std::string(150, 'x') + "</PRE>"); // 150 x 6 pixels wide
    TThumbScrollBox& box = *Viewer->FScroller;
    ASSERT_EQ(box.HorzRange(), 10 + 900 + 10);
    Key(Qt::Key_Left);
    EXPECT_EQ(box.HorzPosition(), 0);
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    EXPECT_EQ(box.HorzPosition(), 16);
    box.SetHorzPosition(box.HorzRange());
    Key(Qt::Key_Right);
    EXPECT_EQ(box.HorzPosition(), box.HorzRange() - box.ClientWidth());
}

TEST_F(ViewerTest, VerticalThumbScrollsWhileDraggedHorizontalOnRelease)
{
    ShowBlocks(100, 20);
    Viewer->FScroller->SetHorzRange(820);
    QScrollBar& vert = *Viewer->FScroller->verticalScrollBar();
    vert.setSliderDown(true);
    vert.setSliderPosition(500);
    EXPECT_EQ(VertPosition(), 500);
    EXPECT_EQ(Viewer->FDrawArea->Origin().y(), 500);
    vert.setSliderPosition(650);
    EXPECT_EQ(VertPosition(), 650);
    vert.setSliderDown(false);

    QScrollBar& horz = *Viewer->FScroller->horizontalScrollBar();
    horz.setSliderDown(true);
    horz.setSliderPosition(40);
    EXPECT_EQ(Viewer->FScroller->HorzPosition(), 0);
    horz.setSliderDown(false);
    EXPECT_EQ(Viewer->FScroller->HorzPosition(), 40);
    EXPECT_EQ(Viewer->FDrawArea->Origin().x(), 40);
}

// Only the lines that meet the band from the scroll position over one client
// height are drawn.
TEST_F(ViewerTest, PaintsTheVisibleBandOnly)
{
    std::string html;
    for (int i = 0; i < 200; ++i) {
        html.append("L").append(std::to_string(i)).append("<BR>");
    }
    ShowText(html);
    Viewer->FScroller->SetVertPosition(1000);
    TRecordingCanvas canvas;
    Viewer->AreaPaint(canvas);
    const auto texts = canvas.OfKind(TDrawKind::Text);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front().Text, "L62"); // 992 to 1008
    EXPECT_EQ(texts.back().Text, "L81"); // 1296 to 1312
    EXPECT_EQ(texts.size(), 20u);
    EXPECT_EQ(texts.front().X, 10);
}

TEST_F(ViewerTest, BackgroundIsAPlainFillWithoutAPicture)
{
    ShowBlocks(100, 20);
    Viewer->FScroller->SetVertPosition(13);
    TRecordingCanvas canvas;
    Viewer->FScroller->EraseBackground(canvas);
    const auto fills = canvas.OfKind(TDrawKind::Fill);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].Box, (TRect { 0, 0, Viewer->FScroller->ClientWidth(), 300 }));
    EXPECT_EQ(fills[0].BrushColor, clBtnFace);
    // The brush pattern keeps its place as the page scrolls.
    EXPECT_EQ(canvas.BrushOrg, (TPoint { 0, 3 }));
}

// Tiles keep their place in the document vertically: the first row starts
// at or above the top, and rows and columns cover the client area.
TEST_F(ViewerTest, BackgroundPictureTilesFromItsDocumentPlace)
{
    Viewer->SetViewImages(true);
    const TBitmap tile(50, 40, 0xFF336699);
    Viewer->SetOnBitmapRequest(
        [&tile](TDocumentOwner*, const std::string&, TBitmap& bitmap) { bitmap = tile; });
    std::string html = "<BODY BACKGROUND=\"tile.gif\">";
    for (int i = 0; i < 100; ++i) {
        html += "line<BR>";
    }
    ShowText(html);
    Viewer->FScroller->SetVertPosition(100);

    TRecordingCanvas canvas;
    Viewer->FScroller->EraseBackground(canvas);
    const auto tiles = canvas.OfKind(TDrawKind::Picture);
    ASSERT_EQ(tiles.size(), 8u * 8u); // rows at -20, 20, ..., 260; columns 0 to 350
    EXPECT_EQ((TPoint { tiles.front().X, tiles.front().Y }), (TPoint { 0, -20 }));
    EXPECT_EQ((TPoint { tiles.back().X, tiles.back().Y }), (TPoint { 350, 260 }));
    EXPECT_TRUE(tiles.front().Picture.SameImage(tile));
    // The first time the picture is still to be loaded: the colour goes first.
    ASSERT_EQ(canvas.OfKind(TDrawKind::Fill).size(), 1u);
    EXPECT_EQ(canvas.Ops.front().Kind, TDrawKind::Fill);
    TRecordingCanvas again;
    Viewer->FScroller->EraseBackground(again);
    EXPECT_EQ(again.OfKind(TDrawKind::Picture).size(), 64u);
    EXPECT_TRUE(again.OfKind(TDrawKind::Fill).empty());

    // Images off: the plain colour, and the picture is kept for later.
    Viewer->SetViewImages(false);
    TRecordingCanvas off;
    Viewer->FScroller->EraseBackground(off);
    EXPECT_TRUE(off.OfKind(TDrawKind::Picture).empty());
    EXPECT_EQ(off.OfKind(TDrawKind::Fill).size(), 1u);
}

// While a document is laid out, a picture being read lets events through:
// painting is skipped, presses are dropped and a new layout waits.
TEST_F(ViewerTest, NothingStartsWhileADocumentIsLaidOut)
{
    ShowText("<A HREF=\"next.htm\">next</A>");
    int clicks = 0;
    Viewer->OnHotSpotClick = [&clicks](RIRARAdevur*, const std::string&, bool&) { ++clicks; };
    int requests = 0;
    TRecordingCanvas during;
    Viewer->SetOnBitmapRequest([&](TDocumentOwner*, const std::string&, TBitmap& bitmap) {
        ++requests;
        Viewer->AreaPaint(during);
        Press(12, 8);
        Viewer->Relayout();
        ShowText("<P>another page");
        bitmap = TBitmap(20, 20);
    });
    Viewer->SetViewImages(true);
    ShowText("<A HREF=\"next.htm\">next</A><IMG SRC=\"a.gif\">");
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(during.Ops.empty());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Viewer->FDocument->Count(), 1);

    // The layout asked for meanwhile runs once the load is over.
    auto block = std::make_unique<TCountingBlock>(10);
    TCountingBlock& counted = *block;
    Viewer->FDocument->Add(std::move(block));
    EXPECT_EQ(counted.Layouts, 0);
    Settle();
    EXPECT_EQ(counted.Layouts, 1);
}

} // namespace
