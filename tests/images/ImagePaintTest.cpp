/*
 * Paints images onto a recording canvas and checks what was drawn, where, in which colours and
 * with which palette calls. The fixture's Paint builds an image from attributes, measures it,
 * empties the logs and paints it on a fixed text line, so a test reads just the painting
 * operations. Measuring comes first because it fetches the picture and sets the box that painting
 * places. Two logs serve different questions: Ops holds boxes, colours and pictures, Events the
 * order of palette and drawing calls. DisplayBits is a global that the tests change and the
 * fixture puts back.
 */
#include "FakeImageDocument.h"
#include "TestAttributes.h"

#include "images/ImageLibrary.h"
#include "images/ImageObj.h"
#include "images/Resources.h"
#include "support/TestMetrics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records palette selections among the drawing operations, in order.
class TPaletteCanvas : public TRecordingCanvas {
public:
    TPaletteRef SelectPalette(TPaletteRef palette, bool background) override
    {
        // Compares by pointer, and before the move below empties palette. A palette that is
        // neither null nor the picture's is logged as other.
        Events.push_back(std::string(background ? "background " : "foreground ")
            + (palette == nullptr               ? "none"
                    : palette == PicturePalette ? "picture"
                                                : "other"));
        return TRecordingCanvas::SelectPalette(std::move(palette), background);
    }
    void RealizePalette() override
    {
        Events.push_back("realize");
        TRecordingCanvas::RealizePalette();
    }
    void Draw(int x, int y, const TBitmap& picture) override
    {
        Events.push_back("draw");
        TRecordingCanvas::Draw(x, y, picture);
    }
    void StretchDraw(const TRect& box, const TBitmap& picture) override
    {
        Events.push_back("stretch");
        TRecordingCanvas::StretchDraw(box, picture);
    }

    TPaletteRef PicturePalette;
    std::vector<std::string> Events;
};

// A text line whose top is at 50 and baseline at 70, with a 12-point run
// (16 high, descent 4); images start at X 100.
constexpr int X = 100;
constexpr int TopY = 50;
constexpr int BaselineY = 70;
constexpr TImageRun PlainRun { 16, 4, false };
constexpr TImageRun LinkRun { 16, 4, true };

class ImagePaintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitLayoutEngine();
        Font.SetSize(12);
        Picture = TBitmap(20, 10);
        // Set before the canvas and the document take theirs, since the palette log relies on
        // comparing the same palette object.
        Picture.SetPalette(std::make_shared<TPalette>());
        Canvas.PicturePalette = Picture.Palette();
        Document.Pictures["pic.gif"] = Picture;
        Canvas.Font = Font;
        // Green is neither the document's text colour nor its link colour, so a frame drawn
        // without setting the pen would be noticed.
        Canvas.PenColor = clGreen;
        Canvas.TextAlign = TTextAlign::Baseline;
        Canvas.TransparentText = true;
        // At 24 bits painting leaves the palette alone; the palette tests choose their own depth.
        DisplayBits = 24;
    }
    void TearDown() override { DisplayBits = SavedDisplayBits; }

    // An image measured for the document, then painted on the line.
    std::unique_ptr<TImageObj> Paint(const std::vector<TAttr>& attrs, const TImageRun& run)
    {
        auto image = std::make_unique<TImageObj>(0, Attributes(attrs));
        image->Measure(Document, Canvas, Font);
        Canvas.Ops.clear();
        Canvas.Events.clear();
        image->PaintImage(Canvas, X, TopY, BaselineY, run);
        return image;
    }

    TTestScreenScope Screen;
    TPaletteCanvas Canvas;
    TFakeImageDocument Document;
    TFont Font;
    TBitmap Picture;
    // Read when the fixture is constructed, before SetUp overwrites the global.
    uint8_t SavedDisplayBits = DisplayBits;
};

TEST_F(ImagePaintTest, PlacesThePictureByAlignment)
{
    // The 20 x 10 picture has a 20 x 12 box. Middle: 70 + 4 - 8 - 6 = 60, so
    // the box (60 to 72) and the text cell (58 to 74) share their middle.
    struct Case {
        const char* Align;
        int PictureTop;
        int BoxTop;
    };
    // The picture sits one row below the top of its box. Bottom puts the end of the box at 70 + 1
    // = 71, so the box starts at 71 - 12 = 59 and the picture covers rows 60 to 69.
    const Case cases[] = {
        { "top", 51, 50 }, { "middle", 61, 60 },
        { "bottom", 60, 59 }, // the last row, 69, is just above the baseline
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Align);
        Paint({ { hsSrc, 0, "pic.gif" }, { hsAlign, 0, c.Align } }, LinkRun);
        const auto pictures = Canvas.OfKind(TDrawKind::Picture);
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_TRUE(pictures[0].Picture.SameImage(Picture));
        EXPECT_EQ(pictures[0].Box, (TRect { X, c.PictureTop, X + 20, c.PictureTop + 10 }));
        const auto frames = Canvas.OfKind(TDrawKind::Rectangle);
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].Box, (TRect { X, c.BoxTop, X + 20, c.BoxTop + 12 }));
        EXPECT_EQ(frames[0].PenColor, Document.HotSpotColor);
        EXPECT_EQ(frames[0].BrushStyle, TBrushStyle::bsClear);
        EXPECT_TRUE(Canvas.OfKind(TDrawKind::Text).empty());
    }
}

