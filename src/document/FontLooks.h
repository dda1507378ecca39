#pragma once

#include "document/MyFont.h"

// The one stored font of each look (face, size, style, colour, pitch, base
// size, fixed pitch) that runs have shown. Pages use a handful of looks, so
// runs share them instead of each keeping a font; a look is kept until the
// program ends. The fonts answered have no change notification.
//
// The look of `font` with addedStyle added to its style, taking base size
// and fixed pitch along only from a TMyFont, as TMyFont::Assign does.
const TMyFont& SharedLook(const TFont& font, TFontStyles addedStyle);

// Equal in every field the looks are told apart by.
bool EqualFonts(const TMyFont& a, const TMyFont& b);
