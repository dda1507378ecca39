#pragma once

#include "document/SectionList.h"
#include "surface/Color.h"

#include <cstdint>

// The defaults of a fresh viewer: its font, text, link and background
// colours. Pages read without a viewer (the site check, the dumps, the
// benchmarks) take them too, so that they lay out as the viewer shows them.
struct TViewerDefaults {
    static constexpr const char* FontName = "Times New Roman";
    static constexpr int16_t FontSize = 12;
    static constexpr TColor FontColor = clBtnText;
    static constexpr TColor HotSpotColor = clBlue;
    static constexpr TColor Background = clBtnFace;

    // Gives the document these defaults, at fontSize.
    static void Apply(TSectionList& document, int16_t fontSize = FontSize)
    {
        document.SetFonts(FontName, fontSize, FontColor, HotSpotColor, Background);
    }
};
