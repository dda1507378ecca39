/*
 * Checks the viewer's defaults and its setters, which have to carry a value on to the document and
 * the scroll box as well as store it. A counting block placed in the document tells how often a
 * setting causes a layout or a font refresh, and the viewer's Paints tells whether it repaints.
 * Settle is called before repaints are judged, because they arrive through the event loop.
 */
#include "ViewerFixture.h"

#include "images/ImageLibrary.h"
#include "surface/Color.h"

#include <functional>
#include <string>

namespace {

TEST(ViewerConstructionTest, StartsWithItsDefaults)
{
    // Declared before the viewer, so that it is destroyed after it. The test makes its own viewer
    // because the fixture's has already been changed, for instance to have no border.
    TTestScreenScope screen;
    TTestViewer viewer;
    EXPECT_FALSE(viewer.ViewImages());
    EXPECT_FALSE(viewer.TabStop());
    EXPECT_EQ(viewer.width(), 150);
    EXPECT_EQ(viewer.height(), 150);
    EXPECT_EQ(viewer.DefBackground(), clBtnFace);
    EXPECT_EQ(viewer.BorderStyle(), TBorderStyle::bsSingle);
    EXPECT_EQ(viewer.HistoryMaxCount, 0);
    EXPECT_EQ(viewer.DefFontName(), "Times New Roman");
    EXPECT_EQ(viewer.DefFontSize(), 12);
    EXPECT_EQ(viewer.DefFontColor(), clBtnText);
    // The colour has blue in its high byte and red in its low one, so this is the clBlue found in
    // the document below.
    EXPECT_EQ(viewer.DefHotSpotColor(), 0x00FF0000);
    EXPECT_TRUE(viewer.ShownFile().empty());
    EXPECT_TRUE(viewer.VisitedList().empty());
    EXPECT_EQ(viewer.VisitedIndex(), 0);

    // The document carries the same defaults, and the box the background.
    const TSectionList& document = *viewer.FDocument;
    EXPECT_EQ(document.Owner, &viewer);
    EXPECT_EQ(document.FontName, "Times New Roman");
    EXPECT_EQ(document.FontSize, 12);
    EXPECT_EQ(document.FontColor, clBtnText);
    EXPECT_EQ(document.HotSpotColor, clBlue);
    EXPECT_EQ(document.Background, clBtnFace);
    EXPECT_EQ(viewer.FScroller->Color(), clBtnFace);
    EXPECT_EQ(viewer.FScroller->VertIncrement(), 18);
    EXPECT_EQ(viewer.FScroller->HorzIncrement(), 8);
}

TEST_F(ViewerTest, FontSizeBelowSixBecomesSix)
{
    struct Case {
        int16_t Given;
        int16_t Stored;
    };
    // Covers both sides of the limit: 5 is raised, 6 stays, and a negative size is raised like any
    // other small one. The document must get the corrected size, not the given one.
    const Case cases[] = { { 3, 6 }, { -4, 6 }, { 5, 6 }, { 6, 6 }, { 14, 14 } };
    for (const Case& c : cases) {
        Viewer->SetDefFontSize(c.Given);
        EXPECT_EQ(Viewer->DefFontSize(), c.Stored) << c.Given;
        EXPECT_EQ(Viewer->FDocument->FontSize, c.Stored) << c.Given;
    }
}

TEST_F(ViewerTest, FontNameKeepsThirtyOneCharacters)
{
    const std::string name(40, 'F');
    Viewer->SetDefFontName(name);
    EXPECT_EQ(Viewer->DefFontName(), std::string(31, 'F'));
    EXPECT_EQ(Viewer->FDocument->FontName, std::string(31, 'F'));
}

// Which settings lay the document out again and which only refresh its fonts;
// settings that do not change anything do neither, and do not repaint.
TEST_F(ViewerTest, SettersLayOutRefreshAndRepaintOnlyWhenTheyMust)
{
    // Layouts and Refreshes are the exact counts expected on the block; Repaints just says whether
    // there is any painting.
    struct Case {
        const char* Name;
        std::function<void(RIRARAdevur&)> Set;
        int Layouts;
        int Refreshes;
        bool Repaints;
    };
    // The order matters, because settings carry over from one case to the next. The first needs
    // the default font name still in place, and "images unchanged" needs the images turned on just
    // before it.
    const Case cases[] = {
        { "same name in other case", [](RIRARAdevur& v) { v.SetDefFontName("TIMES new ROMAN"); }, 0,
            0, false },
        { "font size", [](RIRARAdevur& v) { v.SetDefFontSize(20); }, 1, 1, true },
        { "font name", [](RIRARAdevur& v) { v.SetDefFontName("Arial"); }, 1, 1, true },
        { "text colour", [](RIRARAdevur& v) { v.SetDefFontColor(clRed); }, 0, 1, true },
        { "link colour", [](RIRARAdevur& v) { v.SetDefHotSpotColor(clGreen); }, 0, 1, true },
        { "images on", [](RIRARAdevur& v) { v.SetViewImages(true); }, 1, 0, true },
        { "images unchanged", [](RIRARAdevur& v) { v.SetViewImages(true); }, 0, 0, false },
        { "background", [](RIRARAdevur& v) { v.SetDefBackground(clWhite); }, 0, 0, true },
    };
    for (const Case& c : cases) {
        ShowText("");
        auto block = std::make_unique<TCountingBlock>(20);
        // The reference is taken before the document becomes the owner of the block. It is good
        // until the next round's ShowText replaces the contents.
        TCountingBlock& counted = *block;
        Viewer->FDocument->Add(std::move(block));
        // The block gets its first layout here, before the counters are cleared, and Settle uses
        // up pending repaints before Paints is cleared. What is counted afterwards comes from the
        // setter.
        Viewer->Relayout();
        counted.Layouts = 0;
        counted.Refreshes = 0;
        Settle();
        Viewer->Paints = 0;

        c.Set(*Viewer);
        Settle();
        EXPECT_EQ(counted.Layouts, c.Layouts) << c.Name;
        EXPECT_EQ(counted.Refreshes, c.Refreshes) << c.Name;
        // The number of paints is left open, since Qt may merge several update requests into one.
        EXPECT_EQ(Viewer->Paints > 0, c.Repaints) << c.Name;
    }
    EXPECT_EQ(Viewer->DefFontName(), "Arial");
}

TEST_F(ViewerTest, SameFontNameInOtherCaseKeepsTheStoredName)
{
    // Font names are compared without regard to case, so this counts as no change and the first
    // spelling stays.
    Viewer->SetDefFontName("TIMES NEW ROMAN");
    EXPECT_EQ(Viewer->DefFontName(), "Times New Roman");
    EXPECT_EQ(Viewer->FDocument->FontName, "Times New Roman");
}

TEST_F(ViewerTest, BackgroundFollowsTheSettingAndThePage)
{
    Viewer->SetDefBackground(clYellow);
    EXPECT_EQ(Viewer->FDocument->Background, clYellow);
    EXPECT_EQ(Viewer->FScroller->Color(), clYellow);

    // Every load hands the setting to the page, whose BODY may change it.
    ShowText("<BODY BGCOLOR=#0000FF>blue page");
    // The page's colour overrides the setting for that page alone; the next page, without a
    // BGCOLOR, is yellow again.
    EXPECT_EQ(Viewer->FScroller->Color(), clBlue);
    ShowText("plain page");
    EXPECT_EQ(Viewer->FScroller->Color(), clYellow);
}

TEST_F(ViewerTest, BitmapRequestIsAskedByTheDocument)
{
    std::vector<std::string> asked;
    Viewer->SetOnBitmapRequest([&asked](TDocumentOwner*, const std::string& src, TBitmap& bitmap) {
        asked.push_back(src);
        bitmap = TBitmap(10, 10);
    });
    // Images must be on before the page is loaded, as the request is made during the load.
    Viewer->SetViewImages(true);
    ShowText("<IMG SRC=\"pic.gif\">");
    EXPECT_EQ(asked, std::vector<std::string> { "pic.gif" });
}

TEST_F(ViewerTest, BorderStyleReachesTheScrollBox)
{
    EXPECT_EQ(Viewer->FScroller->frameShape(), QFrame::NoFrame);
    Viewer->SetBorderStyle(TBorderStyle::bsSingle);
    EXPECT_EQ(Viewer->BorderStyle(), TBorderStyle::bsSingle);
    EXPECT_NE(Viewer->FScroller->frameShape(), QFrame::NoFrame);
    // The frame takes its room from the client area, which without it is the full 400 pixels wide.
    EXPECT_LT(Viewer->FScroller->ClientWidth(), 400);
}

TEST_F(ViewerTest, PaletteIsTheCubeOnlyOnScreensOf256Colours)
{
    EXPECT_EQ(Viewer->GetPalette(), nullptr);
    Screen.Screen.Bits = 8;
    // The library takes up the screen's depth when it is initialised, so a change of Bits needs
    // this call to have effect.
    InitImageLibrary();
    const TPaletteRef palette = Viewer->GetPalette();
    // The depth is restored before the checks: a failing ASSERT leaves the test at once, and the
    // library would stay set for 256 colours in later tests.
    Screen.Screen.Bits = 24;
    InitImageLibrary();
    ASSERT_NE(palette, nullptr);
    ASSERT_EQ(palette->Entries.size(), 256u);
    EXPECT_EQ(palette->Entries[11].Blue, 51);
}

} // namespace
