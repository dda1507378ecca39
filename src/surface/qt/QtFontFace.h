#pragma once

#include "surface/Font.h"
#include "surface/qt/GlyphMask.h"

#include <QFont>
#include <QRawFont>
#include <QRgb>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class QPainter;
class QRect;
class TImageTarget;

// A font as the Qt backend measures and draws it, in the old device model: a
// table of 256 integer advances, one per byte of the code page, measured once.
// A string's width is the sum of its bytes' advances, and every glyph is drawn
// where those advances put it, so that measuring and drawing agree to the pixel.
class TQtFontFace {
public:
    explicit TQtFontFace(const TFont& font);

    // The face of a font, made on first use and kept while the application
    // lives. Colour, underline and strike-out do not change a face.
    static const TQtFontFace& Of(const TFont& font);

    int TextExtent(std::string_view text) const;
    // Draws the glyphs of text from x on the baseline in the painter's pen
    // colour, with the underline and strike-out of styles.
    void DrawText(
        QPainter& painter, int x, int baseline, std::string_view text, TFontStyles styles) const;
    // Whether every character of text is a glyph of this face, which
    // BlendText needs.
    bool HasGlyphs(std::string_view text) const;
    // As DrawText, straight into the pixels of target, inside clip if given.
    void BlendText(const TImageTarget& target, int x, int baseline, std::string_view text,
        TFontStyles styles, QRgb colour, const QRect* clip) const;

    const QFont& Font() const { return FFont; }
    const TTextMetrics& Metrics() const { return FMetrics; }
    int Ascent() const { return FAscent; }
    int Advance(unsigned char byte) const { return FAdvances[byte]; }

private:
    // Of without the answers by stamp.
    static const TQtFontFace& Find(const TFont& font);

    QFont FFont;
    QRawFont FRawFont;
    TTextMetrics FMetrics;
    int FAscent = 0;
    int FUnderlinePos = 0;
    int FStrikeOutPos = 0;
    int FLineWidth = 1;
    std::array<int, 256> FAdvances {};
    // Glyph of each byte in FRawFont, 0 when the face lacks it (then another
    // face draws that character).
    std::array<uint32_t, 256> FGlyphs {};
    // Coverage of each glyph, drawn the first time it is blended.
    mutable std::array<std::unique_ptr<TGlyphMask>, 256> FMasks;
};
