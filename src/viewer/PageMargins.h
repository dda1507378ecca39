#pragma once

#include <cstdint>

// Where the viewer places a page in its client area: the document's left
// margin, on screen and on paper (layout leaves as much again on the right),
// and how far from it preformatted text is clipped on screen.
constexpr int PageLeftMargin = 10;
constexpr int16_t ScreenClipWidth = 1000;
