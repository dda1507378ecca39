/*
 * Resolves the colour to RGB first, then hands its three channels to Qt.
 */
#include "surface/qt/QtColor.h"

QColor ToQColor(TColor color)
{
    const TColor rgb = ColorToRGB(color);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}
