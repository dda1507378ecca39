#pragma once

#include "document/MyFont.h"
#include "surface/Canvas.h"
#include "surface/Screen.h"

#include <cstdint>
#include <string>

// The one stored font of each look (face, size, style, colour, pitch, base
// size, fixed pitch) that runs have shown. Pages use a handful of looks, so
// runs share them instead of each keeping a font; a look is kept until the
// program ends. Looks have no change notification and never change.
// A document's font defaults, its face as a NameKey: refreshing a section
// compares every run with them.
struct TFontDefaults {
    explicit TFontDefaults(const TSectionList& document);

    const TSectionList& Document;
    const std::string* Name;
    int16_t Size;
    // The colours of text and of links.
    TColor Color;
    TColor LinkColor;
};

class TSharedLook;

// What a run keeps of its font's metrics on the screen.
struct TRunMetrics {
    static TRunMetrics Of(const TTextMetrics& metrics)
    {
        return { static_cast<int16_t>(metrics.Height + metrics.ExternalLeading),
            static_cast<int16_t>(metrics.Height), static_cast<int16_t>(metrics.Overhang),
            static_cast<int16_t>(metrics.Descent) };
    }
    bool operator==(const TRunMetrics&) const = default;

    int16_t LineSpacing = 0;
    int16_t Height = 0;
    int16_t Overhang = 0;
    int16_t Descent = 0;
};

// A look with its metrics on one screen: what runs show, one pointer each.
// Kept until the program ends, as looks are.
struct TMeasuredLook {
    const TSharedLook& Look;
    TRunMetrics Metrics;
};

class TSharedLook : public TMyFont {
public:
    // Made by SharedLook alone, which keeps one look of each.
    explicit TSharedLook(const TMyFont& font)
        : TMyFont(font)
    {
    }

    // The screen's metrics of the look, asked once while a screen stays.
    const TTextMetrics& ScreenMetrics() const;
    // The look with ScreenMetrics, the same while a screen stays.
    const TMeasuredLook& Measured() const
    {
        if (FMeasuredLookOn == ScreenGeneration()) {
            return *FMeasured;
        }
        return MeasureOnScreen();
    }
    // canvas.NarrowAdvances of the look, asked once for each canvas.
    const int* NarrowAdvancesOn(TCanvas& canvas) const
    {
        if (FAdvancesOn != canvas.Serial) {
            FAdvances = canvas.NarrowAdvances(*this);
            FAdvancesOn = canvas.Serial;
        }
        return FAdvances;
    }
    // The look after TMyFont::ApplyDefaults, itself when that changes nothing.
    // Whether WithDefaults answers the look itself, as known from the last
    // answer.
    bool KeepsDefaults(const TFontDefaults& defaults, TColor color) const
    {
        return FDefaulted == this && FDefaultsName == defaults.Name
            && FDefaultsSize == defaults.Size && FDefaultsColor == color;
    }
    const TSharedLook& WithDefaults(const TFontDefaults& defaults, TColor color) const
    {
        if (FDefaultsName == defaults.Name && FDefaultsSize == defaults.Size
            && FDefaultsColor == color) {
            return *FDefaulted;
        }
        return Refresh(defaults, color);
    }

private:
    const TMeasuredLook& MeasureOnScreen() const;
    const TSharedLook& Refresh(const TFontDefaults& defaults, TColor color) const;

    mutable TTextMetrics FMetrics;
    mutable uint64_t FMeasuredOn = 0;
    mutable const TMeasuredLook* FMeasured = nullptr;
    mutable uint64_t FMeasuredLookOn = 0;
    // The advances and the serial of the canvas they are for; serials start
    // at 1.
    mutable const int* FAdvances = nullptr;
    mutable uint64_t FAdvancesOn = 0;
    // The last WithDefaults answer and the defaults it was for (no name
    // before the first): every run of a document asks with the same ones.
    mutable const TSharedLook* FDefaulted = nullptr;
    mutable const std::string* FDefaultsName = nullptr;
    mutable int16_t FDefaultsSize = 0;
    mutable TColor FDefaultsColor = 0;
};

// The look of `font` with addedStyle added to its style, taking base size
// and fixed pitch along only from a TMyFont, as TMyFont::Assign does.
const TSharedLook& SharedLook(const TFont& font, TFontStyles addedStyle);

// Equal in every field the looks are told apart by.
bool EqualFonts(const TMyFont& a, const TMyFont& b);