TEST_F(ImagePaintTest, FramesLinksUnlessBorderless)
{
    struct Case {
        const char* Label;
        bool Shown;
        const char* Src;
        bool Borderless;
        bool Link;
        bool Framed;
        bool OffSign; // ImagesOffImage is drawn, not the picture
    };
    // A zero border removes the frame of a link only when the real picture is drawn: broken and
    // switched-off links keep it. Plain images without alt text get no frame.
    const Case cases[] = {
        { "link", true, "pic.gif", false, true, true, false },
        { "borderless link", true, "pic.gif", true, true, false, false },
        { "broken borderless link", true, "gone.gif", true, true, true, false },
        { "plain", true, "pic.gif", false, false, false, false },
        { "broken plain", true, "gone.gif", false, false, false, false },
        { "off, borderless link", false, "pic.gif", true, true, true, true },
        { "off, plain", false, "pic.gif", false, false, false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        Document.Shown = c.Shown;
        std::vector<TAttr> attrs { { hsSrc, 0, c.Src } };
        if (c.Borderless) {
            attrs.push_back({ hsBorder, 0, "" });
        }
        const auto image = Paint(attrs, c.Link ? LinkRun : PlainRun);
        const auto pictures = Canvas.OfKind(TDrawKind::Picture);
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_TRUE(pictures[0].Picture.SameImage(c.OffSign ? ImagesOffImage() : image->Picture));
        const auto frames = Canvas.OfKind(TDrawKind::Rectangle);
        ASSERT_EQ(frames.size(), c.Framed ? 1u : 0u);
        if (c.Framed) {
            EXPECT_EQ(frames[0].Box,
                (TRect {
                    X, BaselineY - image->BoxHeight + 1, X + image->BoxWidth, BaselineY + 1 }));
            EXPECT_EQ(frames[0].PenColor, Document.HotSpotColor);
        }
        EXPECT_TRUE(Canvas.OfKind(TDrawKind::Text).empty());
        // One picture plus the frame, if there is one; anything else drawn would raise the count.
        EXPECT_EQ(Canvas.Ops.size(), c.Framed ? 2u : 1u);
    }
}

TEST_F(ImagePaintTest, ShowsAltTextBesideTheSignInAFrame)
{
    // "Globe" is 40 pixels wide. Images off: a 76 x 34 box, the text cell
    // centred on it (offset 17 - 8 + 4 = 13); middle puts the box top at
    // 70 + 4 - 8 - 17 = 49. Broken: a 71 x 32 box (offset 12).
    struct Case {
        const char* Label;
        bool Shown;
        const char* Align;
        bool Link;
        int TextX;
        int TextBaseline;
        TRect Frame;
    };
    // Text starts 2 pixels right of the sign: 32 + 2 = 34 with images off, 27 + 2 = 29 when
    // broken. Bottom takes the offset from the line's baseline, 70 - 13 = 57; top and middle take
    // it from the bottom of the box, 84 - 13 = 71 and 83 - 13 = 70.
    const Case cases[] = {
        { "off, bottom", false, "bottom", false, X + 34, BaselineY - 13, { X, 37, X + 76, 71 } },
        { "off, bottom, link", false, "bottom", true, X + 34, BaselineY - 13,
            { X, 37, X + 76, 71 } },
        { "off, top", false, "top", false, X + 34, TopY + 34 - 13, { X, TopY, X + 76, TopY + 34 } },
        { "off, middle", false, "middle", false, X + 34, 49 + 34 - 13, { X, 49, X + 76, 83 } },
        { "broken, bottom", true, "bottom", false, X + 29, BaselineY - 12, { X, 39, X + 71, 71 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        Document.Shown = c.Shown;
        // With images off the name is one the document does have, so the sign cannot come from a
        // failed lookup.
        const std::string src = c.Shown ? "gone.gif" : "pic.gif";
        const auto image
            = Paint({ { hsSrc, 0, src.c_str() }, { hsAlt, 0, "Globe" }, { hsAlign, 0, c.Align } },
                c.Link ? LinkRun : PlainRun);
        const auto pictures = Canvas.OfKind(TDrawKind::Picture);
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_TRUE(pictures[0].Picture.SameImage(c.Shown ? BrokenImage() : ImagesOffImage()));
        const auto texts = Canvas.OfKind(TDrawKind::Text);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].Text, "Globe");
        EXPECT_EQ(texts[0].X, c.TextX);
        EXPECT_EQ(texts[0].Y, c.TextBaseline);
        EXPECT_TRUE(texts[0].Font.SameLook(Font));
        const auto frames = Canvas.OfKind(TDrawKind::Rectangle);
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].Box, c.Frame);
        // Alt text brings a frame even without a link; a link changes just its colour.
        EXPECT_EQ(frames[0].PenColor, c.Link ? Document.HotSpotColor : Document.FontColor);
    }
}

