#include "viewer/DrawArea.h"

#include "surface/qt/QtCanvas.h"
#include "viewer/ShowException.h"

#include <QMouseEvent>
#include <QPainter>

#include <exception>

TDrawArea::TDrawArea(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // Every move is a hit test, not only moves with a button held.
    setMouseTracking(true);
}

void TDrawArea::SetOrigin(QPoint origin)
{
    if (origin != FOrigin) {
        FOrigin = origin;
        update();
    }
}

void TDrawArea::paintEvent(QPaintEvent*)
{
    if (OnPaint) {
        QPainter painter(this);
        painter.translate(-FOrigin);
        TQtCanvas canvas(painter);
        OnPaint(canvas);
    }
}

// An error of a press (a link to a file that cannot be found) is reported
// here, as the platform reports what an event handler lets through.
void TDrawArea::mousePressEvent(QMouseEvent* event)
{
    if (!OnMouseDown) {
        return;
    }
    const QPoint at = event->position().toPoint() + FOrigin;
    try {
        OnMouseDown(event->button(), event->modifiers(), at.x(), at.y());
    } catch (const std::exception& error) {
        ShowException(error);
    }
}

void TDrawArea::mouseMoveEvent(QMouseEvent* event)
{
    if (OnMouseMove) {
        const QPoint at = event->position().toPoint() + FOrigin;
        OnMouseMove(event->modifiers(), at.x(), at.y());
    }
}
