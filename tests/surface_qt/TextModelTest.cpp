/*
 * Checks how text is measured and where it is drawn, with the two held against each other.
 * TQtFontFace turns a TFont into a Qt font with whole-pixel advances; the screen and the canvas
 * must both answer with the sums of these advances, and drawn glyphs must land where the sums say.
 * The drawing tests paint on a TImageCanvas and then look at ink bounds, at single pixels or at
 * whole pictures compared for equality. The expected families and metrics are those of particular
 * fonts, which have to be installed where the tests run.
 */
#include "ImageCanvas.h"
#include "MakeFont.h"
#include "support/AnsiText.h"
#include "support/FitCases.h"

#include "surface/Utf16.h"
#include "surface/qt/AnsiCodePage.h"
#include "surface/qt/QtFontFace.h"
#include "surface/qt/QtScreen.h"

#include <QFontMetrics>
#include <QRawFont>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// Leaves TextAlign as the canvas has it, so y is the top of the text and not its baseline. The
// picture is returned by value and outlives the surface. It is 60 rows high whatever the font, and
// a caller comparing it with a picture of its own needs the same size.
QImage DrawText(const TFont& font, int x, int y, std::string_view text, int width = 400)
{
    TImageCanvas surface(width, 60);
    surface.Canvas().Font = font;
    surface.Canvas().TransparentText = true;
    surface.Canvas().TextOut(x, y, FromAnsi(text));
    return surface.Done();
}

TEST(TextModelTest, TwelvePointTimesNewRomanIsSixteenPixelsInAFaceWithItsMetrics)
{
    const TFont font = MakeFont("Times New Roman", 12);
    const TQtFontFace& face = TQtFontFace::Of(font);
    // Four pixels go to three points: 12 points give 16 pixels, as 24 give 32 further down.
    EXPECT_EQ(face.Font().pixelSize(), 16);
    EXPECT_EQ(QRawFont::fromFont(face.Font()).familyName(), "Liberation Serif");
    // The face's ascent and descent are 1825 and 443 of 2048 units of the em:
    // 14 and 3 pixels of a 16-pixel em.
    const TTextMetrics measured = TQtScreen().GetTextMetrics(font);
    // The height is the sum of the two rounded parts, 14 + 3. Rounding the sum instead, 2268 of
    // 2048 units or 17.7 pixels, would give 18.
    EXPECT_EQ(measured.Height, 17);
    EXPECT_EQ(measured.Descent, 3);
    EXPECT_EQ(measured.Overhang, 0);
    EXPECT_EQ(face.Ascent(), measured.Height - measured.Descent);
}

TEST(TextModelTest, FacesAreSubstitutedOrResolvedByFontconfig)
{
    // An empty name gets a face too, and "fixedsys" next to "Fixedsys" shows that the case of the
    // name does not matter there.
    struct Case {
        const char* Face;
        const char* Family;
        bool Fixed;
    } cases[] = {
        { "MS Sans Serif", "Liberation Sans", false },
        { "System", "Liberation Sans", false },
        { "", "Liberation Sans", false },
        { "Fixedsys", "DejaVu Sans Mono", true },
        { "fixedsys", "DejaVu Sans Mono", true },
        { "Times New Roman", "Liberation Serif", false },
        { "Courier New", "Liberation Mono", true },
        { "Arial", "Liberation Sans", false },
    };
    for (const Case& c : cases) {
        const TQtFontFace& face = TQtFontFace::Of(MakeFont(c.Face, 10));
        EXPECT_EQ(QRawFont::fromFont(face.Font()).familyName(), c.Family) << c.Face;
        // A narrow and a wide letter with the same advance mark a face of fixed pitch.
        EXPECT_EQ(face.Advance('i') == face.Advance('W'), c.Fixed) << c.Face;
    }
}

// Faces are found again by the font's stamp: a font changed in place, or a
// canvas font assigned another font, must get the face of what it is now.
TEST(TextModelTest, AFontChangedInPlaceGetsTheFaceOfItsNewLook)
{
    TFont font = MakeFont("Times New Roman", 12);
    // The address is kept and used after other faces have been asked for, so a face must stay
    // where it is once handed out.
    const TQtFontFace* twelve = &TQtFontFace::Of(font);
    font.SetSize(24);
    const TQtFontFace* twentyFour = &TQtFontFace::Of(font);
    EXPECT_NE(twentyFour, twelve);
    EXPECT_EQ(twentyFour->Font().pixelSize(), 32);
    font.SetName("Courier New");
    EXPECT_EQ(QRawFont::fromFont(TQtFontFace::Of(font).Font()).familyName(), "Liberation Mono");

    TImageCanvas surface(100, 40);
    TCanvas& canvas = surface.Canvas();
    canvas.Font = MakeFont("Times New Roman", 12);
    EXPECT_EQ(canvas.TextExtent(u"W"), twelve->Advance('W'));
    // Here the size changes inside the canvas's own font, with no assignment to the canvas that
    // could tell it to look up the face again.
    canvas.Font.SetSize(24);
    EXPECT_EQ(canvas.TextExtent(u"W"), twentyFour->Advance('W'));
    // This is a new font object with the look of the first one, and the measure must return to
    // that of the 12-point face.
    canvas.Font = MakeFont("Times New Roman", 12);
    EXPECT_EQ(canvas.TextExtent(u"W"), twelve->Advance('W'));
}

