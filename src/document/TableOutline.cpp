/*
 * Draws a box as one pen path, clockwise from the bottom left corner, and changes the pen at the
 * top right, so left and top share one colour and right and bottom the other.
 */
#include "document/TableOutline.h"

#include "document/SectionList.h"

void DrawOutline(const TSectionList& document, TCanvas& canvas, int left, int top, int right,
    int bottom, TOutline outline)
{
    const bool in3D = document.Draws3D();
    const TColor light = outline == TOutline::Raised ? clBtnHighlight : clBtnShadow;
    const TColor dark = outline == TOutline::Raised ? clBtnShadow : clBtnHighlight;
    canvas.PenColor = in3D ? light : document.FontColor;
    canvas.MoveTo(left, bottom);
    canvas.LineTo(left, top);
    canvas.LineTo(right, top);
    if (in3D) {
        canvas.PenColor = dark;
    }
    canvas.LineTo(right, bottom);
    canvas.LineTo(left, bottom);
}
