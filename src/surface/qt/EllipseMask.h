#pragma once

#include "surface/qt/GlyphMask.h"

// An ellipse as the canvas draws it on a painter without antialiasing: a
// one-unit pen centred half a unit inside a box of width x height pixels,
// over the brush. Each pixel is the pen's, the brush's or neither; the masks
// cover them fully or not at all, placed from the box's top left corner (the
// pen of the smallest boxes strays a pixel past them).
struct TEllipseMask {
    // Where the brush shows: inside the outline, not under it.
    TGlyphMask Inside;
    TGlyphMask Outline;
};

// The largest box whose masks are kept; larger ellipses are left to Qt.
constexpr int MaxMaskedEllipse = 64;

// The masks of a box of 1 to MaxMaskedEllipse pixels each way, drawn once by
// Qt itself with two colours told apart afterwards, and kept.
const TEllipseMask& EllipseMaskOf(int width, int height);
