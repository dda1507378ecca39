#pragma once

#include "surface/Canvas.h"

#include <string>
#include <vector>

// A question for TCanvas::CharsInWidth with the answer found by measuring
// every prefix of the text with TextExtent.
struct TFitCase {
    std::string What;
    std::u16string Text;
    int Width = 0;
    int Count = 0;
    int Extent = 0;
};

// Questions in the canvas's selected font: no text, no room and less, exact
// fits and one pixel short of them, more room than the text needs, Latin-1
// and Windows-1252 characters, characters of other blocks and pairs, and
// texts longer than one probe.
std::vector<TFitCase> FitCases(TCanvas& canvas);
