/*
 * Keeps fonts in a fixed array where popping only lowers FTop and leaves the slot filled. A link
 * or fixed-pitch push first tries TakeBack on that slot; if it does not fit, PushAs copies the
 * font below, the caller changes it and MadeTop records the result. Looks are cached in each entry
 * for as long as the font's key stays the same.
 */
#include "reader/FontStack.h"

#include "document/SectionList.h"

TFontStack::TFontStack(std::unique_ptr<TMyFont> base)
{
    FEntries[0].Font = *base;
}

const TSharedLook& TFontStack::TEntry::FindLook(TFontStyles added)
{
    // Only the eight sets of style marks have a cache slot; larger values are looked up each time.
    if (added >= Looks.size()) {
        return SharedLook(Font, added);
    }
    const TFontKey key = KeyOf(Font);
    if (!(LooksFor == key)) {
        Looks = {};
        LooksFor = key;
    }
    const TSharedLook*& look = Looks[added];
    if (!look) {
        look = &SharedLook(Font, added);
    }
    return *look;
}

void TFontStack::TEntry::CopyFont(const TEntry& source)
{
    Font = source.Font;
    LooksFor = source.LooksFor;
    Looks = source.Looks;
}

bool TFontStack::PushFont()
{
    if (Full()) {
        return false;
    }
    FEntries[FTop].CopyFont(FEntries[FTop - 1]);
    FEntries[FTop].PushedAs = TPushed::Other;
    ++FTop;
    return true;
}

bool TFontStack::PushFont(std::unique_ptr<TMyFont> font)
{
    if (Full()) {
        return false;
    }
    // The old looks stay behind, but LooksFor no longer matches a font with another key, so they
    // are not used.
    FEntries[FTop].Font = *font;
    FEntries[FTop].PushedAs = TPushed::Other;
    ++FTop;
    return true;
}

bool TFontStack::TakeBack(TPushed as, uint32_t with)
{
    TEntry& slot = FEntries[FTop];
    // Comparing Made with the present key rejects a slot whose font was changed after it was
    // pushed.
    if (slot.PushedAs != as || slot.PushedWith != with
        || !(slot.PushedOn == KeyOf(FEntries[FTop - 1].Font)) || !(slot.Made == KeyOf(slot.Font))) {
        return false;
    }
    ++FTop;
    return true;
}

TMyFont& TFontStack::PushAs(TPushed as, uint32_t with)
{
    TEntry& slot = FEntries[FTop];
    slot.CopyFont(FEntries[FTop - 1]);
    slot.PushedAs = as;
    slot.PushedWith = with;
    slot.PushedOn = KeyOf(FEntries[FTop - 1].Font);
    ++FTop;
    return slot.Font;
}

void TFontStack::MadeTop()
{
    FEntries[FTop - 1].Made = KeyOf(Top());
}

bool TFontStack::PushLinkFont(TColor color)
{
    if (Full()) {
        return false;
    }
    const auto with = static_cast<uint32_t>(color);
    if (!TakeBack(TPushed::Link, with)) {
        TMyFont& font = PushAs(TPushed::Link, with);
        font.SetStyle(font.Style() | fsUnderline);
        font.SetColor(color);
        MadeTop();
    }
    return true;
}

bool TFontStack::PushFixedPitchFont(const TSectionList& document)
{
    if (Full()) {
        return false;
    }
    const auto size = static_cast<uint32_t>(document.FontSize);
    if (!TakeBack(TPushed::FixedPitch, size)) {
        TMyFont& font = PushAs(TPushed::FixedPitch, size);
        font.SetName("Courier New");
        font.SetBaseSize(document, 10);
        font.FixedPitch = true;
        MadeTop();
    }
    return true;
}

void TFontStack::PopFont()
{
    if (FTop > 1) {
        --FTop;
    }
}
