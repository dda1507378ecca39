#pragma once

#include "document/FontLooks.h"
#include "document/MyFont.h"

#include <string>

class TSectionList;

// A font kept as its shared look (FontLooks.h): a value that costs one
// pointer. Changing it takes the look of the changed font.
class TSharedFont {
public:
    explicit TSharedFont(const TMyFont& font)
        : FLook(&SharedLook(font, 0))
    {
    }
    explicit TSharedFont(const TSharedLook& look)
        : FLook(&look)
    {
    }

    const TSharedLook& Look() const { return *FLook; }
    const std::string& Name() const { return FLook->Name(); }
    int Size() const { return FLook->Size(); }
    TFontStyles Style() const { return FLook->Style(); }
    TColor Color() const { return FLook->Color(); }

    void Assign(const TFont& font) { FLook = &SharedLook(font, 0); }
    // As TMyFont::ApplyDefaults.
    void ApplyDefaults(const TFontDefaults& defaults, TColor color)
    {
        FLook = &FLook->WithDefaults(defaults, color);
    }

private:
    const TSharedLook* FLook;
};
