/*
 * Scrolls a page by changing the origin of a drawing area that stays as large as the viewport. The
 * ranges hold the full extent of the content, and UpdateBars turns them, with the size of the box,
 * into the visibility and limits of the two bars. A bar that moves calls scrollContentsBy, which
 * hands the new position to the drawing area and repaints the background. When the box itself is
 * resized, OnResize runs last, after the bars have been brought up to date.
 */
#include "viewer/ThumbScrollBox.h"

#include "surface/qt/QtCanvas.h"
#include "viewer/DrawArea.h"
#include "viewer/PageBackground.h"

#include <QEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {

constexpr int DefaultHorzIncrement = 8;

} // namespace

TThumbScrollBox::TThumbScrollBox(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    // Without focus here, the scrolling keys are left to the control that holds the box.
    setFocusPolicy(Qt::NoFocus);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    horizontalScrollBar()->setSingleStep(DefaultHorzIncrement);
    // The vertical bar tracks its thumb live; the horizontal one only moves the
    // page when the thumb is released.
    verticalScrollBar()->setTracking(true);
    horizontalScrollBar()->setTracking(false);
    UpdateBars();
}

void TThumbScrollBox::SetContent(TDrawArea* content)
{
    FContent = content;
    // The viewport becomes the Qt parent and deletes the area with itself. The content must not be
    // null.
    FContent->setParent(viewport());
    PlaceContent();
}

int TThumbScrollBox::VertPosition() const
{
    return verticalScrollBar()->value();
}

void TThumbScrollBox::SetVertPosition(int position)
{
    // The bar limits the value to the range set by UpdateBars, so callers may pass a position
    // beyond the end.
    verticalScrollBar()->setValue(position);
}

void TThumbScrollBox::SetVertRange(int range)
{
    FVertRange = std::max(0, range);
    UpdateBars();
}

int TThumbScrollBox::VertIncrement() const
{
    return verticalScrollBar()->singleStep();
}

void TThumbScrollBox::SetVertIncrement(int increment)
{
    verticalScrollBar()->setSingleStep(increment);
}

int TThumbScrollBox::HorzPosition() const
{
    return horizontalScrollBar()->value();
}

void TThumbScrollBox::SetHorzPosition(int position)
{
    horizontalScrollBar()->setValue(position);
}

void TThumbScrollBox::SetHorzRange(int range)
{
    FHorzRange = std::max(0, range);
    UpdateBars();
}

int TThumbScrollBox::HorzIncrement() const
{
    return horizontalScrollBar()->singleStep();
}

int TThumbScrollBox::ClientWidth() const
{
    return viewport()->width();
}

int TThumbScrollBox::ClientHeight() const
{
    return viewport()->height();
}

void TThumbScrollBox::SetColor(TColor color)
{
    FColor = color;
    viewport()->update();
}

void TThumbScrollBox::SetBorderStyle(TBorderStyle style)
{
    FBorderStyle = style;
    if (style == TBorderStyle::bsSingle) {
        setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    } else {
        setFrameStyle(QFrame::NoFrame);
    }
    // The frame takes room from the contents, so a change of border can change which bars are
    // needed.
    UpdateBars();
}

void TThumbScrollBox::EraseBackground(TCanvas& canvas)
{
    EraseBackground(canvas, VertPosition(), ClientWidth(), ClientHeight());
}

void TThumbScrollBox::EraseBackground(TCanvas& canvas, int position, int width, int height)
{
    PaintPageBackground(canvas, FDocument, FColor, position, width, height);
}

bool TThumbScrollBox::event(QEvent* event)
{
    const bool result = QAbstractScrollArea::event(event);
    // Only the box's own resize arrives here; that of the viewport goes to resizeEvent. Showing or
    // hiding a bar resizes just the viewport, so a layout that sets a range does not start another
    // one through OnResize.
    if (event->type() == QEvent::Resize) {
        UpdateBars();
        if (OnResize) {
            OnResize();
        }
    }
    return result;
}

void TThumbScrollBox::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    TQtCanvas canvas(painter);
    EraseBackground(canvas);
}

void TThumbScrollBox::resizeEvent(QResizeEvent*)
{
    // The viewport changed: the positions that can be reached change with it.
    UpdateBars();
    PlaceContent();
}

void TThumbScrollBox::scrollContentsBy(int, int)
{
    // The base class is not called and no pixels are shifted; the area draws from its new origin
    // instead.
    PlaceContent();
    viewport()->update();
}

// A bar shows exactly when its range exceeds the extent left beside the other
// bar, as soon as the range is set, so that the client width is known before
// the next layout.
void TThumbScrollBox::UpdateBars()
{
    // Setting a policy can resize the viewport, whose resizeEvent calls back into this method; the
    // flag stops that recursion.
    if (FUpdatingBars) {
        return;
    }
    FUpdatingBars = true;
    const QSize inside = contentsRect().size();
    const int vertBarWidth = verticalScrollBar()->sizeHint().width();
    const int horzBarHeight = horizontalScrollBar()->sizeHint().height();
    bool needVert = !FVertBarHidden && FVertRange > inside.height();
    const bool needHorz = FHorzRange > inside.width() - (needVert ? vertBarWidth : 0);
    // A horizontal bar takes height and may make the vertical one necessary. With 200 x 100
    // inside, bars 16 thick, a horizontal range of 250 and a vertical one of 90, the first test
    // finds no vertical need, but 90 exceeds the remaining 84. No third test is needed: the
    // vertical bar is added here only when the horizontal one is already on.
    needVert = !FVertBarHidden
        && (needVert || (needHorz && FVertRange > inside.height() - horzBarHeight));
    setVerticalScrollBarPolicy(needVert ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(needHorz ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);

    QScrollBar* vert = verticalScrollBar();
    vert->setPageStep(std::max(1, ClientHeight()));
    // The client size is read after the policies are set, because a bar that comes or goes changes
    // it.
    vert->setRange(0, std::max(0, FVertRange - ClientHeight()));
    QScrollBar* horz = horizontalScrollBar();
    horz->setPageStep(std::max(1, ClientWidth()));
    horz->setRange(0, std::max(0, FHorzRange - ClientWidth()));
    FUpdatingBars = false;
}

void TThumbScrollBox::SetVertBarHidden(bool hidden)
{
    // UpdateBars still sets the vertical limits, so SetVertPosition works with the bar hidden.
    FVertBarHidden = hidden;
    UpdateBars();
}

void TThumbScrollBox::PlaceContent()
{
    // Resizes and scrolling can come before SetContent, when there is nothing to place.
    if (FContent) {
        FContent->setGeometry(viewport()->rect());
        FContent->SetOrigin(QPoint(HorzPosition(), VertPosition()));
    }
}
