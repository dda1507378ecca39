/*
 * Answers the layout's questions about text size, colour depth and palette for the Qt backend.
 * Both text queries go through the face that TQtFontFace::Of gives for the font, so line metrics
 * and text widths come from the same source. The class keeps no state of its own.
 */
#include "surface/qt/QtScreen.h"

#include "surface/qt/QtFontFace.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// The twenty colours a palette device keeps for itself, ten at each end.
constexpr TPaletteEntry StaticColors[20] = {
    { 0, 0, 0, 0 },
    { 128, 0, 0, 0 },
    { 0, 128, 0, 0 },
    { 128, 128, 0, 0 },
    { 0, 0, 128, 0 },
    { 128, 0, 128, 0 },
    { 0, 128, 128, 0 },
    { 192, 192, 192, 0 },
    { 192, 220, 192, 0 },
    { 166, 202, 240, 0 }, //
    { 255, 251, 240, 0 },
    { 160, 160, 164, 0 },
    { 128, 128, 128, 0 },
    { 255, 0, 0, 0 },
    { 0, 255, 0, 0 },
    { 255, 255, 0, 0 },
    { 0, 0, 255, 0 },
    { 255, 0, 255, 0 },
    { 0, 255, 255, 0 },
    { 255, 255, 255, 0 },
};

} // namespace

TTextMetrics TQtScreen::GetTextMetrics(const TFont& font)
{
    return TQtFontFace::Of(font).Metrics();
}

int TQtScreen::TextExtent(const TFont& font, std::u16string_view text)
{
    return TQtFontFace::Of(font).TextExtent(text);
}

int TQtScreen::ColorBits()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the answer is 24 bits, so callers get a usable depth.
    return screen ? screen->depth() : 24;
}

TPalette TQtScreen::SystemPalette()
{
    TPalette palette;
    palette.Entries.resize(256);
    // Step 0 fills entries 0 and 246, step 9 fills 9 and 255; entries 10 to 245 stay as resize
    // made them.
    for (int i = 0; i < 10; ++i) {
        palette.Entries[static_cast<std::size_t>(i)] = StaticColors[i];
        palette.Entries[static_cast<std::size_t>(246 + i)] = StaticColors[10 + i];
    }
    return palette;
}
