/*
 * Sets up the picture, the painter on it, then the canvas using that painter.
 */
#include "viewer/ImageCanvas.h"

TImageCanvasTarget::TImageCanvasTarget(QSize size)
    : Image(size, QImage::Format_ARGB32_Premultiplied)
    , Painter(&Image)
{
}

TImageCanvas::TImageCanvas(QSize size)
    : TImageCanvasTarget(size)
    , TQtCanvas(TImageCanvasTarget::Painter)
{
}
