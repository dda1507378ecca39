/*
 * Draws 16 colours as a grid of squares and lets the mouse or the arrow keys move one pick among
 * them. Painting and hit testing count squares row by row and scale with the widget's current
 * size. Clicks and arrow keys end in Pick, which stores the choice, asks for a repaint and then
 * runs the callback; SetForegroundEnabled changes only the marker and runs no callback.
 */
#include "app/ColorGrid.h"

#include "surface/qt/QtColor.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <array>

namespace {

// The order is the order of the squares: index 5 is row 1, column 1, so clPurple.
constexpr std::array<TColor, TColorGrid::Columns * TColorGrid::Rows> BasicColors { clBlack,
    clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal, clGray, clSilver, clRed, clLime, clYellow,
    clBlue, clFuchsia, clAqua, clWhite };

} // namespace

TColorGrid::TColorGrid(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

TColor TColorGrid::ColorOf(int index)
{
    // An index outside 0 to 15, -1 included, throws std::out_of_range.
    return BasicColors.at(static_cast<std::size_t>(index));
}

TColor TColorGrid::ForegroundColor() const
{
    return ColorOf(FForegroundIndex);
}

void TColorGrid::SetForegroundEnabled(bool enabled)
{
    if (enabled != FForegroundEnabled) {
        FForegroundEnabled = enabled;
        update();
    }
}

QRect TColorGrid::SquareRect(int index) const
{
    const int column = index % Columns;
    const int row = index / Columns;
    const int left = column * width() / Columns;
    const int top = row * height() / Rows;
    // Both edges come from the same formula, so neighbours meet without gaps: a width of 10 gives
    // columns 2, 3, 2 and 3 wide. QRect's corners are inclusive, hence the -1.
    return QRect(QPoint(left, top),
        QPoint((column + 1) * width() / Columns - 1, (row + 1) * height() / Rows - 1));
}

int TColorGrid::SquareAt(QPoint at) const
{
    // An empty widget contains no point, so this test also keeps the divisions below from dividing
    // by zero.
    if (!rect().contains(at)) {
        return -1;
    }
    // The row must be cut to a whole number before it is multiplied: in a 100 x 100 widget, (30,
    // 60) gives row 2 and column 1, square 9.
    return at.y() * Rows / height() * Columns + at.x() * Columns / width();
}

void TColorGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (int index = 0; index < Columns * Rows; ++index) {
        const QRect square = SquareRect(index);
        painter.fillRect(square, ToQColor(ColorOf(index)));
        painter.setPen(palette().color(QPalette::Shadow));
        painter.drawRect(square.adjusted(0, 0, -1, -1));
    }
    if (FForegroundEnabled) {
        const QColor picked = ToQColor(ForegroundColor());
        painter.setPen(picked.lightness() < 128 ? Qt::white : Qt::black);
        painter.drawText(SquareRect(FForegroundIndex), Qt::AlignCenter, "FG");
    }
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void TColorGrid::mousePressEvent(QMouseEvent* event)
{
    const int index = SquareAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index >= 0) {
        Pick(index);
    }
}

void TColorGrid::keyPressEvent(QKeyEvent* event)
{
    const int column = FForegroundIndex % Columns;
    const int row = FForegroundIndex / Columns;
    switch (event->key()) {
    // Moves stop at the edges instead of wrapping, but Pick still runs OnChange when the index
    // stays the same.
    case Qt::Key_Left:
        Pick(row * Columns + std::max(column - 1, 0));
        break;
    case Qt::Key_Right:
        Pick(row * Columns + std::min(column + 1, Columns - 1));
        break;
    case Qt::Key_Up:
        Pick(std::max(row - 1, 0) * Columns + column);
        break;
    case Qt::Key_Down:
        Pick(std::min(row + 1, Rows - 1) * Columns + column);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

// The focus frame comes and goes with the focus.
void TColorGrid::focusInEvent(QFocusEvent* event)
{
    update();
    QWidget::focusInEvent(event);
}

void TColorGrid::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
}

void TColorGrid::Pick(int index)
{
    FForegroundIndex = index;
    FForegroundEnabled = true;
    update();
    // Runs last, so the callback reads the new colour.
    if (OnChange) {
        OnChange();
    }
}
