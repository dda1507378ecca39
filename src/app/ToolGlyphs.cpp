/*
 * Draws each toolbar picture with simple shapes into a small transparent pixmap. ToolGlyph sets up
 * the pixmap and the painter, DrawGlyph picks the shapes, and the helpers draw parts that several
 * pictures share or that need more steps. Pen and brush are the painter's shared state: the
 * helpers draw with the pen they find, and shapes drawn later cover earlier ones, so the order
 * within a case matters.
 */
#include "app/ToolGlyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// The coordinates below are written for this size and do not scale with it.
constexpr int Size = 20;

// A sheet of paper with a folded corner.
void DrawPage(QPainter& painter, QRectF sheet)
{
    // A sheet 9 wide gets a fold of 3.
    const qreal fold = sheet.width() / 3;
    QPainterPath path;
    path.moveTo(sheet.topLeft());
    path.lineTo(sheet.right() - fold, sheet.top());
    path.lineTo(sheet.right(), sheet.top() + fold);
    path.lineTo(sheet.bottomRight());
    path.lineTo(sheet.bottomLeft());
    path.closeSubpath();
    painter.setBrush(Qt::white);
    // The outline cuts the corner off; the two lines after it draw the flap. The white brush stays
    // set for the caller.
    painter.drawPath(path);
    painter.drawLine(QPointF(sheet.right() - fold, sheet.top()),
        QPointF(sheet.right() - fold, sheet.top() + fold));
    painter.drawLine(QPointF(sheet.right() - fold, sheet.top() + fold),
        QPointF(sheet.right(), sheet.top() + fold));
}

void DrawTextLines(QPainter& painter, QRectF area, int count)
{
    for (int i = 0; i < count; ++i) {
        // The first line lies on the top edge and none on the bottom: height 9 and count 4 give
        // steps of 2.25.
        const qreal y = area.top() + i * area.height() / count;
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    }
}

void DrawScissors(QPainter& painter)
{
    // Without a fill the handles stay open rings.
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(3, 12, 5, 5));
    painter.drawEllipse(QRectF(12, 12, 5, 5));
    painter.drawLine(QPointF(7, 12.5), QPointF(14, 2));
    painter.drawLine(QPointF(13, 12.5), QPointF(6, 2));
}

// A glyph without a case here would give an empty picture.
void DrawGlyph(QPainter& painter, TToolGlyph glyph)
{
    // At half coordinates a line one pixel wide fills whole pixels and stays sharp under
    // antialiasing.
    const QPen outline(Qt::black, 1);
    painter.setPen(outline);
    switch (glyph) {
    case TToolGlyph::New:
        DrawPage(painter, QRectF(4.5, 1.5, 11, 17));
        break;
    case TToolGlyph::Open:
        painter.setBrush(QColor(230, 200, 90));
        painter.drawRect(QRectF(1.5, 5.5, 15, 11));
        painter.drawRect(QRectF(1.5, 3.5, 6, 2));
        // The front goes over the back and hides much of its lower part.
        painter.setBrush(QColor(250, 225, 120));
        painter.drawPolygon(QPolygonF(
            { QPointF(4.5, 8.5), QPointF(18.5, 8.5), QPointF(16.5, 16.5), QPointF(1.5, 16.5) }));
        break;
    case TToolGlyph::Print:
        DrawPage(painter, QRectF(5.5, 1.5, 9, 7));
        painter.setBrush(QColor(190, 190, 190));
        painter.drawRect(QRectF(1.5, 8.5, 17, 7));
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(5.5, 13.5, 9, 5));
        break;
    case TToolGlyph::Save:
        painter.setBrush(QColor(40, 60, 150));
        painter.drawRect(QRectF(2.5, 2.5, 15, 15));
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(5.5, 2.5, 9, 6));
        painter.setBrush(QColor(200, 200, 200));
        painter.drawRect(QRectF(5.5, 11.5, 9, 6));
        break;
    case TToolGlyph::Tools:
        painter.setPen(QPen(QColor(0, 0, 128), 2));
        painter.drawPolyline(QPolygonF({ QPointF(7, 4), QPointF(2, 10), QPointF(7, 16) }));
        painter.drawPolyline(QPolygonF({ QPointF(13, 4), QPointF(18, 10), QPointF(13, 16) }));
        painter.drawLine(QPointF(11.5, 3), QPointF(8.5, 17));
        break;
    case TToolGlyph::Html:
        painter.setBrush(QColor(120, 180, 240));
        painter.drawEllipse(QRectF(2.5, 2.5, 15, 15));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QRectF(6.5, 2.5, 7, 15));
        painter.drawLine(QPointF(2.5, 10), QPointF(17.5, 10));
        break;
    case TToolGlyph::Cut:
        DrawScissors(painter);
        break;
    case TToolGlyph::Copy:
        DrawPage(painter, QRectF(1.5, 1.5, 10, 13));
        DrawPage(painter, QRectF(8.5, 5.5, 10, 13));
        break;
    case TToolGlyph::Paste:
        painter.setBrush(QColor(170, 120, 60));
        painter.drawRect(QRectF(2.5, 3.5, 13, 15));
        painter.setBrush(QColor(200, 200, 200));
        painter.drawRect(QRectF(6.5, 1.5, 5, 4));
        DrawPage(painter, QRectF(9.5, 8.5, 9, 11));
        break;
    case TToolGlyph::Delete:
        painter.setPen(QPen(QColor(200, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(4, 4), QPointF(16, 16));
        painter.drawLine(QPointF(16, 4), QPointF(4, 16));
        break;
    case TToolGlyph::Frame:
        DrawPage(painter, QRectF(2.5, 1.5, 13, 17));
        // Set after the sheet, which keeps the black outline.
        painter.setPen(QPen(QColor(0, 0, 128), 1));
        DrawTextLines(painter, QRectF(4.5, 7.5, 7, 9), 4);
        painter.setPen(QPen(QColor(200, 0, 0), 2));
        painter.drawPolyline(QPolygonF({ QPointF(14, 9), QPointF(18, 12.5), QPointF(14, 16) }));
        break;
    }
}

} // namespace

QIcon ToolGlyph(TToolGlyph glyph)
{
    QPixmap picture(Size, Size);
    // A new pixmap's contents are undefined until filled.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawGlyph(painter, glyph);
    // The painter must release the pixmap before it is handed on.
    painter.end();
    return QIcon(picture);
}
