#pragma once

#include "surface/qt/QtCanvas.h"

#include <QImage>
#include <QPainter>

// The parts a canvas on a picture of its own is made of, built before the
// canvas that paints on them.
struct TImageCanvasTarget {
    explicit TImageCanvasTarget(QSize size);

    QImage Image;
    QPainter Painter;
};

// A canvas over a picture of its own: where the viewer measures and hit-tests
// outside painting, since a widget can only be painted on while it paints.
class TImageCanvas : private TImageCanvasTarget, public TQtCanvas {
public:
    explicit TImageCanvas(QSize size = QSize(1, 1));
};
