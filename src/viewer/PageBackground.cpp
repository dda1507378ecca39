#include "viewer/PageBackground.h"

#include "document/SectionList.h"
#include "surface/OutOfMemory.h"

#include <exception>
#include <new>

namespace {

// The brush pattern of the old scroll box repeats every 8 pixels.
constexpr int BrushPatternSize = 8;

void TileBackground(
    TCanvas& canvas, const TBitmap& picture, int position, int clientWidth, int clientHeight)
{
    const TPaletteRef previous = canvas.SelectPalette(picture.Palette(), true);
    canvas.RealizePalette();
    const int width = picture.Width();
    const int height = picture.Height();
    try {
        // The first row starts at or above the top so that tiles stay where they
        // are in the document as it scrolls vertically.
        for (int y = height * (position / height) - position; y < clientHeight; y += height) {
            for (int x = 0; x < clientWidth; x += width) {
                canvas.Draw(x, y, picture);
            }
        }
    } catch (...) {
        canvas.SelectPalette(previous, true);
        canvas.RealizePalette();
        throw;
    }
    canvas.SelectPalette(previous, true);
    canvas.RealizePalette();
}

} // namespace

void PaintPageBackground(
    TCanvas& canvas, TSectionList* document, TColor colour, int position, int width, int height)
{
    const TRect client { 0, 0, width, height };
    canvas.BrushColor = colour;
    canvas.BrushStyle = TBrushStyle::bsSolid;
    canvas.SetBrushOrg(0, BrushPatternSize - position % BrushPatternSize);
    if (!document) {
        canvas.FillRect(client);
        return;
    }
    // Loading the picture below may take a while: the area is filled first.
    if (document->BackgroundImageName) {
        canvas.FillRect(client);
    }
    const TBitmap picture = document->GetBackgroundBitmap();
    if (document->ShowImages && !document->Printing && !picture.Empty()) {
        try {
            TileBackground(canvas, picture, position, width, height);
            return;
        } catch (const std::bad_alloc&) {
            NoteOutOfMemory();
        } catch (const std::exception&) {
            // A plain fill stands in for a background that cannot be drawn.
        }
    }
    canvas.FillRect(client);
}
