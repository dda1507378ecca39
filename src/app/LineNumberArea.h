#pragma once

#include <QWidget>

class TSourceMemo;

// The strip beside the memo's text where the memo paints its line numbers.
class TLineNumberArea : public QWidget {
public:
    explicit TLineNumberArea(TSourceMemo& memo);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TSourceMemo& FMemo;
};