TEST(TextModelTest, ExtentIsTheSumOfWholePixelAdvancesWithoutKerning)
{
    const TFont font = MakeFont("Times New Roman", 12);
    const TQtFontFace& face = TQtFontFace::Of(font);
    TQtScreen screen;
    // "AV" and "To" kern in this face; the old model does not.
    for (const std::string text : { "AV", "To", "Hello, world", "" }) {
        // Each character is measured on its own, so no kerning can enter the sum. An extent of the
        // whole text that kerned "AV" would come out different. The empty text must give 0.
        int sum = 0;
        for (const char c : text) {
            sum += QFontMetrics(face.Font())
                       .horizontalAdvance(QChar(AnsiToUnicode(static_cast<unsigned char>(c))));
        }
        EXPECT_EQ(screen.TextExtent(font, FromAnsi(text)), sum) << text;
    }
    // Nothing is drawn here, so the size of the surface does not matter; the canvas only has to
    // measure as the screen does.
    TImageCanvas surface(10, 10);
    surface.Canvas().Font = font;
    EXPECT_EQ(
        surface.Canvas().TextExtent(u"Hello, world"), screen.TextExtent(font, u"Hello, world"));
    EXPECT_EQ(surface.Canvas().GetTextMetrics().Height, screen.GetTextMetrics(font).Height);
}

TEST(TextModelTest, CharsInWidthAnswersAsTheExtentsSay)
{
    const TFont fonts[] = { MakeFont("Times New Roman", 12), MakeFont("Arial", 10, fsBold),
        MakeFont("Courier New", 12), MakeFont("Times New Roman", 14, fsItalic | fsUnderline) };
    TImageCanvas surface(10, 10);
    TQtCanvas& canvas = surface.Canvas();
    for (const TFont& font : fonts) {
        // The font has to be set before FitCases is called, because the cases are made for this
        // canvas and checked on it.
        canvas.Font = font;
        for (const TFitCase& c : FitCases(canvas)) {
            // No extent is negative, so a call that left the variable alone would be noticed, even
            // where 0 is the right answer.
            int extent = -1;
            EXPECT_EQ(canvas.CharsInWidth(c.Text, c.Width, extent), c.Count)
                << font.Name() << ": " << c.What << " of " << c.Text.size();
            EXPECT_EQ(extent, c.Extent) << font.Name() << ": " << c.What;
        }
    }
}

// A face measures its characters when first asked: asked first by
// CharsInWidth, eight at a time, it answers as the extents measured after it,
// in Latin text and in text with Greek, Cyrillic, Chinese and a pair among it.
TEST(TextModelTest, CharsInWidthOnAFaceNotYetMeasured)
{
    const std::u16string texts[] = { u"Wide views of quiet valleys, jagged peaks \u00E9t\u00E9",
        u"Wide \u03B1\u03B2 views \u0436 of \u6F22 quiet valleys \U0001F600, jagged \u4E2D\u6587 "
        u"peaks \u00E9t\u00E9" };
    TImageCanvas surface(10, 10);
    TQtCanvas& canvas = surface.Canvas();
    // Each width in a size of its own, so that each face is new.
    const int widths[] = { 0, 30, 61, 95, 130, 170, 240, 2000 };
    // Two texts with eight widths each use the sizes 31 to 46. The other tests of this file must
    // stay away from these sizes in bold Times New Roman, or a face might already be measured when
    // its turn comes.
    int size = 31;
    for (const std::u16string& text : texts) {
        for (const int width : widths) {
            SCOPED_TRACE("width " + std::to_string(width) + ", size " + std::to_string(size));
            canvas.Font = MakeFont("Times New Roman", size++, fsBold);
            int extent = -1;
            // This call has to come before any TextExtent in the same font: the extents below
            // measure the characters, and the face would no longer be new.
            const int count = canvas.CharsInWidth(text, width, extent);
            // A pair fits whole or not at all.
            const auto next
                = [&](std::size_t count) { return count + (IsHighSurrogate(text[count]) ? 2 : 1); };
            // The expected count is found the slow way, by lengthening the text one character at a
            // time until the next one would pass the width. With width 0 the first letter is
            // already too wide, so both the count and the extent are 0. A pair such as U+1F600
            // moves the count by 2.
            std::size_t fits = 0;
            while (fits < text.size()
                && canvas.TextExtent(std::u16string_view(text).substr(0, next(fits))) <= width) {
                fits = next(fits);
            }
            EXPECT_EQ(count, static_cast<int>(fits));
            EXPECT_EQ(extent, canvas.TextExtent(std::u16string_view(text).substr(0, fits)));
        }
    }
}

