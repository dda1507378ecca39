#pragma once

#include "images/ImageDocument.h"
#include "markup/Attributes.h"
#include "surface/Alignment.h"
#include "surface/Bitmap.h"
#include "surface/Canvas.h"
#include "surface/Font.h"
#include "surface/FreeList.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// What drawing an image needs of the font run in effect at it.
struct TImageRun {
    int16_t Height; // text cell height
    int16_t Descent;
    bool IsLink;
};

// An IMG of a text block: it stands at one character of the block's text and
// is laid out like a large character.
class TImageObj {
public:
    // From the tag's SRC, ALT, ALIGN and BORDER attributes; a repeated
    // attribute replaces the earlier one.
    TImageObj(int16_t charIndex, const TAttributeList& attributes);

    // A copy that shares the picture; its Document is set by its first Measure.
    std::unique_ptr<TImageObj> Duplicate() const;

    // Fetches the picture on first need while images are shown, and sizes the
    // box from the picture (or the images-off sign) and the ALT text in `font`.
    void Measure(TImageDocument& document, TCanvas& canvas, const TFont& font);

    // Draws the box with its left edge at x on the text line whose top is topY
    // and whose baseline is baselineY. The caller has selected the run's font,
    // transparent text and baseline alignment.
    void PaintImage(TCanvas& canvas, int x, int topY, int baselineY, const TImageRun& run);

    int16_t CharIndex;
    // 32-bit, so that no picture's size wraps negative.
    int32_t BoxHeight = 0;
    int32_t BoxWidth = 0;
    std::optional<std::string> SrcName;
    std::optional<std::string> AltText;
    TVertAlign ImageAlign = TVertAlign::Bottom;
    bool Borderless = false;
    // Unassigned until first needed; may be the shared BrokenImage.
    TBitmap Picture;
    TImageDocument* Document = nullptr;
};

// The images of a text block, in the order of their CharIndex.
class TImageList : public TFreeList<TImageObj> {
public:
    // A list of copies of every image, in order.
    std::unique_ptr<TImageList> Duplicate() const;
};
