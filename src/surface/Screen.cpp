/*
 * Keeps a pointer to the installed screen, with a fallback that answers while there is none.
 */
#include "surface/Screen.h"

namespace {

class TNullScreen : public TScreen {
public:
    TTextMetrics GetTextMetrics(const TFont&) override { return {}; }
    int TextExtent(const TFont&, std::u16string_view) override { return 0; }
    int ColorBits() override { return 24; }
    TPalette SystemPalette() override { return TPalette { std::vector<TPaletteEntry>(256) }; }
};

TNullScreen NullScreen;
TScreen* Current = nullptr;
} // namespace

uint64_t CurrentScreenGeneration = 1;

TScreen& Screen()
{
    return Current ? *Current : NullScreen;
}

TScreen* SetScreen(TScreen* screen)
{
    TScreen* previous = Current;
    Current = screen;
    // Raised even when the same screen is set again, so a number kept from before no longer
    // matches.
    ++CurrentScreenGeneration;
    return previous;
}
