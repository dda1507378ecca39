#pragma once

#include "surface/Font.h"
#include "surface/NarrowAdvances.h"
#include "surface/Utf16.h"
#include "surface/qt/GlyphMask.h"

#include <QFont>
#include <QRawFont>
#include <QRgb>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class QPainter;
class QRect;
class TImageTarget;

// A font as the Qt backend measures and draws it, in the old device model:
// integer advances, a table of 256 for the characters below U+0100 and tables for the other
// characters filled block by block as they are met, each character measured when first asked for. A
// string's width is the sum of its characters' advances (a surrogate pair is one character, its
// advance on the first unit), and every glyph is drawn where those advances put it, so that
// measuring and drawing agree to the pixel. A character the face lacks is measured and drawn with
// the face Qt's font fallback (the system's font configuration) picks for it; a pictograph from
// U+1F000 to U+1FAFF with the configuration's emoji face first, a colour one where installed.
class TQtFontFace {
public:
    // Where a glyph is drawn: the glyph of font (0 this face's own, others
    // the fallbacks of FallbackFont) with its pen at x on the baseline. Font
    // -1 is a character below U+0100 the face lacks, held in Glyph.
    struct TPlacedGlyph {
        int Font;
        uint32_t Glyph;
        int X;
    };

    explicit TQtFontFace(const TFont& font);
    // Its tables point into it.
    TQtFontFace(const TQtFontFace&) = delete;
    TQtFontFace& operator=(const TQtFontFace&) = delete;

    // The face of a font, made on first use and kept while the application
    // lives. Colour, underline and strike-out do not change a face.
    static const TQtFontFace& Of(const TFont& font);

    int TextExtent(std::u16string_view text) const;
    // The most leading characters of text whose advances add up to at most
    // width, as TCanvas::CharsInWidth; extent gets their sum.
    int CharsInWidth(std::u16string_view text, int width, int& extent) const;
    // The advance of the character at text[i]; 0 for the second half of a pair.
    int AdvanceAt(std::u16string_view text, std::size_t i) const
    {
        const char16_t c = text[i];
        if (c < 256) {
            return Advance(c);
        }
        // A character of a block already met, measured before.
        if (const int advance = FBlockAdvances[c >> 8][c & 0xFF]; advance >= 0) {
            return advance;
        }
        return WideAdvanceAt(text, i);
    }
    // The glyphs of text from x on, one per character; characters below
    // U+0100 the face lacks are left to Qt's text drawing (font -1).
    void PlaceGlyphs(int x, std::u16string_view text, std::vector<TPlacedGlyph>& glyphs) const;
    const QRawFont& FallbackFont(int font) const;

    // Draws the glyphs of text from x on the baseline in the painter's pen
    // colour, with the underline and strike-out of styles.
    void DrawText(
        QPainter& painter, int x, int baseline, std::u16string_view text, TFontStyles styles) const;
    // Whether every character of text is a glyph of this face, which
    // BlendText needs.
    bool HasGlyphs(std::u16string_view text) const;
    // As DrawText, straight into the pixels of target, inside clip if given.
    void BlendText(const TImageTarget& target, int x, int baseline, std::u16string_view text,
        TFontStyles styles, QRgb colour, const QRect* clip) const;

    const QFont& Font() const { return FFont; }
    const TTextMetrics& Metrics() const { return FMetrics; }
    int Ascent() const { return FAscent; }
    // The advance of a character below U+0100.
    int Advance(char16_t c) const
    {
        const int advance = FAdvances[c];
        return advance >= 0 ? advance : MeasureNarrow(c);
    }
    // The advances below NarrowEnd as measured so far (NarrowAdvances.h).
    const int* NarrowAdvances() const { return FAdvances.data(); }

private:
    // A character from U+0100 on: its advance, the font that draws it (-1
    // until first measured) and its glyph there.
    struct TWideGlyph {
        int Advance = 0;
        int Font = -1;
        uint32_t Glyph = 0;
        std::unique_ptr<TGlyphMask> Mask;
    };
    // The advances again from NarrowEnd on, NotMeasured until measured, as
    // AdvanceAt reads them.
    struct TGlyphBlock {
        std::array<TWideGlyph, 256> Glyphs;
        std::array<int, 256> Advances;
    };

