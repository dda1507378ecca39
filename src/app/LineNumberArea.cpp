/*
 * Leaves both its width and its painting to the memo, which is also its parent.
 */
#include "app/LineNumberArea.h"

#include "app/SourceMemo.h"

TLineNumberArea::TLineNumberArea(TSourceMemo& memo)
    : QWidget(&memo)
    , FMemo(memo)
{
}

QSize TLineNumberArea::sizeHint() const
{
    return { FMemo.LineNumberWidth(), 0 };
}

void TLineNumberArea::paintEvent(QPaintEvent* event)
{
    FMemo.PaintLineNumbers(*event);
}
