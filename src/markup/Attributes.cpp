/*
 * Builds tag attributes and turns their text into colours and alignments. Lookups take the first
 * attribute with a symbol, and unknown values fall back instead of failing, so callers can keep
 * what they had.
 */
#include "markup/Attributes.h"

#include "surface/UnicodeText.h"

#include "surface/AsciiCase.h"
#include "surface/BoundedString.h"
#include "surface/HexDigit.h"

TAttribute::TAttribute(THtmlSymbol which, int32_t value, std::string_view name)
    : Which(which)
    , Value(value)
    , Name(BoundedUtf8(name, MaxShortString))
{
}

const TAttribute* TAttributeList::FindAttribute(THtmlSymbol which) const
{
    for (const auto& attribute : *this) {
        if (attribute->Which == which) {
            return attribute.get();
        }
    }
    return nullptr;
}

// Leaves color untouched on failure. Fewer than six digits count from the low end, so "FF" is pure
// blue; of eight digits the top two are dropped.
bool ParseColor(std::string_view text, TColor& color)
{
    std::string digits(text);
    const auto hash = digits.find('#');
    if (hash != std::string::npos) {
        digits.erase(hash, 1);
    }
    if (digits.empty() || digits.size() > 8) {
        return false;
    }
    uint32_t n = 0;
    for (char c : digits) {
        const int d = HexDigitValue(c);
        if (d < 0) {
            return false;
        }
        n = (n << 4) | static_cast<uint32_t>(d);
    }
    // Swaps red and blue while green stays in place: FF8000 becomes 0x000080FF.
    color = static_cast<TColor>(((n >> 16) & 255) + (n & 65280) + ((n & 255) << 16));
    return true;
}

THorzAlign GetAlignAttr(const TAttributeList& attributes)
{
    const TAttribute* align = attributes.FindAttribute(hsAlign);
    if (!align) {
        return THorzAlign::None;
    }
    const std::string value = AsciiLowerCase(align->Name);
    if (value == "left") {
        return THorzAlign::Left;
    }
    if (value == "center") {
        return THorzAlign::Centre;
    }
    if (value == "right") {
        return THorzAlign::Right;
    }
    // An unknown value counts as a missing one, so a caller can keep its current alignment.
    return THorzAlign::None;
}

TVertAlign GetVAlignAttr(const TAttributeList& attributes, TVertAlign defaultAlign)
{
    const TAttribute* valign = attributes.FindAttribute(hsVAlign);
    if (!valign) {
        return defaultAlign;
    }
    const std::string value = AsciiLowerCase(valign->Name);
    if (value == "top") {
        return TVertAlign::Top;
    }
    if (value == "middle") {
        return TVertAlign::Middle;
    }
    if (value == "bottom") {
        return TVertAlign::Bottom;
    }
    // A word other than these three also gives the caller's default.
    return defaultAlign;
}
