/*
 * Ties a font's size to the document's: BaseSize is kept on a scale where 12 means the default
 * size, and the real size is worked out from it whenever the defaults are applied. HasDefaults
 * tests exactly what ApplyDefaults sets, so a change to one needs the same change in the other.
 */
#include "document/MyFont.h"

#include "document/SectionList.h"
#include "surface/MulDiv.h"

TMyFont::TMyFont(const TMyFont& source)
    : TFont(source)
    , BaseSize(source.BaseSize)
    , FixedPitch(source.FixedPitch)
{
}

TMyFont& TMyFont::operator=(const TMyFont& source)
{
    if (this != &source) {
        Assign(source);
    }
    return *this;
}

void TMyFont::Assign(const TFont& source)
{
    if (const TMyFont* mine = AsMyFont(source)) {
        BaseSize = mine->BaseSize;
        FixedPitch = mine->FixedPitch;
    }
    TFont::Assign(source);
}

void TMyFont::SetBaseSize(const TSectionList& document, int16_t size)
{
    BaseSize = size;
    // With a document size of 10, a size of 18 gives 10 * 18 / 12 = 15.
    SetSize(MulDiv(document.FontSize, size, 12));
}

void TMyFont::ApplyDefaults(const TSectionList& document, TColor color)
{
    if (!FixedPitch) {
        SetName(document.FontName);
    }
    SetSize(MulDiv(document.FontSize, BaseSize, 12));
    SetColor(color);
}

bool TMyFont::HasDefaults(const TSectionList& document, TColor color) const
{
    return (FixedPitch || Name() == document.FontName)
        && Size() == MulDiv(document.FontSize, BaseSize, 12) && Color() == color;
}
