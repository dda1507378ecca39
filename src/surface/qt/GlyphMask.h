#pragma once

#include <QRawFont>

#include <cstdint>
#include <optional>
#include <vector>

// A glyph's coverage as Qt draws it with its pen on a whole pixel of the
// baseline: what a text run blends into an image's pixels.
struct TGlyphMask {
    // Of the mask's top left corner, from the pen position on the baseline.
    int Left = 0;
    int Top = 0;
    // A multiple of four: the columns past the ink have no coverage.
    int Width = 0;
    int Height = 0;
    // Width x Height coverage values, 0 to 255, row by row.
    std::vector<uint8_t> Coverage;
};

// Draws glyph once on a coverage image large enough for any of its ink and
// keeps the part that holds ink. reach is how far from the pen the ink may
// go in any direction.
TGlyphMask RenderGlyphMask(const QRawFont& font, quint32 glyph, int reach);

// Whether Qt draws the glyphs of font as its file holds them: neither made
// bolder nor slanted, because the file's face is already as bold and as
// slanted as the font asks. Only then do the engine's coverage of a glyph and
// its box show where a painter puts the ink.
bool DrawnAsStored(const QRawFont& font);

// For a font DrawnAsStored: the mask RenderGlyphMask draws, taken from the
// coverage the font engine renders for the glyph and the glyph's box, without
// a painter. None where the engine's coverage is not 8-bit or does not fill
// the box.
std::optional<TGlyphMask> StoredGlyphMask(const QRawFont& font, quint32 glyph);
