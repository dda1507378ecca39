#pragma once

#include "surface/Bitmap.h"
#include "surface/Font.h"

#include <cstdint>
#include <string_view>

// The screen: where fonts are measured, and what colour depth pictures meet.
class TScreen {
public:
    virtual ~TScreen() = default;
    virtual TTextMetrics GetTextMetrics(const TFont& font) = 0;
    virtual int TextExtent(const TFont& font, std::u16string_view text) = 0;
    // Colour planes times bits per pixel.
    virtual int ColorBits() = 0;
    // The 256 entries of the system palette.
    virtual TPalette SystemPalette() = 0;
};

// The screen in use. Until one is installed, a screen that measures every
// font as zero and has 24-bit colour answers.
TScreen& Screen();
// Installs a screen (nullptr restores the default) and returns the previous one.
TScreen* SetScreen(TScreen* screen);
// Changes with every SetScreen, so that what a screen measured can be kept
// while it stays installed: a screen measures a font the same every time.
// Inline, as it is read for every font run made; SetScreen alone writes it.
extern uint64_t CurrentScreenGeneration;
inline uint64_t ScreenGeneration()
{
    return CurrentScreenGeneration;
}
