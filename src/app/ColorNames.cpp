/*
 * Turns colours into text and back, using one table of names for both directions. A colour without
 * a name is written as its 32 bits in hexadecimal, so what ColorToString writes, StringToColor
 * reads back as the same value. Both search the table from the front, so the first match wins.
 */
#include "app/ColorNames.h"

#include "surface/AsciiCase.h"

#include <charconv>
#include <cstdint>
#include <cstdio>

namespace {

// The number that the whole of digits writes; none for an empty text, a
// stray character or a value out of range.
template <typename T> std::optional<T> WholeNumber(std::string_view digits, int base)
{
    T value {};
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value, base);
    // from_chars stops quietly at the first character it can't use: "12x" reads 12 but leaves stop
    // before the end, so the text is refused.
    if (digits.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

} // namespace

const std::array<TNamedColor, 37> NamedColors { {
    { clBlack, "clBlack" },
    { clMaroon, "clMaroon" },
    { clGreen, "clGreen" },
    { clOlive, "clOlive" },
    { clNavy, "clNavy" },
    { clPurple, "clPurple" },
    { clTeal, "clTeal" },
    { clGray, "clGray" },
    { clSilver, "clSilver" },
    { clRed, "clRed" },
    { clLime, "clLime" },
    { clYellow, "clYellow" },
    { clBlue, "clBlue" },
    { clFuchsia, "clFuchsia" },
    { clAqua, "clAqua" },
    { clWhite, "clWhite" },
    { clScrollBar, "clScrollBar" },
    { clBackground, "clBackground" },
    { clActiveCaption, "clActiveCaption" },
    { clInactiveCaption, "clInactiveCaption" },
    { clMenu, "clMenu" },
    { clWindow, "clWindow" },
    { clWindowFrame, "clWindowFrame" },
    { clMenuText, "clMenuText" },
    { clWindowText, "clWindowText" },
    { clCaptionText, "clCaptionText" },
    { clActiveBorder, "clActiveBorder" },
    { clInactiveBorder, "clInactiveBorder" },
    { clAppWorkSpace, "clAppWorkSpace" },
    { clHighlight, "clHighlight" },
    { clHighlightText, "clHighlightText" },
    { clBtnFace, "clBtnFace" },
    { clBtnShadow, "clBtnShadow" },
    { clGrayText, "clGrayText" },
    { clBtnText, "clBtnText" },
    { clInactiveCaptionText, "clInactiveCaptionText" },
    { clBtnHighlight, "clBtnHighlight" },
} };

std::string ColorToString(TColor color)
{
    for (const TNamedColor& named : NamedColors) {
        if (named.Value == color) {
            return named.Name;
        }
    }
    // Room for "$", eight digits and the closing zero. The unsigned cast writes -1 as "$FFFFFFFF".
    char text[10];
    std::snprintf(text, sizeof text, "$%08X", static_cast<uint32_t>(color));
    return text;
}

std::optional<TColor> StringToColor(std::string_view text)
{
    const std::string upper = AsciiUpperCase(text);
    for (const TNamedColor& named : NamedColors) {
        // Both sides are raised to upper case, so "CLRED" and "clred" find the same entry.
        if (AsciiUpperCase(named.Name) == upper) {
            return named.Value;
        }
    }
    if (!text.empty() && text.front() == '$') {
        // Eight hexadecimal digits are the colour's 32 bits, negative ones included.
        const auto bits = WholeNumber<uint32_t>(text.substr(1), 16);
        // Reading into an unsigned type admits values above the signed maximum, such as
        // "$80000005"; the cast then restores the negative colour. A lone "$" and "$100000000",
        // which needs 33 bits, give none.
        return bits ? std::optional<TColor>(static_cast<TColor>(*bits)) : std::nullopt;
    }
    // A leading minus is read here, but a plus sign or a blank gives none.
    return WholeNumber<TColor>(text, 10);
}
