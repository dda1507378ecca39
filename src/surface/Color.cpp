#include "surface/Color.h"

namespace {

// The Windows 3.1 default colour scheme, by system colour number.
constexpr TColor DefaultSystemColors[SystemColorCount] = {
    RGB(192, 192, 192), // scroll bar
    RGB(192, 192, 192), // desktop
    RGB(0, 0, 128), // active caption
    RGB(255, 255, 255), // inactive caption
    RGB(255, 255, 255), // menu
    RGB(255, 255, 255), // window
    RGB(0, 0, 0), // window frame
    RGB(0, 0, 0), // menu text
    RGB(0, 0, 0), // window text
    RGB(255, 255, 255), // caption text
    RGB(192, 192, 192), // active border
    RGB(192, 192, 192), // inactive border
    RGB(255, 255, 232), // application workspace
    RGB(0, 0, 128), // highlight
    RGB(255, 255, 255), // highlight text
    RGB(192, 192, 192), // button face
    RGB(128, 128, 128), // button shadow
    RGB(192, 192, 192), // grey text
    RGB(0, 0, 0), // button text
    RGB(0, 0, 0), // inactive caption text
    RGB(255, 255, 255), // button highlight
};

} // namespace

TColor ColorToRGB(TColor color)
{
    if (color >= 0) {
        return color & 0xFFFFFF;
    }
    const int64_t n = -static_cast<int64_t>(color) - 1;
    if (n >= SystemColorCount) {
        return clBlack;
    }
    return DefaultSystemColors[n];
}
