#include "images/ImageLibrary.h"
#include "images/ImageObj.h"
#include "images/Resources.h"
#include "surface/UnicodeText.h"

namespace {

// Where the picture and the box (frame and ALT text) start, for the image's
// vertical alignment.
struct TImagePlace {
    int PictureTop;
    int BoxTop;
};

TImagePlace PlaceImage(const TImageObj& image, int topY, int baselineY, const TImageRun& run)
{
    switch (image.ImageAlign) {
    case TVertAlign::Top:
        return { topY + 1, topY };
    case TVertAlign::Middle: {
        // Centred on the middle of the text cell, not on the baseline.
        const int middle = baselineY + run.Descent - run.Height / 2 - image.BoxHeight / 2;
        return { middle + 1, middle };
    }
    case TVertAlign::Bottom:
        break;
    }
    return { baselineY - image.BoxHeight + 2, baselineY - image.BoxHeight + 1 };
}

void PutOnScreen(TCanvas& canvas, int x, int y, const TBitmap& picture)
{
    // Only a 256-colour screen maps picture colours through a palette.
    if (DisplayBits != 8) {
        canvas.Draw(x, y, picture);
        return;
    }
    TPaletteRef previous = canvas.SelectPalette(picture.Palette(), true);
    canvas.RealizePalette();
    canvas.Draw(x, y, picture);
    canvas.SelectPalette(std::move(previous), true);
    canvas.RealizePalette();
}

void PutOnPrinter(TCanvas& canvas, int x, int y, const TBitmap& picture)
{
    // The printer surface is scaled from screen pixels, so the picture's own
    // size there is its size on screen.
    canvas.SelectPalette(picture.Palette(), false);
    canvas.RealizePalette();
    canvas.StretchDraw({ x, y, x + picture.Width(), y + picture.Height() }, picture);
}

} // namespace

void TImageObj::PaintImage(TCanvas& canvas, int x, int topY, int baselineY, const TImageRun& run)
{
    // An image that was never measured has no box to draw.
    if (!Document) {
        return;
    }
    const bool shown = Document->ImagesShown();
    const TBitmap& picture = shown && Picture.Assigned() ? Picture : ImagesOffImage();
    canvas.BrushStyle = TBrushStyle::bsClear;
    const TImagePlace place = PlaceImage(*this, topY, baselineY, run);

    if (Document->IsPrintCopy()) {
        PutOnPrinter(canvas, x, place.PictureTop, picture);
    } else {
        PutOnScreen(canvas, x, place.PictureTop, picture);
    }

    const TRect frame { x, place.BoxTop, x + BoxWidth, place.BoxTop + BoxHeight };
    const bool broken = picture.SameImage(BrokenImage());
    if (AltText && (!shown || broken)) {
        canvas.PenColor = run.IsLink ? Document->LinkColor() : Document->TextColor();
        // Centres the text cell on the box.
        const int offset = BoxHeight / 2 - run.Height / 2 + run.Descent;
        const int baseline = ImageAlign == TVertAlign::Top || ImageAlign == TVertAlign::Middle
            ? place.BoxTop + BoxHeight - offset
            : baselineY - offset;
        canvas.TextOut(x + picture.Width() + 2, baseline, Utf8ToUtf16(*AltText));
        canvas.Rectangle(frame.Left, frame.Top, frame.Right, frame.Bottom);
        return;
    }
    if (run.IsLink && !(shown && Borderless && !broken)) {
        canvas.PenColor = Document->LinkColor();
        canvas.Rectangle(frame.Left, frame.Top, frame.Right, frame.Bottom);
    }
}
