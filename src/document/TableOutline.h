#pragma once

#include "surface/Canvas.h"

class TSectionList;

enum class TOutline { Raised, Sunken };

// A box outline: in 3-D where the document draws so (light and dark sides,
// raised or sunken), else flat in the document's text colour. Only the pen
// colour of the canvas is changed.
void DrawOutline(const TSectionList& document, TCanvas& canvas, int left, int top, int right,
    int bottom, TOutline outline);
