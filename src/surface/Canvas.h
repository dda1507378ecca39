#pragma once

#include "surface/Bitmap.h"
#include "surface/Color.h"
#include "surface/Font.h"
#include "surface/Geometry.h"

#include <cstdint>
#include <string_view>

enum class TBrushStyle { bsSolid, bsClear };
enum class TTextAlign { Top, Baseline };

// The mapping of a printer surface: logical units from WindowOrg, WindowExt
// logical units to ViewportExt device units (anisotropic).
struct TMapping {
    TPoint WindowOrg;
    TPoint WindowExt { 1, 1 };
    TPoint ViewportExt { 1, 1 };
    bool operator==(const TMapping&) const = default;
};

// A drawing surface in the old device-context model. Text is UTF-16, a
// surrogate pair one character of two units; a string's width is the sum of its characters'
// integer advances plus the font's overhang, whatever the font's colour,
// underline or strike-out; text cells are never filled when
// TransparentText is set. Shapes exclude their right and bottom edges; a line
// does not draw its end point.
class TCanvas {
public:
    TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;
    virtual ~TCanvas() = default;

    // Tells canvases apart for what is kept for a canvas: no two canvases
    // ever have the same.
    const uint64_t Serial;
    // The selected font: every change selects the new font.
    TFont Font;
    TColor PenColor = clBlack;
    TColor BrushColor = clWhite;
    TBrushStyle BrushStyle = TBrushStyle::bsSolid;
    TTextAlign TextAlign = TTextAlign::Top;
    bool TransparentText = false;

    virtual TTextMetrics GetTextMetrics() = 0;
    // Width of the text in the selected font (GetTextExtent).
    virtual int TextExtent(std::u16string_view text) = 0;
    // The most leading characters of text whose extent is at most width (none
    // when not even the first fits); extent gets the width of those characters.
    // This default searches with TextExtent; a backend that knows its advances
    // answers in one walk.
    virtual int CharsInWidth(std::u16string_view text, int width, int& extent);
    // The advances below U+0800 of font as far as the backend has measured
    // them (NarrowAdvances.h), while the canvas lives; none (this default)
    // where extents are not just the sums of advances. Text of those
    // characters is then measured without selecting the font.
    virtual const int* NarrowAdvances(const TFont&) { return nullptr; }

    // Y is the baseline or the top of the text cell, after TextAlign.
    virtual void TextOut(int x, int y, std::u16string_view text) = 0;
    virtual void TextOutClipped(int x, int y, const TRect& clip, std::u16string_view text) = 0;

    void MoveTo(int x, int y) { PenPos = { x, y }; }
    // From the pen position to (x, y), the end point not drawn.
    virtual void LineTo(int x, int y) = 0;
    // Outline in the pen colour, inside in the brush unless the brush is clear.
    virtual void Rectangle(int left, int top, int right, int bottom) = 0;
    virtual void Ellipse(int left, int top, int right, int bottom) = 0;
    // The box in the brush colour, no outline.
    virtual void FillRect(const TRect& box) = 0;

    // The picture at its own size; transparent pixels leave the surface.
    virtual void Draw(int x, int y, const TBitmap& picture) = 0;
    // The whole picture stretched into the box (device-independent transfer).
    virtual void StretchDraw(const TRect& box, const TBitmap& picture) = 0;

    virtual void SetBrushOrg(int x, int y) = 0;
    // Selects a palette and answers the one selected before.
    virtual TPaletteRef SelectPalette(TPaletteRef palette, bool background) = 0;
    virtual void RealizePalette() = 0;

    // Colour planes times bits per pixel, and dots per inch.
    virtual int ColorBits() const = 0;
    virtual int PixelsPerInchX() const = 0;
    virtual int PixelsPerInchY() const = 0;

    virtual void SetMapping(const TMapping& mapping) = 0;

    TPoint PenPos;

protected:
    // Called whenever Font changes, so a backend can select the new font.
    virtual void FontChanged() { }
};
