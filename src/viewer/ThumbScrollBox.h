#pragma once

#include "surface/Canvas.h"
#include "surface/Color.h"

#include <QAbstractScrollArea>

#include <functional>

class TDrawArea;
class TSectionList;

enum class TBorderStyle { bsNone, bsSingle };

// The viewer's scrolling area. It scrolls the drawing area, which fills the
// viewport, by moving the document origin it shows, paints the page background behind it, follows
// the vertical thumb while it is dragged and moves horizontally only when the thumb is released.
// Ranges are the extent of the content, as in the old scroll box: a position runs from 0 to the
// range minus the visible extent.
class TThumbScrollBox : public QAbstractScrollArea {
public:
    explicit TThumbScrollBox(QWidget* parent);

    // The area that is scrolled; it becomes a child of the viewport.
    void SetContent(TDrawArea* content);
    // The document whose background is painted; may be null.
    void SetDocument(TSectionList* document) { FDocument = document; }

    int VertPosition() const;
    void SetVertPosition(int position);
    int VertRange() const { return FVertRange; }
    void SetVertRange(int range);
    int VertIncrement() const;
    void SetVertIncrement(int increment);

    int HorzPosition() const;
    void SetHorzPosition(int position);
    int HorzRange() const { return FHorzRange; }
    void SetHorzRange(int range);
    int HorzIncrement() const;

    int ClientWidth() const;
    int ClientHeight() const;

    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle style);

    // Fills the client area with Color, or tiles the document's background
    // picture so that the tiles keep their place in document coordinates.
    void EraseBackground(TCanvas& canvas);
    // The same for an area of width x height from the canvas's top, showing
    // the page from vertical position `position`.
    void EraseBackground(TCanvas& canvas, int position, int width, int height);
    // A box that never shows its vertical bar lays out at its whole width
    // whatever the page's height.
    void SetVertBarHidden(bool hidden);

    // Runs after every change of the box's own size (not of its viewport).
    std::function<void()> OnResize;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void UpdateBars();
    void PlaceContent();

    TDrawArea* FContent = nullptr;
    TSectionList* FDocument = nullptr;
    int FVertRange = 0;
    int FHorzRange = 0;
    TColor FColor = clBtnFace;
    TBorderStyle FBorderStyle = TBorderStyle::bsSingle;
    bool FUpdatingBars = false;
    bool FVertBarHidden = false;
};
