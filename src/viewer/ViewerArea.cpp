/*
 * Answers the drawing area's paint and mouse callbacks in document coordinates. Hover and press
 * both find the link under the pointer with LinkAt and store it in FActiveLink, from which
 * FollowLink works.
 */
#include "viewer/Pageview.h"

#include "surface/BoundedString.h"
#include "viewer/DrawArea.h"

void RIRARAdevur::AreaPaint(TCanvas& canvas)
{
    if (FLayingOut) {
        return;
    }
    const int y = FScroller->VertPosition();
    PaintBand(canvas, y, y + FScroller->ClientHeight());
}

void RIRARAdevur::PaintBand(TCanvas& canvas, TCoord top, TCoord bottom)
{
    const TRect band { LeftMargin, top, FScroller->ClientWidth() - 2 * LeftMargin, bottom };
    FDocument->Paint(canvas, band, ScreenClipWidth, LeftMargin, 0);
}

void RIRARAdevur::AreaMouseMove(Qt::KeyboardModifiers, int x, int y)
{
    // Blocks being laid out cannot answer hit tests.
    if (FBusy) {
        return;
    }
    std::string url;
    // The margin is taken off because PaintBand draws the document shifted right by it.
    const bool found = FDocument->LinkAt(MeasureCanvas(), x - LeftMargin, y, url);
    url = Bounded(url, MaxShortString);
    if (found) {
        FDrawArea->setCursor(FLinkCursor);
    } else {
        FDrawArea->unsetCursor();
    }
    // The event fires when the link changes, not on each move over it.
    if (url != FActiveLink) {
        FActiveLink = url;
        if (OnHotSpotCovered) {
            OnHotSpotCovered(this, url);
        }
    }
}

void RIRARAdevur::AreaMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)
{
    // A press while a page is read or laid out is dropped.
    if (FBusy) {
        return;
    }
    setFocus(Qt::MouseFocusReason);
    std::string url;
    if (FDocument->LinkAt(MeasureCanvas(), x - LeftMargin, y, url)) {
        // Set again from the press itself, as no move need have come before it.
        FActiveLink = Bounded(url, MaxShortString);
        FollowLink();
    }
}
