#pragma once

#include "surface/Font.h"

#include <cstdint>
#include <typeinfo>

class TSectionList;

// A font that also knows its size on the 12-point scale of the document's
// default size, and whether its face must survive the document's defaults.
class TMyFont : public TFont {
public:
    TMyFont() = default;
    TMyFont(const TMyFont& source);
    TMyFont& operator=(const TMyFont& source);

    // Takes BaseSize and FixedPitch along only from another TMyFont.
    void Assign(const TFont& source) override;

    void SetBaseSize(const TSectionList& document, int16_t size);
    // Face (unless fixed) and size from the document's defaults; style stays.
    void ApplyDefaults(const TSectionList& document, TColor color);
    // ApplyDefaults would change nothing.
    bool HasDefaults(const TSectionList& document, TColor color) const;

    int16_t BaseSize = 0;
    bool FixedPitch = false;
};

// The TMyFont that font is, or none; fonts are asked this for every run made,
// so the exact class is checked before the cast that looks further.
inline const TMyFont* AsMyFont(const TFont& font)
{
    if (typeid(font) == typeid(TMyFont)) {
        return static_cast<const TMyFont*>(&font);
    }
    return dynamic_cast<const TMyFont*>(&font);
}