    // The advances of the eight characters at c, all below NarrowEnd, added
    // up: below 0 when one of them was not measured yet.
    int NarrowAdvanceOfEight(const char16_t* c) const
    {
        return FAdvances[c[0]] + FAdvances[c[1]] + FAdvances[c[2]] + FAdvances[c[3]]
            + FAdvances[c[4]] + FAdvances[c[5]] + FAdvances[c[6]] + FAdvances[c[7]];
    }
    // The advances of the eight characters at c added up, without a test for
    // each: below 0 when one of them was not measured yet or is half of a
    // pair (then AdvanceAt tells).
    int MeasuredAdvanceOfEight(const char16_t* c) const
    {
        int sum = 0;
        for (int k = 0; k < 8; ++k) {
            sum += FBlockAdvances[c[k] >> 8][c[k] & 0xFF];
        }
        return sum;
    }
    // Of without the answers by stamp.
    static const TQtFontFace& Find(const TFont& font);
    int WideAdvanceAt(std::u16string_view text, std::size_t i) const;
    // The character's entry, measured on first use.
    TWideGlyph& Wide(char32_t c) const;
    void Measure(char32_t c, TWideGlyph& glyph) const;
    // The glyph is drawn in font, one of FFonts (added if new).
    void TakeFallback(const QRawFont& font, uint32_t index, TWideGlyph& glyph) const;
    // Fills the entries of a character below U+0100 and gives its advance.
    int MeasureNarrow(char16_t c) const;
    // The glyph of a character below U+0100, measured on first use.
    uint32_t NarrowGlyph(char16_t c) const
    {
        Advance(c);
        return FGlyphs[c];
    }
    // The mask of a glyph of FRawFont, made on first use.
    const TGlyphMask& MaskOf(uint32_t glyph, int advance, std::unique_ptr<TGlyphMask>& mask) const;

    QFont FFont;
    QRawFont FRawFont;
    // Whether FRawFont is DrawnAsStored: then its masks need no painter.
    bool FAsStored = false;
    TTextMetrics FMetrics;
    int FAscent = 0;
    int FUnderlinePos = 0;
    int FStrikeOutPos = 0;
    int FLineWidth = 1;
    // NotMeasured until the character is first measured: a face is made for
    // every look of a page, and most use few of the 256. So far below 0 that
    // eight advances with one of it among them add up below 0, without
    // overflow.
    static constexpr int NotMeasured = -(1 << 27);
    // The characters below NarrowEnd (NarrowAdvances.h) have their advances
    // in one table.
    mutable std::array<int, NarrowEnd> FAdvances;
    // Glyph of each character below U+0100 in FRawFont, 0 when the face
    // lacks it (then another face draws that character).
    mutable std::array<uint32_t, 256> FGlyphs {};
    // Coverage of each glyph, drawn the first time it is blended.
    mutable std::array<std::unique_ptr<TGlyphMask>, 256> FMasks;
    // Blocks of 256 characters from U+0100 to U+FFFF, and the characters
    // beyond, as they are met.
    mutable std::array<std::unique_ptr<TGlyphBlock>, 256> FBlocks;
    mutable std::unordered_map<char32_t, TWideGlyph> FAstral;
    // The advances of each block: FAdvances for those below NarrowEnd, a
    // block's own once it is met, else (surrogates too) a block of
    // NotMeasured.
    static const std::array<int, 256> UnmeasuredBlock;
    mutable std::array<const int*, 256> FBlockAdvances;
    // The faces that draw what this one lacks; entry 0 is FRawFont.
    mutable std::vector<QRawFont> FFonts;
};
