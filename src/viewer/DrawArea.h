#pragma once

#include "surface/Canvas.h"

#include <QWidget>

#include <functional>

// The viewer's drawing area: a widget without a background of its own, as
// large as the part of the document that shows, which starts at Origin. It
// hands painting (on a canvas in document coordinates) and the mouse (in
// document coordinates) to its owner, so that a page of any height is drawn
// where Qt's widgets could not reach.
class TDrawArea : public QWidget {
public:
    explicit TDrawArea(QWidget* parent = nullptr);

    QPoint Origin() const { return FOrigin; }
    // The document point at the area's top left corner; repaints.
    void SetOrigin(QPoint origin);

    std::function<void(TCanvas& canvas)> OnPaint;
    std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)>
        OnMouseDown;
    std::function<void(Qt::KeyboardModifiers shift, int x, int y)> OnMouseMove;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPoint FOrigin;
};
