/*
 * Carries out canvas drawing through a QPainter, writing directly to image pixels where it can.
 * Text and small ellipses ask Target for the image under the painter and blend masks into it;
 * without one they go through Qt. Lines, rectangles and pictures go to the painter as they are.
 * The target and the font face are both kept between calls: SetMapping drops the first and
 * FontChanged the second. The painter's state is saved on construction and restored on
 * destruction, so the painter must outlive the canvas.
 */
#include "surface/qt/QtCanvas.h"

#include "surface/qt/EllipseMask.h"
#include "surface/qt/QtBitmap.h"
#include "surface/qt/QtColor.h"
#include "surface/qt/QtFontFace.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include <cstdlib>
#include <utility>

namespace {

// Screen surfaces are taken at the 96 pixels per inch that fonts are made
// for; paper reports its own resolution, which printing maps onto.
constexpr int ScreenPixelsPerInch = 96;

bool IsPaper(const QPaintDevice* device)
{
    return dynamic_cast<const QPagedPaintDevice*>(device) != nullptr;
}

} // namespace

TQtCanvas::TQtCanvas(QPainter& painter)
    : FPainter(painter)
{
    FPainter.save();
    FPainter.setRenderHint(QPainter::Antialiasing, false);
    FPainter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Taken before any mapping is set: SetMapping builds each new transform on this one.
    FDeviceTransform = FPainter.worldTransform();
}

TQtCanvas::~TQtCanvas()
{
    FPainter.restore();
}

void TQtCanvas::FontChanged()
{
    // The kept face belongs to the font as it was; LookUpFace sets it again from the current Font.
    FFace = nullptr;
}

const TQtFontFace& TQtCanvas::LookUpFace()
{
    FFace = &TQtFontFace::Of(Font);
    return *FFace;
}

TTextMetrics TQtCanvas::GetTextMetrics()
{
    return Face().Metrics();
}

int TQtCanvas::TextExtent(std::u16string_view text)
{
    return Face().TextExtent(text);
}

int TQtCanvas::CharsInWidth(std::u16string_view text, int width, int& extent)
{
    return Face().CharsInWidth(text, width, extent);
}

const int* TQtCanvas::NarrowAdvances(const TFont& font)
{
    return TQtFontFace::Of(font).NarrowAdvances();
}

const std::optional<TImageTarget>& TQtCanvas::Target()
{
    // A flag of its own is needed because an empty FTarget is also an answer: the painter was
    // examined and needs Qt's drawing.
    if (!FTargetKnown) {
        FTarget = TImageTarget::Of(FPainter);
        FTargetKnown = true;
    }
    return FTarget;
}

void TQtCanvas::DrawText(int x, int baseline, std::u16string_view text, const QRect* clip)
{
    const TQtFontFace& face = Face();
    if (!TransparentText) {
        // The background covers the whole text cell, from the ascent above the baseline down
        // through the font's height, and is painted first so that the ink lies on top.
        const QRect cell(x, baseline - face.Ascent(), face.TextExtent(text), face.Metrics().Height);
        if (clip) {
            FPainter.fillRect(cell & *clip, ToQColor(BrushColor));
        } else {
            FPainter.fillRect(cell, ToQColor(BrushColor));
        }
    }
    const QColor ink = ToQColor(Font.Color());
    const std::optional<TImageTarget>& target = Target();
    // Both conditions must hold: an image to blend into, and a text that the face accepts for
    // blending. Otherwise the painter draws the text.
    if (target && face.HasGlyphs(text)) {
        face.BlendText(*target, x, baseline, text, Font.Style(), ink.rgb(), clip);
        return;
    }
    FPainter.setPen(ink);
    if (!clip) {
        face.DrawText(FPainter, x, baseline, text, Font.Style());
        return;
    }
    FPainter.save();
    // Intersecting keeps the clip the painter already had. The restore below puts that clip back,
    // which the kept target relies on too, as it recorded the clip when it was made.
    FPainter.setClipRect(*clip, Qt::IntersectClip);
    face.DrawText(FPainter, x, baseline, text, Font.Style());
    FPainter.restore();
}