TEST_F(ImagePaintTest, FoundPictureHidesAltText)
{
    Paint({ { hsSrc, 0, "pic.gif" }, { hsAlt, 0, "Globe" } }, PlainRun);
    EXPECT_TRUE(Canvas.OfKind(TDrawKind::Text).empty());
    // The frame goes with the alt text, so a plain image whose picture is found has neither.
    EXPECT_TRUE(Canvas.OfKind(TDrawKind::Rectangle).empty());
    EXPECT_EQ(Canvas.OfKind(TDrawKind::Picture).size(), 1u);
}

TEST_F(ImagePaintTest, TouchesThePaletteOnlyOnA256ColourScreen)
{
    struct Case {
        uint8_t Bits;
        std::vector<std::string> Events;
    };
    // At 8 bits the picture's palette is selected in the background and realized before drawing,
    // then the palette found on the canvas is put back and realized as well.
    const Case cases[] = {
        { 4, { "draw" } },
        { 24, { "draw" } },
        { 8, { "background picture", "realize", "draw", "background other", "realize" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.Bits));
        DisplayBits = c.Bits;
        // Stands for whatever was selected before; being neither null nor the picture's, its
        // return is logged as other.
        Canvas.SelectedPalette = std::make_shared<TPalette>();
        Paint({ { hsSrc, 0, "pic.gif" } }, PlainRun);
        EXPECT_EQ(Canvas.Events, c.Events);
    }
}

TEST_F(ImagePaintTest, PrintCopyStretchesThePictureAtItsScreenSize)
{
    for (uint8_t bits : { 8, 24 }) {
        SCOPED_TRACE(int(bits));
        DisplayBits = bits;
        Document.Printing = true;
        Paint({ { hsSrc, 0, "pic.gif" }, { hsAlign, 0, "top" } }, PlainRun);
        // Printing selects the palette in the foreground whatever the screen depth, and the old
        // one is not put back.
        EXPECT_EQ(Canvas.Events,
            (std::vector<std::string> { "foreground picture", "realize", "stretch" }));
        const auto stretched = Canvas.OfKind(TDrawKind::StretchedPicture);
        ASSERT_EQ(stretched.size(), 1u);
        // The target is the picture's own 20 x 10, so nothing is scaled here, one row below the
        // line's top: 51 to 61.
        EXPECT_EQ(stretched[0].Box, (TRect { X, TopY + 1, X + 20, TopY + 11 }));
        EXPECT_TRUE(stretched[0].Picture.SameImage(Picture));
    }
}

TEST_F(ImagePaintTest, PrintCopyShowsTheBrokenSignWithoutAltText)
{
    TImageObj image(0, Attributes({ { hsSrc, 0, "gone.gif" }, { hsAlt, 0, "Globe" } }));
    image.Measure(Document, Canvas, Font);
    std::unique_ptr<TImageObj> copy = image.Duplicate();
    TFakeImageDocument printCopy;
    printCopy.Printing = true;
    copy->Measure(printCopy, Canvas, Font);
    Canvas.Ops.clear();
    copy->PaintImage(Canvas, X, TopY, BaselineY, PlainRun);
    EXPECT_TRUE(Canvas.OfKind(TDrawKind::Text).empty());
    EXPECT_TRUE(Canvas.OfKind(TDrawKind::Rectangle).empty());
    const auto stretched = Canvas.OfKind(TDrawKind::StretchedPicture);
    ASSERT_EQ(stretched.size(), 1u);
    // The 27 x 32 box starts at 71 - 32 = 39, so the 30 rows of the sign run from 40 to 70.
    EXPECT_EQ(stretched[0].Box, (TRect { X, BaselineY - 30, X + 27, BaselineY }));
    EXPECT_EQ(stretched[0].Picture.Pixel(13, 15), BrokenImage().Pixel(13, 15));
}

TEST_F(ImagePaintTest, UnmeasuredImageDrawsNothing)
{
    TImageObj image(0, Attributes({ { hsAlt, 0, "Globe" } }));
    // Without Measure there is neither picture nor document, so painting has to stop before it
    // looks up a colour for the link frame.
    image.PaintImage(Canvas, X, TopY, BaselineY, LinkRun);
    EXPECT_TRUE(Canvas.Ops.empty());
}

} // namespace
