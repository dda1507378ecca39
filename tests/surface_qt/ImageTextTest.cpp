/*
 * Checks the text that a canvas blends into the pixels of an image against the text Qt paints. A
 * case pairs a function that sets up the painter with one that draws; Paint runs the pair on a
 * fresh image, once in a 32-bit format and once in RGB888, and Difference compares the two
 * pictures. The other tests ask TImageTarget which painters it accepts, and look for stray ink
 * outside a clip that belongs to the device and not to the painter.
 */
#include "support/AnsiText.h"
#include "surface/qt/ImageTarget.h"
#include "surface/qt/QtCanvas.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace {

TFont MakeFont(TFontStyles style, TColor color)
{
    TFont font;
    font.SetName("Times New Roman");
    font.SetSize(12);
    font.SetStyle(style);
    font.SetColor(color);
    return font;
}

// How a case sets up the painter before the canvas takes it.
using TSetup = std::function<void(QPainter&)>;
// What a case draws on the canvas.
using TDraw = std::function<void(TCanvas&)>;

// The setup runs before the canvas is built on the painter, and the canvas is gone before the
// painter ends. The result is converted to RGB32 so that pictures painted in different formats can
// be compared pixel by pixel.
QImage Paint(QImage::Format format, const TSetup& setup, const TDraw& draw)
{
    QImage image(160, 60, format);
    // The paper's three channels differ, so a blend that took red for blue would be off by 50.
    // InkPixels repeats this colour and must change with it.
    image.fill(QColor(250, 240, 200));
    QPainter painter(&image);
    setup(painter);
    {
        TQtCanvas canvas(painter);
        canvas.TransparentText = true;
        canvas.TextAlign = TTextAlign::Baseline;
        draw(canvas);
    }
    painter.end();
    return image.convertToFormat(QImage::Format_RGB32);
}

// Largest difference of any channel of any pixel.
int Difference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            // For (250, 240, 200) against (248, 240, 201) this takes 2, the difference in red. The
            // loops follow the size of a, so b must be at least as large.
            largest = std::max({ largest, std::abs(qRed(p) - qRed(q)),
                std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q)) });
        }
    }
    return largest;
}

int InkPixels(const QImage& image)
{
    const QRgb paper = QColor(250, 240, 200).rgb();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixel(x, y) != paper;
        }
    }
    return count;
}

TEST(ImageTextTest, TextBlendedIntoImagesLooksAsQtDrawsIt)
{
    const TSetup plain = [](QPainter&) {};
    const TSetup moved = [](QPainter& painter) { painter.translate(7, -3); };
    const TSetup clipped = [](QPainter& painter) { painter.setClipRect(QRect(20, 10, 50, 25)); };
    const TSetup movedAndClipped = [](QPainter& painter) {
        painter.translate(-4, 6);
        // The clip is given in the moved coordinates: on the image it covers columns 26 to 65 and
        // rows 6 to 59, where the image ends.
        painter.setClipRect(QRect(30, 0, 40, 60));
    };
    const auto text = [](TFontStyles style, TColor color, std::string line) -> TDraw {
        // Copies are captured, since the function is called after text has returned and its
        // arguments are gone.
        return [=](TCanvas& canvas) {
            canvas.Font = MakeFont(style, color);
            canvas.TextOut(5, 30, FromAnsi(line));
        };
    };
    // Qt makes this face bolder itself: its masks are painted.
    const TDraw madeBold = [](TCanvas& canvas) {
        TFont font = MakeFont(fsBold, clBlack);
        font.SetName("WenQuanYi Micro Hei");
        canvas.Font = font;
        canvas.TextOut(5, 30, u"\u6c49\u5b57 Bold AVW");
    };
    const TDraw inBox = [](TCanvas& canvas) {
        canvas.Font = MakeFont(fsUnderline, clBlue);
        // The text starts 20 pixels left of the box, so the box has to cut off its beginning.
        canvas.TextOutClipped(5, 30, { 25, 18, 61, 60 }, u"Wavy gjpq WWW");
    };
    struct Case {
        const char* Name;
        QImage::Format Format;
        TSetup Setup;
        TDraw Draw;
    } cases[] = {
        { "plain", QImage::Format_RGB32, plain, text(0, clBlack, "Hello, world! gjpq") },
        { "bold italic colour", QImage::Format_RGB32, plain,
            text(fsBold | fsItalic, clRed, "Bold italic AVWf") },
        { "underline and strike-out", QImage::Format_ARGB32_Premultiplied, plain,
            text(fsUnderline | fsStrikeOut, clGreen, "lines under and through") },
        { "high bytes", QImage::Format_RGB32, plain, text(0, clNavy, "\x80 \xe9\xe8 \xdf \xa9") },
        { "moved painter", QImage::Format_RGB32, moved, text(0, clBlack, "moved text") },
        { "clipped painter", QImage::Format_RGB32, clipped, text(0, clBlack, "WWWWWWWWWWWWW") },
        { "moved and clipped", QImage::Format_ARGB32_Premultiplied, movedAndClipped,
            text(fsItalic, clMaroon, "WWWWWWWWWWWWW") },
        { "bolder than its face", QImage::Format_RGB32, plain, madeBold },
        { "clipped output", QImage::Format_RGB32, plain, inBox },
        { "clipped output, moved", QImage::Format_RGB32, moved, inBox },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const QImage blended = Paint(c.Format, c.Setup, c.Draw);
        // Qt draws text itself on images of three-byte pixels.
        const QImage reference = Paint(QImage::Format_RGB888, c.Setup, c.Draw);
        // Two blank pictures would agree as well; this makes sure that there is text to compare.
        EXPECT_GT(InkPixels(reference), 20);
        // A channel may be off by 2 of 255, so the match need not be exact to the bit.
        EXPECT_LE(Difference(blended, reference), 2);
    }
}

