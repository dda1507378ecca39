#pragma once

#include "document/MyFont.h"

#include <cstdint>
#include <string>

// The one stored font of each look (face, size, style, colour, pitch, base
// size, fixed pitch) that runs have shown. Pages use a handful of looks, so
// runs share them instead of each keeping a font; a look is kept until the
// program ends. Looks have no change notification and never change.
class TSharedLook : public TMyFont {
public:
    explicit TSharedLook(const TMyFont& font)
        : TMyFont(font)
    {
    }

    // The screen's metrics of the look, asked once while a screen stays.
    const TTextMetrics& ScreenMetrics() const;
    // The look after TMyFont::ApplyDefaults, itself when that changes nothing.
    const TSharedLook& WithDefaults(const TSectionList& document, TColor color) const;

private:
    mutable TTextMetrics FMetrics;
    mutable uint64_t FMeasuredOn = 0;
    // The last WithDefaults answer and the defaults it was for: every run of
    // a document asks with the same ones.
    mutable const TSharedLook* FDefaulted = nullptr;
    mutable std::string FDefaultsName;
    mutable int16_t FDefaultsSize = 0;
    mutable TColor FDefaultsColor = 0;
};

// The look of `font` with addedStyle added to its style, taking base size
// and fixed pitch along only from a TMyFont, as TMyFont::Assign does.
const TSharedLook& SharedLook(const TFont& font, TFontStyles addedStyle);

// Equal in every field the looks are told apart by.
bool EqualFonts(const TMyFont& a, const TMyFont& b);
