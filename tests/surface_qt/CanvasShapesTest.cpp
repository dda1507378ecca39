/*
 * Draws lines, boxes, ellipses, fills and pictures on small in-memory images and checks the
 * resulting pixels. Apart from the comparison with Qt's own ellipses, a test makes a TImageCanvas,
 * sets pen and brush, draws, and then takes the image with Done; whatever was not drawn on is
 * expected to be white. The image is judged by its set of inked pixels, by the bounds of the ink
 * or by single pixels. Boxes are given as left, top, right and bottom, where right and bottom lie
 * just outside the shape.
 */
#include "ImageCanvas.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {

using TPixels = std::set<std::pair<int, int>>;

// The pixels of the image that are not white.
TPixels Inked(const QImage& image)
{
    // A set has no drawing order, so the leftwards line, listed from x 5 down to 2, still compares
    // equal to pixels gathered from left to right.
    TPixels result;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                result.insert({ x, y });
            }
        }
    }
    return result;
}

TEST(CanvasShapesTest, LinesLeaveOutTheirEndPoint)
{
    struct Case {
        const char* What;
        TPoint From;
        TPoint To;
        TPixels Expected;
    } cases[] = {
        { "rightwards", { 1, 1 }, { 5, 1 }, { { 1, 1 }, { 2, 1 }, { 3, 1 }, { 4, 1 } } },
        { "leftwards", { 5, 1 }, { 1, 1 }, { { 5, 1 }, { 4, 1 }, { 3, 1 }, { 2, 1 } } },
        { "downwards", { 2, 0 }, { 2, 3 }, { { 2, 0 }, { 2, 1 }, { 2, 2 } } },
        { "upwards", { 2, 3 }, { 2, 0 }, { { 2, 3 }, { 2, 2 }, { 2, 1 } } },
        { "diagonal", { 0, 0 }, { 3, 3 }, { { 0, 0 }, { 1, 1 }, { 2, 2 } } },
        { "to itself", { 4, 4 }, { 4, 4 }, {} },
    };
    for (const Case& c : cases) {
        TImageCanvas surface(8, 8);
        surface.Canvas().PenColor = clBlack;
        surface.Canvas().MoveTo(c.From.X, c.From.Y);
        surface.Canvas().LineTo(c.To.X, c.To.Y);
        // The pen moves to the end point although that pixel stays white: a line from (1, 1) to
        // (5, 1) inks x 1 to 4, and a next line would start at 5 and ink it.
        EXPECT_EQ(surface.Canvas().PenPos, c.To) << c.What;
        EXPECT_EQ(Inked(surface.Done()), c.Expected) << c.What;
    }
}

TEST(CanvasShapesTest, RectangleCoversItsLeftAndTopEdgesOnly)
{
    TImageCanvas surface(12, 12);
    TQtCanvas& canvas = surface.Canvas();
    canvas.PenColor = clBlack;
    canvas.BrushColor = clRed;
    canvas.Rectangle(2, 3, 7, 9);
    const QImage image = surface.Done();
    // QRect built from two points includes both corners, so right 7 and bottom 9 give (6, 8) as
    // the last inked pixel. The black found there shows that the border lies inside the box.
    EXPECT_EQ(InkBounds(image), QRect(QPoint(2, 3), QPoint(6, 8)));
    EXPECT_EQ(image.pixel(2, 3), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(6, 8), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(4, 5), qRgb(255, 0, 0)) << "the inside takes the brush";
}

TEST(CanvasShapesTest, ClearBrushLeavesTheInsideOfShapes)
{
    TImageCanvas surface(24, 12);
    TQtCanvas& canvas = surface.Canvas();
    canvas.PenColor = clBlack;
    canvas.BrushColor = clRed;
    canvas.BrushStyle = TBrushStyle::bsClear;
    canvas.Rectangle(1, 1, 9, 9);
    canvas.Ellipse(12, 1, 22, 11);
    // This comes last on purpose: if a clear brush filled anything, red would cover the outlines
    // too, and the black expected at (1, 1) would be gone.
    canvas.FillRect({ 0, 0, 24, 12 });
    const QImage image = surface.Done();
    EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(17, 6), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(1, 1), qRgb(0, 0, 0));
}

