#pragma once

#include "surface/Canvas.h"

#include <QWidget>

#include <functional>

// The viewer's drawing area: a widget without a background of its own, as
// large as the laid-out document, so that its coordinates are document
// coordinates. It hands painting and the mouse to its owner.
class TDrawArea : public QWidget {
public:
    explicit TDrawArea(QWidget* parent = nullptr);

    std::function<void(TCanvas& canvas)> OnPaint;
    std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)>
        OnMouseDown;
    std::function<void(Qt::KeyboardModifiers shift, int x, int y)> OnMouseMove;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};
