#pragma once

#include "surface/Color.h"

#include <QColor>

// An opaque QColor for a colour value; system colours take the Windows 3.1
// default scheme, as ColorToRGB gives them.
QColor ToQColor(TColor color);