TEST(TextModelTest, TextInksWithinItsMeasuredWidth)
{
    struct Case {
        const char* Face;
        int Points;
        TFontStyles Style;
        const char* Text;
    } cases[] = {
        { "Times New Roman", 12, 0, "Hamburgefonstiv" },
        { "Times New Roman", 24, fsBold, "Wolf AV To" },
        { "Arial", 10, 0, "The quick brown fox" },
        { "Courier New", 12, 0, "mono spaced" },
        { "MS Sans Serif", 8, fsBold, "Sans Serif" },
    };
    // The margin on the left lets ink that strays before the start show up instead of falling off
    // the image.
    const int startX = 20;
    for (const Case& c : cases) {
        const TFont font = MakeFont(c.Face, c.Points, c.Style);
        const int width = TQtScreen().TextExtent(font, FromAnsi(c.Text));
        const QRect ink = InkBounds(DrawText(font, startX, 5, c.Text));
        ASSERT_FALSE(ink.isEmpty()) << c.Text;
        // Give or take the first and last glyph's side bearing.
        EXPECT_GE(ink.left(), startX - 1) << c.Text;
        // The right edge of a QRect is its last column. For a width of 100 the measured cell ends
        // at column 119, and the ink may end anywhere from 117 to 121.
        EXPECT_LE(ink.right(), startX + width + 1) << c.Text;
        EXPECT_GE(ink.right(), startX + width - 3) << c.Text;
    }
}

// Draws a text once as a whole and once character by character, each at the extent of what
// precedes it, and wants equal pictures. The text has pairs such as "AV" and "To" and the letters
// "fi" and "ffi", which would differ if the whole were kerned or joined into ligatures.
TEST(TextModelTest, EveryCharacterIsDrawnWhereTheAdvancesPutIt)
{
    const TFont font = MakeFont("Times New Roman", 12);
    const std::string text = "AVAST, Tom! \"fi\" office";
    const QImage whole = DrawText(font, 7, 5, text);

    TImageCanvas pieces(400, 60);
    pieces.Canvas().Font = font;
    // With opaque text each character would fill its cell and could paint over ink that its
    // neighbour left there.
    pieces.Canvas().TransparentText = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // For the first character the text before it is empty, its extent is 0, and x is 7 as in
        // the whole drawing.
        const int x = 7 + pieces.Canvas().TextExtent(FromAnsi(text.substr(0, i)));
        pieces.Canvas().TextOut(x, 5, FromAnsi(text.substr(i, 1)));
    }
    EXPECT_EQ(whole, pieces.Done());
}

TEST(TextModelTest, HighBytesDrawTheirWindowsCharacters)
{
    const TFont font = MakeFont("Times New Roman", 16);
    const TQtFontFace& face = TQtFontFace::Of(font);
    // Windows-1252 gives these five bytes no character; they keep their own value as the code and
    // are not drawn here.
    const int undefined[] = { 0x81, 0x8D, 0x8F, 0x90, 0x9D };
    for (int byte = 0x80; byte < 0xA0; ++byte) {
        if (std::find(std::begin(undefined), std::end(undefined), byte) != std::end(undefined)) {
            EXPECT_EQ(AnsiToUnicode(static_cast<unsigned char>(byte)), byte);
            continue;
        }
        const std::string text(1, static_cast<char>(byte));
        const QImage drawn = DrawText(font, 10, 10, text, 60);
        ASSERT_FALSE(InkBounds(drawn).isEmpty()) << "byte " << byte;

        // Size, format and background must be those of DrawText with a width of 60, as the
        // pictures are compared whole.
        QImage expected(60, 60, QImage::Format_RGB32);
        expected.fill(Qt::white);
        QPainter painter(&expected);
        painter.setFont(face.Font());
        painter.setPen(Qt::black);
        // Qt takes the y of the baseline, while DrawText was given the top, so the ascent is added
        // to 10.
        painter.drawText(QPoint(10, 10 + face.Ascent()),
            QString(QChar(AnsiToUnicode(static_cast<unsigned char>(byte)))));
        painter.end();
        EXPECT_EQ(drawn, expected) << "byte " << byte;
        EXPECT_EQ(face.TextExtent(FromAnsi(text)),
            QFontMetrics(face.Font())
                .horizontalAdvance(QChar(AnsiToUnicode(static_cast<unsigned char>(byte)))));
    }
    EXPECT_EQ(AnsiToUnicode(0x80), u'\u20AC');
    EXPECT_EQ(
        AnsiToQString("\x80 \x93x\x94 \xE9"), QString::fromUtf8("\u20AC \u201Cx\u201D \u00E9"));
}

