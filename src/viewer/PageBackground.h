#pragma once

#include "surface/Canvas.h"
#include "surface/Color.h"

class TSectionList;

// What the viewer shows behind a page: an area of width x height from the
// canvas's top, showing the page from vertical position `position`, filled
// with colour, or tiled with the document's background picture so that the
// tiles keep their place in document coordinates. document may be null.
void PaintPageBackground(
    TCanvas& canvas, TSectionList* document, TColor colour, int position, int width, int height);
