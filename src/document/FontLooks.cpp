#include "document/FontLooks.h"

#include "document/SectionList.h"
#include "surface/RecentEntries.h"
#include "surface/Screen.h"

#include <array>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <typeinfo>
#include <unordered_set>

namespace {

struct TLookHash {
    using is_transparent = void;
    std::size_t operator()(const TMyFont& font) const
    {
        std::size_t hash = std::hash<const std::string*>()(font.NameKey());
        for (const std::size_t part : { std::size_t(font.Size()), std::size_t(font.Style()),
                 std::size_t(font.Color()), std::size_t(font.Pitch()), std::size_t(font.BaseSize),
                 std::size_t(font.FixedPitch) }) {
            hash = hash * 31 + part;
        }
        return hash;
    }
    std::size_t operator()(const std::unique_ptr<const TSharedLook>& font) const
    {
        return (*this)(*font);
    }
};

struct TLookEqual {
    using is_transparent = void;
    static const TMyFont& Of(const TMyFont& font) { return font; }
    static const TMyFont& Of(const std::unique_ptr<const TSharedLook>& font) { return *font; }
    template <typename A, typename B> bool operator()(const A& a, const B& b) const
    {
        return EqualFonts(Of(a), Of(b));
    }
};

class TLookTable {
public:
    const TSharedLook& Find(const TFont& font, TFontStyles addedStyle)
    {
        const TMyFont* mine = AsMyFont(font);
        const int16_t baseSize = mine ? mine->BaseSize : 0;
        const bool fixedPitch = mine && mine->FixedPitch;
        // The reader asks again and again with the few fonts of its stack
        // while they do not change, and runs are made from looks.
        TAnswer& answer = FAnswers[(font.Stamp() + addedStyle * 7u) % FAnswers.size()];
        if (answer.Stamp == font.Stamp() && answer.AddedStyle == addedStyle
            && answer.BaseSize == baseSize && answer.FixedPitch == fixedPitch) {
            return *answer.Look;
        }
        const TSharedLook& look = Lookup(font, addedStyle, baseSize, fixedPitch);
        answer = { &look, font.Stamp(), baseSize, addedStyle, fixedPitch };
        return look;
    }

private:
    // Stamps start at 1, so an empty answer matches no font.
    struct TAnswer {
        const TSharedLook* Look = nullptr;
        uint64_t Stamp = 0;
        int16_t BaseSize = 0;
        TFontStyles AddedStyle = 0;
        bool FixedPitch = false;
    };

    // Kept out of Find, which then answers a known font without a frame.
    [[gnu::noinline]] const TSharedLook& Lookup(
        const TFont& font, TFontStyles addedStyle, int16_t baseSize, bool fixedPitch)
    {
        const auto style = static_cast<TFontStyles>(font.Style() | addedStyle);
        // A page alternates between a few looks: the latest ones answer most
        // new fonts without a copy.
        if (const auto* recent = FRecent.Find([&](const TSharedLook* look) {
                return look && look->Style() == style && look->Size() == font.Size()
                    && look->NameKey() == font.NameKey() && look->Color() == font.Color()
                    && look->Pitch() == font.Pitch() && look->BaseSize == baseSize
                    && look->FixedPitch == fixedPitch;
            })) {
            return **recent;
        }
        TMyFont look;
        look.Assign(font);
        look.SetStyle(style);
        auto found = FLooks.find(look);
        if (found == FLooks.end()) {
            found = FLooks.insert(std::make_unique<const TSharedLook>(look)).first;
        }
        const TSharedLook* shared = found->get();
        FRecent.Add(shared);
        return *shared;
    }

    std::unordered_set<std::unique_ptr<const TSharedLook>, TLookHash, TLookEqual> FLooks;
    std::array<TAnswer, 32> FAnswers {};
    TRecentEntries<const TSharedLook*, 8> FRecent;
};

} // namespace

const TTextMetrics& TSharedLook::ScreenMetrics() const
{
    const uint64_t screen = ScreenGeneration();
    if (FMeasuredOn != screen) {
        FMetrics = Screen().GetTextMetrics(*this);
        FMeasuredOn = screen;
    }
    return FMetrics;
}

const TMeasuredLook& TSharedLook::MeasureOnScreen() const
{
    // A run keeps the metrics of its screen: what it showed stays.
    static std::deque<TMeasuredLook> kept;
    FMeasured = &kept.emplace_back(TMeasuredLook { *this, TRunMetrics::Of(ScreenMetrics()) });
    FMeasuredLookOn = ScreenGeneration();
    return *FMeasured;
}

namespace {

// Every section refreshed asks with its document's face, so the last answer
// is kept.
const std::string* DefaultsName(const std::string& name)
{
    static const std::string* last = nullptr;
    if (!last || *last != name) {
        last = TFont::NameKeyOf(name);
    }
    return last;
}

} // namespace

TFontDefaults::TFontDefaults(const TSectionList& document)
    : Document(document)
    , Name(DefaultsName(document.FontName))
    , Size(document.FontSize)
    , Color(document.FontColor)
    , LinkColor(document.HotSpotColor)
{
}

const TSharedLook& TSharedLook::Refresh(const TFontDefaults& defaults, TColor color) const
{
    const TSectionList& document = defaults.Document;
    if (HasDefaults(document, color)) {
        FDefaulted = this;
    } else {
        TMyFont refreshed(*this);
        refreshed.ApplyDefaults(document, color);
        FDefaulted = &SharedLook(refreshed, 0);
    }
    FDefaultsName = defaults.Name;
    FDefaultsSize = defaults.Size;
    FDefaultsColor = color;
    return *FDefaulted;
}

bool EqualFonts(const TMyFont& a, const TMyFont& b)
{
    return a.Color() == b.Color() && a.BaseSize == b.BaseSize && a.FixedPitch == b.FixedPitch
        && a.SameLook(b);
}

const TSharedLook& SharedLook(const TFont& font, TFontStyles addedStyle)
{
    // A look that has the added style already is its own answer: the table
    // made it, and holds one look of each.
    if (typeid(font) == typeid(TSharedLook) && (font.Style() | addedStyle) == font.Style()) {
        return static_cast<const TSharedLook&>(font);
    }
    // One table for the program: looks live as long as it does and are shared
    // by every document, print copies too, which hold them by pointer.
    static TLookTable table;
    return table.Find(font, addedStyle);
}
