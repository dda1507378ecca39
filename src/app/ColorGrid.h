#pragma once

#include "surface/Color.h"

#include <QWidget>

#include <functional>

// A 4 x 4 grid of the 16 basic colours. A click on a square (or an arrow
// key) picks its colour as the foreground colour and runs OnChange; the
// marker of the picked square shows only while ForegroundEnabled is set.
class TColorGrid : public QWidget {
public:
    static constexpr int Columns = 4;
    static constexpr int Rows = 4;

    explicit TColorGrid(QWidget* parent = nullptr);

    int ForegroundIndex() const { return FForegroundIndex; }
    TColor ForegroundColor() const;
    bool ForegroundEnabled() const { return FForegroundEnabled; }
    void SetForegroundEnabled(bool enabled);

    // The colour of square index, counted row by row from the top left.
    static TColor ColorOf(int index);
    // The square at a point of the widget; -1 outside the squares.
    int SquareAt(QPoint at) const;
    QRect SquareRect(int index) const;

    std::function<void()> OnChange;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Pick(int index);

    int FForegroundIndex = 0;
    bool FForegroundEnabled = false;
};
