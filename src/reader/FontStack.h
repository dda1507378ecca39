#pragma once

#include "document/FontLooks.h"
#include "document/MyFont.h"
#include "surface/Color.h"

#include <array>
#include <cstdint>
#include <memory>

class TSectionList;

// The fonts in effect while a page is read, numbered 1 to Capacity; entry 1 is
// the base font of the reading and is never popped. The stack holds its fonts
// in place, so pushing and popping allocate nothing. Each entry keeps the
// looks of its font with the style marks added, and a popped entry stays in
// place: a link or fixed-pitch font pushed again on the same font below takes
// it back with its looks, so style marks and links cost no lookup.
class TFontStack {
public:
    static constexpr int Capacity = 25;

    // Makes `base` entry 1.
    explicit TFontStack(std::unique_ptr<TMyFont> base);

    int FontTop() const { return FTop; }
    TMyFont& Top() { return FEntries[FTop - 1].Font; }
    // Entry n, 1 to FontTop.
    TMyFont& At(int n) { return FEntries[n - 1].Font; }
    bool Full() const { return FTop == Capacity; }
    // The look of the top font with `added` added to its style.
    const TSharedLook& TopLook(TFontStyles added) { return FEntries[FTop - 1].Look(added); }

    // A copy of the top font on top; false, and nothing changes, when full.
    bool PushFont();
    // Puts a copy of `font` on top; false, and nothing changes, when full.
    bool PushFont(std::unique_ptr<TMyFont> font);
    // The top font underlined in `color`, as a link shows; false when full.
    bool PushLinkFont(TColor color);
    // The top font in the fixed-pitch face at base size 10; false when full.
    bool PushFixedPitchFont(const TSectionList& document);
    // Drops the top font; the base font stays.
    void PopFont();

private:
    // What the looks of a font follow besides its stamp.
    struct TFontKey {
        uint64_t Stamp = 0;
        int16_t BaseSize = 0;
        bool FixedPitch = false;
        bool operator==(const TFontKey&) const = default;
    };
    static TFontKey KeyOf(const TMyFont& font)
    {
        return { font.Stamp(), font.BaseSize, font.FixedPitch };
    }

    enum class TPushed : uint8_t { Other, Link, FixedPitch };

    struct TEntry {
        // Inline for the look found before, which nearly every call asks for.
        const TSharedLook& Look(TFontStyles added)
        {
            if (added < Looks.size() && Looks[added] && LooksFor == KeyOf(Font)) {
                return *Looks[added];
            }
            return FindLook(added);
        }
        const TSharedLook& FindLook(TFontStyles added);
        // Takes source's font and the looks found for it.
        void CopyFont(const TEntry& source);

        TMyFont Font;
        // The looks of Font with each set of the three style marks added,
        // found for the font that LooksFor tells.
        TFontKey LooksFor;
        std::array<const TSharedLook*, 8> Looks {};
        // How the entry was last pushed (with the link colour or the
        // document's font size), on which font below, and the font it was
        // made: what taking it back again needs.
        TPushed PushedAs = TPushed::Other;
        uint32_t PushedWith = 0;
        TFontKey PushedOn;
        TFontKey Made;
    };

    // Whether the slot above the top was last pushed as `as` on the top font
    // as it is now, and still holds the font it was made; if so it is the top.
    bool TakeBack(TPushed as, uint32_t with);
    // The slot above the top, now the top, takes the font below and remembers
    // how it is being pushed; the caller then changes the font.
    TMyFont& PushAs(TPushed as, uint32_t with);
    // The new top font is as made.
    void MadeTop();

    std::array<TEntry, Capacity> FEntries;
    int FTop = 1;
};
