#include "surface/Canvas.h"

TCanvas::TCanvas()
{
    Font.OnChange = [this] { FontChanged(); };
}
