#include "surface/Font.h"

TFont::TFont(const TFont& other)
    : FName(other.FName)
    , FSize(other.FSize)
    , FStyle(other.FStyle)
    , FColor(other.FColor)
    , FPitch(other.FPitch)
{
}

TFont& TFont::operator=(const TFont& other)
{
    if (this != &other) {
        Assign(other);
    }
    return *this;
}

void TFont::Assign(const TFont& source)
{
    FName = source.FName;
    FSize = source.FSize;
    FStyle = source.FStyle;
    FColor = source.FColor;
    FPitch = source.FPitch;
    Changed();
}

void TFont::SetName(const std::string& name)
{
    if (name != FName) {
        FName = name;
        Changed();
    }
}

void TFont::SetSize(int points)
{
    if (points != FSize) {
        FSize = points;
        Changed();
    }
}

void TFont::SetStyle(TFontStyles style)
{
    if (style != FStyle) {
        FStyle = style;
        Changed();
    }
}

void TFont::SetColor(TColor color)
{
    if (color != FColor) {
        FColor = color;
        Changed();
    }
}

void TFont::SetPitch(TFontPitch pitch)
{
    if (pitch != FPitch) {
        FPitch = pitch;
        Changed();
    }
}

void TFont::Changed()
{
    if (OnChange) {
        OnChange();
    }
}
