/*
 * Draws a laid-out text section and finds the link under a point. Paint steps down the section's
 * lines, skipping those outside the visible band, and gives each remaining one to PaintPieces,
 * which cuts it where the font changes or an image stands. The first line also goes to PaintMarker
 * for its list number or bullet. Painting and LinkAt both rely on the lines that layout left
 * behind, so layout has to come first.
 */
#include "document/PreFormated.h"
#include "document/Section.h"
#include "document/SectionList.h"
#include "surface/BoundedString.h"
#include "surface/MulDiv.h"
#include "surface/UnicodeText.h"

#include <algorithm>
#include <string>

namespace {

// Pixels to the left of the line's start: a number ends 5 before it, a bullet reaches from 10 to 5
// before it.
constexpr int NumberGap = 5;
constexpr int BulletLeft = 10;
constexpr int BulletRight = 5;

bool IsDefaultBackground(TColor color)
{
    return color == clBtnFace || color == clWindow;
}

// Bullets cycle red, navy, maroon over the first six levels.
bool BulletColor(int level, TColor& color)
{
    constexpr TColor Colors[] = { clRed, clNavy, clMaroon };
    // Level 4 gives 4 % 3 = 1, navy. Outside 0 to 5 the caller's color stays as it was.
    if (level < 0 || level > 5) {
        return false;
    }
    color = Colors[level % 3];
    return true;
}

} // namespace

TCoord TSection::Paint(TCanvas& canvas, const TRect& clipRect, int16_t clipWidth, int x, TCoord y)
{
    // Fixed before anything is drawn, so the caller gets the same next position for a skipped, cut
    // or fully painted section.
    const TCoord bottom = CoordSum(int64_t { y } + BlockHeight);
    // Outside a document there are no page colours to draw markers with.
    if (bottom < clipRect.Top || y >= clipRect.Bottom || !Document) {
        return bottom;
    }
    canvas.TransparentText = true;
    canvas.TextAlign = TTextAlign::Baseline;
    // Only preformatted text is cut at the clip width; other sections pass a null clip to
    // PaintPieces.
    const bool clipped = dynamic_cast<const TPreFormated*>(this) != nullptr;
    const bool stopAtBottom = Document->Printing && Document->StopAtPageBottom;
    // Wide enough that no line near the largest coordinate wraps it.
    int64_t r = y;
    for (int i = 0; i < LineList.Count(); ++i) {
        const LineRec& line = *LineList[i];
        // While printing, a line that does not fit belongs on the next page.
        if (stopAtBottom && r + line.FullHeight() > clipRect.Bottom) {
            // A line at 950 with height 60 would end at 1010, so on a page ending at 1000 it is
            // left out, with all lines after it.
            break;
        }
        // Lines draw inside their own height: those past the band are done
        // with, those above it are stepped over.
        if (r >= clipRect.Bottom) {
            break;
        }
        // A line that just touches the top of the band is still drawn.
        if (r + line.FullHeight() < clipRect.Top) {
            r += line.FullHeight();
            continue;
        }
        const TCoord lineTop = CoordSum(r);
        // A painted line advances by its three parts, a skipped one by FullHeight; if the sums
        // differed, the lines below would shift with the scroll position.
        r += line.TextHeight + line.ExtraAbove;
        const TCoord textBottom = CoordSum(r);
        const int x0 = x + line.StartX;
        // If the first line lies above the band, the loop has already passed it and no marker is
        // drawn.
        if (i == 0) {
            PaintMarker(canvas, line, x0, textBottom);
        }
        // Starts at the section's left edge, not at the line's indent, and includes the extra
        // space above the text.
        const TRect clip { x, lineTop, x + clipWidth, textBottom };
        PaintPieces(canvas, line, clipped ? &clip : nullptr, x0, textBottom);
        r += line.ExtraBelow;
    }
    return bottom;
}

