#include "images/ImageObj.h"
#include "surface/UnicodeText.h"

#include "images/Resources.h"
#include "surface/AsciiCase.h"
#include "surface/MulDiv.h"

#include <algorithm>

TImageObj::TImageObj(int16_t charIndex, const TAttributeList& attributes)
    : CharIndex(charIndex)
{
    for (const auto& attribute : attributes) {
        switch (attribute->Which) {
        case hsSrc:
            SrcName = attribute->Name;
            break;
        case hsAlt:
            AltText = attribute->Name;
            break;
        case hsAlign: {
            const std::string align = AsciiUpperCase(attribute->Name);
            if (align == "TOP") {
                ImageAlign = TVertAlign::Top;
            } else if (align == "MIDDLE") {
                ImageAlign = TVertAlign::Middle;
            }
            break;
        }
        case hsBorder:
            Borderless = attribute->Value == 0;
            break;
        default:
            break;
        }
    }
}

std::unique_ptr<TImageObj> TImageObj::Duplicate() const
{
    auto copy = std::make_unique<TImageObj>(CharIndex, TAttributeList());
    copy->BoxHeight = BoxHeight;
    copy->BoxWidth = BoxWidth;
    copy->SrcName = SrcName;
    copy->AltText = AltText;
    copy->ImageAlign = ImageAlign;
    copy->Borderless = Borderless;
    // A print copy of the broken-image sign is a picture of its own, so the
    // copy prints the sign without the ALT text that stands beside it on screen.
    copy->Picture = Picture.SameImage(BrokenImage()) ? Picture.Copy() : Picture;
    return copy;
}

void TImageObj::Measure(TImageDocument& document, TCanvas& canvas, const TFont& font)
{
    Document = &document;
    const bool shown = document.ImagesShown();
    // A picture once obtained is kept, also while images are off, so that
    // switching images back on reads nothing again.
    if (shown && !Picture.Assigned()) {
        Picture = document.GetBitmap(SrcName);
        if (!Picture.Assigned()) {
            Picture = BrokenImage();
        }
    }
    const TBitmap& picture = shown ? Picture : ImagesOffImage();
    BoxHeight = picture.Height() + 2;
    BoxWidth = picture.Width();
    if (AltText && (!shown || picture.SameImage(BrokenImage()))) {
        canvas.Font = font;
        BoxWidth += canvas.TextExtent(Utf8ToUtf16(*AltText)) + 4;
        BoxHeight = std::max(BoxHeight, canvas.GetTextMetrics().Height);
    }
}

std::unique_ptr<TImageList> TImageList::Duplicate() const
{
    auto copy = std::make_unique<TImageList>();
    for (const auto& image : *this) {
        copy->Add(image->Duplicate());
    }
    return copy;
}
