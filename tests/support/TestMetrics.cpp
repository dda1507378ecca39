/*
 * Gives tests text sizes that follow from the font alone, a screen that answers with them, and a
 * canvas that stores drawing calls instead of painting. Heights, widths and overhangs come from
 * the same few functions, so the screen and the canvas agree on a text. Each drawing method takes
 * a snapshot of the canvas state through Op, adds its own arguments and appends the result to Ops,
 * which OfKind and TextsDrawn later read in call order.
 */
#include "support/TestMetrics.h"

#include "surface/MulDiv.h"
#include "surface/UnicodeText.h"

#include <algorithm>

namespace {

int Pixels(const TFont& font)
{
    // 12 points give 12 * 96 / 72 = 16 px; 1 point gives 1.33, rounded to 1.
    return MulDiv(font.Size(), 96, 72);
}

} // namespace

TTextMetrics TestTextMetrics(const TFont& font)
{
    const int px = Pixels(font);
    TTextMetrics m;
    m.Height = px;
    m.ExternalLeading = 0;
    m.Descent = px / 4;
    m.Overhang = (font.Style() & fsItalic) ? 2 : 0;
    return m;
}

int TestAdvance(const TFont& font)
{
    return Pixels(font) / 2 + ((font.Style() & fsBold) ? 1 : 0);
}

namespace {

int CharCount(std::u16string_view text)
{
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A low surrogate adds nothing only right after a high one; a lone surrogate of either
        // kind counts as a character.
        count += IsLowSurrogate(text[i]) && i > 0 && IsHighSurrogate(text[i - 1]) ? 0 : 1;
    }
    return count;
}

} // namespace

int TestTextExtent(const TFont& font, std::u16string_view text)
{
    // The overhang is added once per text, even to an empty one: "abc" in 12 point bold italic is
    // 3 * 9 + 2 = 29.
    return CharCount(text) * TestAdvance(font) + TestTextMetrics(font).Overhang;
}

TPalette TTestScreen::SystemPalette()
{
    // Each entry tells its own index, so tests can see which entries survive.
    TPalette palette;
    palette.Entries.resize(256);
    for (int i = 0; i < 256; ++i) {
        const auto v = static_cast<uint8_t>(i);
        palette.Entries[static_cast<std::size_t>(i)] = { v, v, v, 0 };
    }
    return palette;
}

// Screen is declared before FPrevious, so it is already built when its address is installed.
TTestScreenScope::TTestScreenScope()
    : FPrevious(SetScreen(&Screen))
{
}

TTestScreenScope::~TTestScreenScope()
{
    // This runs before Screen is destroyed. Nested scopes must end in reverse order, or a dead
    // screen would be put back.
    SetScreen(FPrevious);
}

int TRecordingCanvas::CharsInWidth(std::u16string_view text, int width, int& extent)
{
    const int advance = TestAdvance(Font);
    // A plain 1 point font is 1 px high and 1 / 2 = 0 px wide, which would divide by zero below.
    if (advance <= 0) {
        // Widths that do not grow with the count are left to the search.
        return TCanvas::CharsInWidth(text, width, extent);
    }
    const int overhang = TestTextMetrics(Font).Overhang;
    // In plain 12 point, a width of 30 holds 30 / 8 = 3 characters with extent 24. The clamp keeps
    // the count at 0 when the width is far below the overhang.
    const int chars = std::clamp((width - overhang) / advance, 0, CharCount(text));
    // The units of that many characters, a pair two.
    std::size_t units = 0;
    for (int i = 0; i < chars; ++i) {
        std::size_t count = 0;
        CodePointAt(text, units, count);
        units += count;
    }
    extent = chars * advance + overhang;
    return static_cast<int>(units);
}

TDrawOp TRecordingCanvas::Op(TDrawKind kind) const
{
    TDrawOp op;
    op.Kind = kind;
    op.Font = Font;
    op.PenColor = PenColor;
    op.BrushColor = BrushColor;
    op.BrushStyle = BrushStyle;
    op.TextAlign = TextAlign;
    op.TransparentText = TransparentText;
    op.Mapping = Mapping;
    return op;
}

void TRecordingCanvas::TextOut(int x, int y, std::u16string_view text)
{
    TDrawOp op = Op(TDrawKind::Text);
    op.X = x;
    op.Y = y;
    op.Text = Utf16ToUtf8(text);
    Ops.push_back(std::move(op));
}

void TRecordingCanvas::TextOutClipped(int x, int y, const TRect& clip, std::u16string_view text)
{
    TDrawOp op = Op(TDrawKind::ClippedText);
    op.X = x;
    op.Y = y;
    op.Box = clip;
    op.Text = Utf16ToUtf8(text);
    Ops.push_back(std::move(op));
}

void TRecordingCanvas::LineTo(int x, int y)
{
    TDrawOp op = Op(TDrawKind::Line);
    // PenPos is still the start here; it moves to the end only after the line is recorded, so the
    // next line goes on from there.
    op.X = PenPos.X;
    op.Y = PenPos.Y;
    op.Box = { PenPos.X, PenPos.Y, x, y };
    Ops.push_back(std::move(op));
    PenPos = { x, y };
}

void TRecordingCanvas::Rectangle(int left, int top, int right, int bottom)
{
    TDrawOp op = Op(TDrawKind::Rectangle);
    op.Box = { left, top, right, bottom };
    Ops.push_back(std::move(op));
}

void TRecordingCanvas::Ellipse(int left, int top, int right, int bottom)
{
    TDrawOp op = Op(TDrawKind::Ellipse);
    op.Box = { left, top, right, bottom };
    Ops.push_back(std::move(op));
}

void TRecordingCanvas::FillRect(const TRect& box)
{
    TDrawOp op = Op(TDrawKind::Fill);
    op.Box = box;
    Ops.push_back(std::move(op));
}

void TRecordingCanvas::Draw(int x, int y, const TBitmap& picture)
{
    TDrawOp op = Op(TDrawKind::Picture);
    op.X = x;
    op.Y = y;
    op.Box = { x, y, x + picture.Width(), y + picture.Height() };
    op.Picture = picture;
    Ops.push_back(std::move(op));
}

void TRecordingCanvas::StretchDraw(const TRect& box, const TBitmap& picture)
{
    TDrawOp op = Op(TDrawKind::StretchedPicture);
    op.X = box.Left;
    op.Y = box.Top;
    op.Box = box;
    op.Picture = picture;
    Ops.push_back(std::move(op));
}

TPaletteRef TRecordingCanvas::SelectPalette(TPaletteRef palette, bool)
{
    // Recorded before the move below takes the parameter's value. The earlier selection is
    // returned so that the caller can put it back.
    PalettesSelected.push_back(palette);
    TPaletteRef previous = SelectedPalette;
    SelectedPalette = std::move(palette);
    return previous;
}

std::vector<TDrawOp> TRecordingCanvas::OfKind(TDrawKind kind) const
{
    std::vector<TDrawOp> result;
    for (const TDrawOp& op : Ops) {
        if (op.Kind == kind) {
            result.push_back(op);
        }
    }
    return result;
}

std::string TRecordingCanvas::TextsDrawn() const
{
    std::string result;
    for (const TDrawOp& op : Ops) {
        if (op.Kind == TDrawKind::Text || op.Kind == TDrawKind::ClippedText) {
            // Empty texts leave no separator at the start but do later: "", "a", "", "b" gives
            // "a||b".
            if (!result.empty()) {
                result += '|';
            }
            result += op.Text;
        }
    }
    return result;
}
