#pragma once

#include "surface/Canvas.h"
#include "surface/Screen.h"

#include <string>
#include <string_view>
#include <vector>

// Font metrics that can be worked out by hand: for px = MulDiv(points, 96, 72),
// height px, no external leading, descent px / 4, every character px / 2 wide
// (one more when bold), overhang 2 when italic. A surrogate pair is one
// character.
TTextMetrics TestTextMetrics(const TFont& font);
int TestAdvance(const TFont& font);
int TestTextExtent(const TFont& font, std::u16string_view text);

// A screen with the test metrics and a chosen colour depth.
class TTestScreen : public TScreen {
public:
    TTextMetrics GetTextMetrics(const TFont& font) override { return TestTextMetrics(font); }
    int TextExtent(const TFont& font, std::u16string_view text) override
    {
        return TestTextExtent(font, text);
    }
    int ColorBits() override { return Bits; }
    TPalette SystemPalette() override;

    int Bits = 24;
};

// Installs a test screen for the lifetime of the object.
class TTestScreenScope {
public:
    TTestScreenScope();
    ~TTestScreenScope();
    TTestScreenScope(const TTestScreenScope&) = delete;
    TTestScreenScope& operator=(const TTestScreenScope&) = delete;

    TTestScreen Screen;

private:
    TScreen* FPrevious;
};

enum class TDrawKind {
    Text,
    ClippedText,
    Line,
    Rectangle,
    Ellipse,
    Fill,
    Picture,
    StretchedPicture
};

// One drawing operation with the canvas state it was drawn in.
struct TDrawOp {
    TDrawKind Kind = TDrawKind::Text;
    int X = 0; // text and pictures: the position; lines: the start
    int Y = 0;
    // Shapes, fills, stretched pictures, the clip of clipped text; lines: the
    // end in Right, Bottom.
    TRect Box;
    std::string Text; // in UTF-8
    TFont Font;
    TColor PenColor = 0;
    TColor BrushColor = 0;
    TBrushStyle BrushStyle = TBrushStyle::bsSolid;
    TTextAlign TextAlign = TTextAlign::Top;
    bool TransparentText = false;
    TBitmap Picture;
    TMapping Mapping;
};

// A canvas with the test metrics that records what is drawn on it.
class TRecordingCanvas : public TCanvas {
public:
    TTextMetrics GetTextMetrics() override { return TestTextMetrics(Font); }
    int TextExtent(std::u16string_view text) override { return TestTextExtent(Font, text); }
    int CharsInWidth(std::u16string_view text, int width, int& extent) override;
    void TextOut(int x, int y, std::u16string_view text) override;
    void TextOutClipped(int x, int y, const TRect& clip, std::u16string_view text) override;
    void LineTo(int x, int y) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void FillRect(const TRect& box) override;
    void Draw(int x, int y, const TBitmap& picture) override;
    void StretchDraw(const TRect& box, const TBitmap& picture) override;
    void SetBrushOrg(int x, int y) override { BrushOrg = { x, y }; }
    TPaletteRef SelectPalette(TPaletteRef palette, bool background) override;
    void RealizePalette() override { ++RealizeCount; }
    int ColorBits() const override { return Bits; }
    int PixelsPerInchX() const override { return Dpi; }
    int PixelsPerInchY() const override { return Dpi; }
    void SetMapping(const TMapping& mapping) override { Mapping = mapping; }

    // The recorded operations of one kind, in order.
    std::vector<TDrawOp> OfKind(TDrawKind kind) const;
    // Texts drawn, in order, joined by "|".
    std::string TextsDrawn() const;

    std::vector<TDrawOp> Ops;
    std::vector<TPaletteRef> PalettesSelected;
    TPaletteRef SelectedPalette;
    int RealizeCount = 0;
    TPoint BrushOrg;
    TMapping Mapping;
    int Bits = 24;
    int Dpi = 96;

private:
    TDrawOp Op(TDrawKind kind) const;
};