void TQtCanvas::TextOut(int x, int y, std::u16string_view text)
{
    // Unless the alignment is Baseline, y is the top of the text: with y = 10 and an ascent of 12
    // the baseline is 22.
    const int baseline = TextAlign == TTextAlign::Baseline ? y : y + Face().Ascent();
    DrawText(x, baseline, text, nullptr);
}

void TQtCanvas::TextOutClipped(int x, int y, const TRect& clip, std::u16string_view text)
{
    const int baseline = TextAlign == TTextAlign::Baseline ? y : y + Face().Ascent();
    const QRect area(clip.Left, clip.Top, clip.Width(), clip.Height());
    DrawText(x, baseline, text, &area);
}

void TQtCanvas::LineTo(int x, int y)
{
    const QColor pen = ToQColor(PenColor);
    const int x0 = PenPos.X;
    const int y0 = PenPos.Y;
    // Moved before the early returns, so that the next LineTo starts here whichever branch draws
    // this one.
    PenPos = { x, y };
    if (y == y0) {
        // The start pixel is drawn and the end pixel is not, in either direction: from x = 5 to x
        // = 2 this fills 3, 4 and 5. A line to its own start has width 0 and paints nothing.
        FPainter.fillRect(QRect(x < x0 ? x + 1 : x0, y0, std::abs(x - x0), 1), pen);
        return;
    }
    if (x == x0) {
        // The same rule downwards and upwards: the end pixel is left out.
        FPainter.fillRect(QRect(x0, y < y0 ? y + 1 : y0, 1, std::abs(y - y0)), pen);
        return;
    }
    // Bresenham's walk, stopping before the end point.
    const int dx = std::abs(x - x0);
    const int dy = -std::abs(y - y0);
    const int stepX = x0 < x ? 1 : -1;
    const int stepY = y0 < y ? 1 : -1;
    // The error starts at dx + dy, with dy negative. From (0, 0) to (3, 1) it starts at 2 and the
    // walk paints (0, 0), (1, 0) and (2, 1), then stops on reaching (3, 1).
    int error = dx + dy;
    int px = x0;
    int py = y0;
    while (px != x || py != y) {
        FPainter.fillRect(QRect(px, py, 1, 1), pen);
        // Taken once, before either step changes error, so both tests judge the same value; when
        // both pass, the walk moves diagonally.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            px += stepX;
        }
        if (twice <= dx) {
            error += dx;
            py += stepY;
        }
    }
}

void TQtCanvas::Rectangle(int left, int top, int right, int bottom)
{
    // Corners may come in any order; the widths and the exclusive right and bottom edges below
    // need them sorted.
    if (right < left) {
        std::swap(left, right);
    }
    if (bottom < top) {
        std::swap(top, bottom);
    }
    const int width = right - left;
    const int height = bottom - top;
    if (width <= 0 || height <= 0) {
        return;
    }
    // A box of up to two pixels either way is all outline. A 4 x 3 box has an inside of 2 x 1
    // pixels.
    if (BrushFills() && width > 2 && height > 2) {
        FPainter.fillRect(QRect(left + 1, top + 1, width - 2, height - 2), ToQColor(BrushColor));
    }
    const QColor pen = ToQColor(PenColor);
    FPainter.fillRect(QRect(left, top, width, 1), pen);
    // right and bottom are exclusive, so the last row and column lie one pixel before them.
    FPainter.fillRect(QRect(left, bottom - 1, width, 1), pen);
    FPainter.fillRect(QRect(left, top, 1, height), pen);
    FPainter.fillRect(QRect(right - 1, top, 1, height), pen);
}