TEST(CanvasShapesTest, EllipseStaysInsideItsBox)
{
    TImageCanvas surface(20, 20);
    surface.Canvas().PenColor = clBlack;
    surface.Canvas().BrushColor = clBlue;
    surface.Canvas().Ellipse(3, 4, 13, 10);
    const QImage image = surface.Done();
    // The ink has to touch all four sides of the box without crossing them: columns 3 to 12 and
    // rows 4 to 9 for the arguments 3, 4, 13, 10.
    EXPECT_EQ(InkBounds(image), QRect(QPoint(3, 4), QPoint(12, 9)));
    EXPECT_EQ(image.pixel(8, 7), qRgb(0, 0, 255));
}

// On an image the canvas sets an ellipse's pixels from masks; they must be
// the very pixels Qt paints, wherever the box falls, moved or clipped.
TEST(CanvasShapesTest, EllipsesOnImagesAreTheOnesQtDraws)
{
    const struct {
        int Width;
        int Height;
    } sizes[] = { { 1, 1 }, { 1, 4 }, { 2, 2 }, { 3, 5 }, { 5, 5 }, { 6, 4 }, { 10, 10 }, { 17, 9 },
        { 31, 32 }, { 64, 64 }, { 65, 20 } };
    const struct {
        const char* What;
        QPoint Box;
        // Where document Y 0 falls, as the drawing area translates it.
        int Origin;
        // In pixels of the image, not of the document; a null rectangle means no clipping.
        QRect Clip;
    } places[] = {
        { "at the corner", { 0, 0 }, 0, {} },
        { "inside", { 13, 7 }, 0, {} },
        { "far down a page", { 9, 200003 }, -200000, {} },
        { "clipped", { 20, 20 }, 0, QRect(24, 10, 30, 26) },
        { "half outside", { -3, 90 }, 0, {} },
    };
    // A box of one pixel draws nothing, and those narrower than four fall
    // wholly outside the clip and the image of the last two places (twice 11
    // cases); all others draw, or the comparison would show nothing.
    int drawn = 0;
    int cases = 0;
    for (const auto& size : sizes) {
        for (const auto& place : places) {
            for (const bool solid : { true, false }) {
                SCOPED_TRACE(testing::Message() << size.Width << " x " << size.Height << ", "
                                                << place.What << (solid ? ", solid" : ", clear"));
                // Both ways of painting share the image, the translation and the clip, so a
                // difference between the results can come only from the ellipse itself.
                const auto paint = [&](bool byCanvas) {
                    QImage image(100, 100, QImage::Format_RGB32);
                    image.fill(Qt::white);
                    QPainter painter(&image);
                    painter.translate(0, place.Origin);
                    if (!place.Clip.isNull()) {
                        // The painter takes a clip in translated coordinates, so the origin is
                        // subtracted here to keep the rectangle at its place on the image.
                        painter.setClipRect(place.Clip.translated(0, -place.Origin));
                    }
                    const QRect box(place.Box, QSize(size.Width, size.Height));
                    if (byCanvas) {
                        TQtCanvas canvas(painter);
                        canvas.PenColor = clNavy;
                        canvas.BrushColor = clRed;
                        canvas.BrushStyle = solid ? TBrushStyle::bsSolid : TBrushStyle::bsClear;
                        // The right edge is left plus width, because QRect::right() is one less
                        // and would make the ellipse a pixel too narrow.
                        canvas.Ellipse(box.left(), box.top(), box.left() + size.Width,
                            box.top() + size.Height);
                    } else {
                        painter.setPen(QPen(QColor(0, 0, 128), 1));
                        painter.setBrush(solid ? QBrush(QColor(255, 0, 0)) : QBrush(Qt::NoBrush));
                        // A pen one pixel wide lies half on each side of its path. Moving the path
                        // in by half a pixel and taking one off the size keeps the outline in the
                        // box: for 10 pixels from 0 the path runs from 0.5 to 9.5.
                        painter.drawEllipse(QRectF(
                            box.left() + 0.5, box.top() + 0.5, size.Width - 1, size.Height - 1));
                    }
                    painter.end();
                    return image;
                };
                const QImage expected = paint(false);
                // Counted on Qt's image, so that the canvas under test has no influence on the
                // count.
                drawn += InkBounds(expected).isNull() ? 0 : 1;
                ++cases;
                EXPECT_EQ(paint(true), expected);
            }
        }
    }
    // 11 sizes at 5 places with 2 brushes make 110 cases. The single pixel takes away 10, and the
    // widths 1, 2 and 3 at two places take away 12, which leaves 88 that draw.
    EXPECT_EQ(drawn, cases - 22);
}

