/*
 * Draws a rule whose height follows the document's font size and whose length is that of the last
 * layout. Layout must run before Paint, which reads the width it stored. Duplicate carries over
 * the height but not the width, so a copy needs a layout of its own.
 */
#include "document/HorzLine.h"

#include "document/SectionList.h"
#include "surface/MulDiv.h"

std::unique_ptr<TSectionBase> THorzLine::Duplicate(TSectionList* document) const
{
    auto copy = MakeStored<THorzLine>(ArenaOf(document));
    copy->BlockHeight = BlockHeight;
    return copy;
}

TCoord THorzLine::Layout(TCanvas& canvas, TCoord y, int16_t width, int16_t& scrollWidth)
{
    RuleWidth = width;
    return TSectionBase::Layout(canvas, y, width, scrollWidth);
}

TCoord THorzLine::Paint(TCanvas& canvas, const TRect& clipRect, int16_t clipWidth, int x, TCoord y)
{
    const TCoord below = TSectionBase::Paint(canvas, clipRect, clipWidth, x, y);
    if (below < clipRect.Top || y >= clipRect.Bottom) {
        return below;
    }
    // 10 pixels stay free at each end of the laid-out width.
    const int middle = y + BlockHeight / 2;
    const int left = x + 10;
    // Laid out 300 wide at x 0, the rule runs from 10 to 290.
    const int right = x + RuleWidth - 10;
    if (Document->Draws3D()) {
        // A groove two pixels high: dark on the top and left, light on the
        // right and bottom.
        canvas.PenColor = clBtnShadow;
        canvas.MoveTo(left, middle + 2);
        canvas.LineTo(left, middle);
        canvas.LineTo(right, middle);
        canvas.PenColor = clBtnHighlight;
        canvas.LineTo(right, middle + 2);
        canvas.LineTo(left, middle + 2);
    } else {
        canvas.PenColor = Document->FontColor;
        canvas.MoveTo(left, middle);
        canvas.LineTo(right, middle);
    }
    return below;
}

void THorzLine::RefreshHeight()
{
    // 20 at font size 12, 30 at size 18.
    BlockHeight = MulDiv(20, Document->FontSize, 12);
}