void TQtCanvas::Ellipse(int left, int top, int right, int bottom)
{
    if (right < left) {
        std::swap(left, right);
    }
    if (bottom < top) {
        std::swap(top, bottom);
    }
    const int width = right - left;
    const int height = bottom - top;
    if (width <= 0 || height <= 0) {
        return;
    }
    // On an image the pixels Qt would paint are set from masks it drew once:
    // the bullets of lists are a tenth of a page's painting otherwise.
    const std::optional<TImageTarget>& target = Target();
    // The size limit also bounds the masks kept: sizes from 1 to 64 each way make at most 4096
    // pairs.
    if (target && width <= MaxMaskedEllipse && height <= MaxMaskedEllipse) {
        const TEllipseMask& mask = EllipseMaskOf(width, height);
        // With a brush that does not fill, the inside is skipped and what lies there shows
        // through. No pixel is in both masks, so the outline never blends over the fill.
        if (BrushFills()) {
            target->Blend(mask.Inside, left, top, ToQColor(BrushColor).rgb(), nullptr);
        }
        target->Blend(mask.Outline, left, top, ToQColor(PenColor).rgb(), nullptr);
        return;
    }
    // A one-unit pen centred half a unit inside the box covers the pixels from
    // left to right - 1 and from top to bottom - 1.
    FPainter.setPen(QPen(ToQColor(PenColor), 1));
    FPainter.setBrush(BrushFills() ? QBrush(ToQColor(BrushColor)) : QBrush(Qt::NoBrush));
    FPainter.drawEllipse(QRectF(left + 0.5, top + 0.5, right - left - 1, bottom - top - 1));
}

void TQtCanvas::FillRect(const TRect& box)
{
    // Unlike Rectangle, this does not sort the corners: a box with right before left, or bottom
    // before top, paints nothing.
    if (BrushFills() && box.Width() > 0 && box.Height() > 0) {
        FPainter.fillRect(
            QRect(box.Left, box.Top, box.Width(), box.Height()), ToQColor(BrushColor));
    }
}

void TQtCanvas::Draw(int x, int y, const TBitmap& picture)
{
    // Borrowed without a copy, which is enough because the image is used only during this call,
    // while picture is alive.
    const QImage image = BorrowQImage(picture);
    if (!image.isNull()) {
        FPainter.drawImage(QPoint(x, y), image);
    }
}

void TQtCanvas::StretchDraw(const TRect& box, const TBitmap& picture)
{
    const QImage image = BorrowQImage(picture);
    // Smooth scaling was turned off in the constructor, so enlarged pictures keep hard pixel
    // edges.
    if (!image.isNull() && box.Width() > 0 && box.Height() > 0) {
        FPainter.drawImage(QRect(box.Left, box.Top, box.Width(), box.Height()), image);
    }
}

void TQtCanvas::SetBrushOrg(int x, int y)
{
    FPainter.setBrushOrigin(x, y);
}

// True-colour devices need no palette: the selection is kept only so that
// the caller gets back what it selected.
TPaletteRef TQtCanvas::SelectPalette(TPaletteRef palette, bool)
{
    TPaletteRef previous = std::move(FPalette);
    FPalette = std::move(palette);
    return previous;
}

void TQtCanvas::RealizePalette() { }

int TQtCanvas::ColorBits() const
{
    return FPainter.device()->depth();
}

int TQtCanvas::PixelsPerInchX() const
{
    const QPaintDevice* device = FPainter.device();
    // Text and layout measured for the screen stay the same whatever resolution a screen device
    // reports.
    return IsPaper(device) ? device->logicalDpiX() : ScreenPixelsPerInch;
}

int TQtCanvas::PixelsPerInchY() const
{
    const QPaintDevice* device = FPainter.device();
    return IsPaper(device) ? device->logicalDpiY() : ScreenPixelsPerInch;
}

void TQtCanvas::SetMapping(const TMapping& mapping)
{
    // A zero extent would divide by zero below; the mapping in force stays.
    if (mapping.WindowExt.X == 0 || mapping.WindowExt.Y == 0) {
        return;
    }
    QTransform logical;
    // The cast keeps the fraction that integer division would lose. QTransform applies the later
    // call first, so points are moved by the origin and then scaled: with window extent 1000,
    // viewport extent 500 and origin 100, x = 300 becomes (300 - 100) x 0.5 = 100.
    logical.scale(static_cast<double>(mapping.ViewportExt.X) / mapping.WindowExt.X,
        static_cast<double>(mapping.ViewportExt.Y) / mapping.WindowExt.Y);
    logical.translate(-mapping.WindowOrg.X, -mapping.WindowOrg.Y);
    // Starts from the transform found at construction, not the current one, so repeated mappings
    // replace each other instead of piling up.
    FPainter.setWorldTransform(logical * FDeviceTransform);
    // The kept target holds the old offset, and the new transform may scale, which rules a target
    // out; the next use examines the painter again.
    FTargetKnown = false;
}