TEST(CanvasShapesTest, DegenerateShapesDrawNothing)
{
    TImageCanvas surface(10, 10);
    TQtCanvas& canvas = surface.Canvas();
    canvas.Rectangle(4, 4, 4, 8);
    canvas.Ellipse(2, 2, 8, 2);
    // The right edge 3 lies left of the left edge 5; such a reversed box counts as empty and is
    // not turned round.
    canvas.FillRect({ 5, 5, 3, 9 });
    canvas.Draw(1, 1, TBitmap());
    canvas.Draw(1, 1, TBitmap(0, 0));
    canvas.StretchDraw({ 0, 0, 5, 5 }, TBitmap(0, 0));
    canvas.TextOut(1, 1, u"");
    EXPECT_TRUE(Inked(surface.Done()).empty());
}

TEST(CanvasShapesTest, FillRectCoversItsBoxExactly)
{
    TImageCanvas surface(10, 10);
    surface.Canvas().BrushColor = clGreen;
    surface.Canvas().FillRect({ 2, 3, 5, 7 });
    // This QRect constructor takes a width and a height, unlike the one from two points: 5 - 2 = 3
    // and 7 - 3 = 4.
    EXPECT_EQ(InkBounds(surface.Done()), QRect(2, 3, 3, 4));
}

TEST(CanvasShapesTest, PicturesKeepTheSurfaceWhereTheyAreTransparent)
{
    TBitmap picture(2, 1, 0xFFFF0000);
    auto data = std::make_shared<TPictureData>(*picture.Data());
    // The second pixel gets alpha 0. It is changed in a copy of the picture's data, from which a
    // new bitmap is then built.
    data->Pixels[1] = 0x00000000;
    picture = TBitmap(std::move(data), nullptr);

    TImageCanvas surface(10, 10);
    surface.Canvas().Draw(3, 4, picture);
    surface.Canvas().StretchDraw({ 0, 6, 4, 8 }, picture);
    const QImage image = surface.Done();
    EXPECT_EQ(image.pixel(3, 4), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(4, 4), qRgb(255, 255, 255));
    // The bounds join both drawings: the single red pixel at (3, 4) and the stretched one, which
    // covers x 0 to 1 and y 6 to 7.
    EXPECT_EQ(InkBounds(image), QRect(QPoint(0, 4), QPoint(3, 7)));
    EXPECT_EQ(image.pixel(1, 7), qRgb(255, 0, 0)) << "stretched to twice its size";
    EXPECT_EQ(image.pixel(2, 6), qRgb(255, 255, 255));
}

TEST(CanvasShapesTest, MappingScalesLogicalUnitsFromTheWindowOrigin)
{
    TImageCanvas surface(40, 40);
    TQtCanvas& canvas = surface.Canvas();
    canvas.BrushColor = clBlack;
    // Window origin, window extent and viewport extent: 192 / 96 doubles each unit, so (10, 20)
    // falls on (0, 0) and (15, 25) on (10, 10).
    canvas.SetMapping({ { 10, 20 }, { 96, 96 }, { 192, 192 } });
    canvas.FillRect({ 10, 20, 15, 25 });
    // A window extent of 0 is refused and the mapping stays.
    canvas.SetMapping({ { 0, 0 }, { 0, 96 }, { 192, 192 } });
    // Under the mapping that stayed, this unit starts at ((12 - 10) * 2, (30 - 20) * 2) = (4, 20)
    // and covers two by two pixels.
    canvas.FillRect({ 12, 30, 13, 31 });
    const TPixels inked = Inked(surface.Done());
    TPixels expected;
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            expected.insert({ x, y });
        }
    }
    expected.insert({ { 4, 20 }, { 5, 20 }, { 4, 21 }, { 5, 21 } });
    EXPECT_EQ(inked, expected);
}

TEST(CanvasShapesTest, PalettesAreKeptButChangeNothingOnTrueColour)
{
    auto palette = std::make_shared<TPalette>();
    palette->Entries.resize(16);
    TImageCanvas surface(4, 4);
    // Selecting a palette hands back the one selected before: none at first, and then this one
    // when it is deselected.
    EXPECT_EQ(surface.Canvas().SelectPalette(palette, true), nullptr);
    surface.Canvas().RealizePalette();
    EXPECT_EQ(surface.Canvas().SelectPalette(nullptr, false), palette);
    EXPECT_TRUE(Inked(surface.Done()).empty());
}

} // namespace
