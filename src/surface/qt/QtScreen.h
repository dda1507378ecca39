#pragma once

#include "surface/Screen.h"

// The screen of the Qt backend: fonts are measured with the same advance
// tables that TQtCanvas draws with. Install it with SetScreen at start, once
// the application object exists.
class TQtScreen : public TScreen {
public:
    TTextMetrics GetTextMetrics(const TFont& font) override;
    int TextExtent(const TFont& font, std::u16string_view text) override;
    int ColorBits() override;
    TPalette SystemPalette() override;
};
