#pragma once

#include "surface/Canvas.h"
#include "surface/qt/ImageTarget.h"

#include <QTransform>

#include <optional>

class QPainter;
class TQtFontFace;

// A drawing surface over an active QPainter on any paint device: a widget, a
// QImage or a QPrinter (PDF files too). Pens are one unit wide; shapes cover
// their left and top edges but not their right and bottom ones, and a line
// leaves out its end point, as the old device contexts did. The painter
// belongs to the canvas while it lives, and its state is restored when the
// canvas goes.
class TQtCanvas : public TCanvas {
public:
    explicit TQtCanvas(QPainter& painter);
    ~TQtCanvas() override;

    TTextMetrics GetTextMetrics() override;
    int TextExtent(std::u16string_view text) override;
    int CharsInWidth(std::u16string_view text, int width, int& extent) override;
    const int* NarrowAdvances(const TFont& font) override;
    void TextOut(int x, int y, std::u16string_view text) override;
    void TextOutClipped(int x, int y, const TRect& clip, std::u16string_view text) override;
    void LineTo(int x, int y) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void FillRect(const TRect& box) override;
    void Draw(int x, int y, const TBitmap& picture) override;
    void StretchDraw(const TRect& box, const TBitmap& picture) override;
    void SetBrushOrg(int x, int y) override;
    TPaletteRef SelectPalette(TPaletteRef palette, bool background) override;
    void RealizePalette() override;
    int ColorBits() const override;
    int PixelsPerInchX() const override;
    int PixelsPerInchY() const override;
    void SetMapping(const TMapping& mapping) override;

private:
    void FontChanged() override;
    // The selected font's face; looked up once after each change of font.
    const TQtFontFace& Face() { return FFace ? *FFace : LookUpFace(); }
    const TQtFontFace& LookUpFace();
    // Draws text on the baseline, inside clip if given.
    void DrawText(int x, int baseline, std::u16string_view text, const QRect* clip);
    const std::optional<TImageTarget>& Target();
    bool BrushFills() const { return BrushStyle == TBrushStyle::bsSolid; }

    QPainter& FPainter;
    QTransform FDeviceTransform;
    const TQtFontFace* FFace = nullptr;
    TPaletteRef FPalette;
    // The image text is blended into, looked for at the first text output
    // and again after the mapping changes.
    std::optional<TImageTarget> FTarget;
    bool FTargetKnown = false;
};