// Here x0 is where the line's text starts and r is its bottom; the marker goes to the left of x0.
// Document is used unchecked because Paint has already returned without one.
void TSection::PaintMarker(TCanvas& canvas, const LineRec& line, int x0, int r)
{
    if (ListKind == TListKind::Ordered) {
        SelectFont(canvas, ItemFont.Look());
        const std::u16string number = Latin1ToUtf16(std::to_string(ItemNumber) + ".");
        // Right-aligned, so that "9." and "10." end at the same place: with x0 at 100 and a text
        // 18 wide, drawing starts at 77. The font must be selected before the text is measured.
        canvas.TextOut(x0 - NumberGap - canvas.TextExtent(number), r - line.LineDescent, number);
    } else if (ListKind == TListKind::Unordered) {
        const TColor background = Document->Background;
        if (IsDefaultBackground(background)) {
            TColor color = 0;
            // Deeper levels keep the canvas's colours; setting a brush colour
            // makes the brush solid again.
            if (BulletColor(ListLevel, color)) {
                canvas.BrushColor = color;
                canvas.BrushStyle = TBrushStyle::bsSolid;
                canvas.PenColor = color;
            }
        } else {
            // A ring in the text colour shows on any background.
            canvas.PenColor = Document->FontColor;
            canvas.BrushStyle = TBrushStyle::bsClear;
        }
        // With r at 116 and a text height of 16 the middle is 108, and the bullet covers 106 to
        // 111, as high as it is wide.
        const int middle = r - line.TextHeight / 2;
        canvas.Ellipse(x0 - BulletLeft, middle - 2, x0 - BulletRight, middle + 3);
        // Whichever branch ran, the page's colours return here, so that the bullet's do not carry
        // over to later drawing.
        canvas.BrushColor = background;
        canvas.BrushStyle = TBrushStyle::bsSolid;
        canvas.PenColor = Document->FontColor;
    }
}

void TSection::PaintPieces(TCanvas& canvas, const LineRec& line, const TRect* clip, int x0, int r)
{
    canvas.TransparentText = true;
    // One baseline serves the whole line, so pieces in different fonts stand level.
    const int baseline = r - line.LineDescent;
    int penX = x0;
    int index = line.StartIndex;
    int remaining = line.CharCount;
    TRunWalk runs(*FontRuns, index);
    while (remaining > 0) {
        const int runLeft = runs.RunLengthAt(index, TextLen) - 1;
        const int imageLeft = DistanceToImage(index) - 1;
        const TFontObj& run = runs.RunAt(index);
        const int16_t overhang = run.Overhang();
        SelectFont(canvas, run.Font.Look());
        // DistanceToImage is 0 when the image stands at index itself, which becomes -1 here. An
        // image takes up one character of the text, so index and remaining move by one.
        if (imageLeft == -1) {
            TImageObj* image = ImageAt(index);
            image->PaintImage(canvas, penX, r - line.TextHeight, baseline,
                TImageRun { run.Height(), run.Descent(), run.Link.has_value() });
            penX += image->BoxWidth;
            ++index;
            --remaining;
            continue;
        }
        // With 7 characters left in the run and an image 4 ahead, min(6, 3) + 1 gives 4, stopping
        // just before the image. The line's own end caps it further.
        const int count = std::min(std::min(runLeft, imageLeft) + 1, remaining);
        const std::u16string_view piece(Text.data() + index, static_cast<std::size_t>(count));
        if (clip) {
            canvas.TextOutClipped(penX - overhang / 2, baseline, *clip, piece);
        } else {
            canvas.TextOut(penX - overhang / 2, baseline, piece);
        }
        // The overhang is taken out of the advance and half of it out of the start: an extent of
        // 50 with overhang 4 is drawn 2 to the left and moves the pen by 46.
        penX += canvas.TextExtent(piece) - overhang;
        index += count;
        remaining -= count;
    }
}

// Takes x from the section's left edge. When it returns false, url is left unchanged.
bool TSection::LinkAt(TCanvas& canvas, int x, TCoord y, std::string& url)
{
    TCoord lineTop = 0;
    const LineRec* line = LineAt(y, lineTop);
    if (!line || x < line->StartX) {
        return false;
    }
    // The count of characters that fit before x is also the offset of the one under x; a count
    // reaching CharCount means x is past the text.
    const int k = CharsThatFit(canvas, x - line->StartX, line->StartIndex, line->CharCount);
    if (k >= line->CharCount) {
        return false;
    }
    int runIndex = 0;
    const TFontObj* run = FontRuns->RunAt(line->StartIndex + k, runIndex);
    if (!run->Link) {
        return false;
    }
    url = BoundedUtf8(*run->Link, MaxShortString);
    return true;
}
