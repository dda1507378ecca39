#pragma once

#include "markup/HtmlSymbol.h"
#include "surface/Alignment.h"
#include "surface/Color.h"
#include "surface/FreeList.h"

#include <cstdint>
#include <string>
#include <string_view>

// One attribute of a tag: a number in Value, or a string in Name, never both.
class TAttribute {
public:
    TAttribute(THtmlSymbol which, int32_t value, std::string_view name);

    THtmlSymbol Which;
    int32_t Value;
    std::string Name; // at most 255 characters
};

// The attributes of one tag in the order written; duplicates stay.
class TAttributeList : public TFreeList<TAttribute> {
public:
    // The first attribute with the symbol, or nullptr.
    const TAttribute* FindAttribute(THtmlSymbol which) const;
};

// RRGGBB with or without one "#", as a 0x00BBGGRR colour; false when it does
// not parse.
bool ParseColor(std::string_view text, TColor& color);

// From the first ALIGN attribute: None when it is missing or unknown.
THorzAlign GetAlignAttr(const TAttributeList& attributes);
// From the first VALIGN attribute, else the default.
TVertAlign GetVAlignAttr(const TAttributeList& attributes, TVertAlign defaultAlign);