// The format alone does not decide: the painter's move, scale, opacity and composition mode count
// as well, so Of is asked after the setup. A move by (3, -9) is accepted, one by half a pixel is
// not.
TEST(ImageTextTest, OnlyPlainThirtyTwoBitImagesUnderMovesAreBlendedInto)
{
    struct Case {
        const char* Name;
        QImage::Format Format;
        TSetup Setup;
        bool Blended;
    } cases[] = {
        { "RGB32", QImage::Format_RGB32, [](QPainter&) {}, true },
        { "premultiplied", QImage::Format_ARGB32_Premultiplied, [](QPainter&) {}, true },
        { "whole-pixel move", QImage::Format_RGB32, [](QPainter& p) { p.translate(3, -9); }, true },
        { "straight alpha", QImage::Format_ARGB32, [](QPainter&) {}, false },
        { "three-byte pixels", QImage::Format_RGB888, [](QPainter&) {}, false },
        { "half-pixel move", QImage::Format_RGB32, [](QPainter& p) { p.translate(0.5, 0); },
            false },
        { "scaled", QImage::Format_RGB32, [](QPainter& p) { p.scale(2, 2); }, false },
        { "see-through", QImage::Format_RGB32, [](QPainter& p) { p.setOpacity(0.5); }, false },
        { "other composition", QImage::Format_RGB32,
            [](QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_Xor); }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        QImage image(20, 20, c.Format);
        QPainter painter(&image);
        c.Setup(painter);
        EXPECT_EQ(TImageTarget::Of(painter).has_value(), c.Blended);
    }
}

TEST(ImageTextTest, BlendingKeepsToTheClipOfTheDevice)
{
    // As a widget's repaint of a part of itself.
    QImage image(160, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The region covers columns 40 to 69. It is set on the image's paint engine; the painter is
    // given no clip of its own.
    image.paintEngine()->setSystemClip(QRegion(40, 0, 30, 60));
    QPainter painter(&image);
    {
        TQtCanvas canvas(painter);
        canvas.TransparentText = true;
        canvas.Font = MakeFont(fsUnderline, clBlack);
        canvas.TextOut(5, 20, u"WWWWWWWWWWWWWWWWWW");
    }
    painter.end();
    int inside = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool ink = image.pixel(x, y) != qRgb(255, 255, 255);
            if (x < 40 || x >= 70) {
                ASSERT_FALSE(ink) << x << "," << y;
            }
            inside += ink;
        }
    }
    // Without this, output that was dropped altogether would pass.
    EXPECT_GT(inside, 50);
}

} // namespace