TEST(TextModelTest, TopAlignedTextSitsItsAscentAboveTheBaseline)
{
    const TFont font = MakeFont("Arial", 12);
    const int ascent = TQtFontFace::Of(font).Ascent();
    TImageCanvas baseline(200, 60);
    baseline.Canvas().Font = font;
    baseline.Canvas().TransparentText = true;
    baseline.Canvas().TextAlign = TTextAlign::Baseline;
    // The same text in both alignments: a top of 10 and a baseline of 10 plus the ascent must give
    // the same picture.
    baseline.Canvas().TextOut(5, 10 + ascent, u"Baseline gjpq");
    EXPECT_EQ(DrawText(font, 5, 10, "Baseline gjpq", 200), baseline.Done());
}

TEST(TextModelTest, OpaqueTextFillsItsCellWithTheBrush)
{
    const TFont font = MakeFont("Arial", 12);
    TImageCanvas surface(200, 60);
    TQtCanvas& canvas = surface.Canvas();
    canvas.Font = font;
    canvas.BrushColor = clRed;
    canvas.TransparentText = false;
    const int width = canvas.TextExtent(u"cell");
    const int height = canvas.GetTextMetrics().Height;
    canvas.TextOut(10, 20, u"cell");
    const QImage image = surface.Done();
    // The filled cell is not white and so counts as ink. Equal bounds mean that the brush covers
    // exactly the measured width and height and that no glyph reaches outside.
    EXPECT_EQ(InkBounds(image), QRect(10, 20, width, height));
    EXPECT_EQ(image.pixel(10, 20), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(10 + width - 1, 20 + height - 1), qRgb(255, 0, 0));
}

TEST(TextModelTest, ClippedTextStaysInItsBox)
{
    const TFont font = MakeFont("Arial", 12);
    TImageCanvas surface(200, 60);
    surface.Canvas().Font = font;
    surface.Canvas().TransparentText = true;
    // The box passed below gives its right and bottom edges as the first column and row outside:
    // 10 to 30 is 20 columns, the last of them 29.
    const QRect box(10, 0, 20, 60);
    surface.Canvas().TextOutClipped(5, 10, { 10, 0, 30, 60 }, u"WWWWWWWWWW");
    const QRect ink = InkBounds(surface.Done());
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(box.contains(ink)) << ink.x() << " " << ink.right();
    // The text starts at 5 and runs on past 30. Ink in both outermost columns shows that glyphs
    // are cut at the edges and not left out when they cross them.
    EXPECT_EQ(ink.left(), 10);
    EXPECT_EQ(ink.right(), 29);
}

TEST(TextModelTest, UnderlineAndStrikeOutSpanTheMeasuredWidth)
{
    // The rows come from the plain face and are used for the underlined and struck-out fonts, so a
    // style may not shift the baseline. Qt counts the underline's position downwards from the
    // baseline and the strike-out's upwards, hence the plus and the minus.
    const QFontMetrics metrics(TQtFontFace::Of(MakeFont("Arial", 12)).Font());
    const int baseline = 10 + metrics.ascent();
    struct Case {
        TFontStyles Style;
        int Row;
    } cases[] = {
        { fsUnderline, baseline + metrics.underlinePos() },
        { fsStrikeOut, baseline - metrics.strikeOutPos() },
    };
    for (const Case& c : cases) {
        const TFont font = MakeFont("Arial", 12, c.Style);
        const int width = TQtScreen().TextExtent(font, u"link text");
        const QImage image = DrawText(font, 10, 10, "link text", 200);
        // The pixels just before and just after the line must be white: it runs from column 10 to
        // 10 + width - 1, unbroken under the space between the words too.
        EXPECT_EQ(image.pixel(9, c.Row), qRgb(255, 255, 255)) << c.Style;
        for (int x = 10; x < 10 + width; ++x) {
            EXPECT_EQ(image.pixel(x, c.Row), qRgb(0, 0, 0)) << c.Style << " at " << x;
        }
        EXPECT_EQ(image.pixel(10 + width, c.Row), qRgb(255, 255, 255)) << c.Style;
    }
}

} // namespace
