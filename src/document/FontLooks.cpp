#include "document/FontLooks.h"

#include "surface/Screen.h"

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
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
        const auto style = static_cast<TFontStyles>(font.Style() | addedStyle);
        // Runs are mostly made from a look, and a page alternates between a
        // few: the latest looks answer most questions without a copy.
        for (const TSharedLook* recent : FRecent) {
            if (recent == &font && style == font.Style()) {
                return *recent;
            }
        }
        const TMyFont* mine = AsMyFont(font);
        const int16_t baseSize = mine ? mine->BaseSize : 0;
        const bool fixedPitch = mine && mine->FixedPitch;
        for (const TSharedLook* recent : FRecent) {
            if (recent && recent->Style() == style && recent->Size() == font.Size()
                && recent->NameKey() == font.NameKey() && recent->Color() == font.Color()
                && recent->Pitch() == font.Pitch() && recent->BaseSize == baseSize
                && recent->FixedPitch == fixedPitch) {
                return *recent;
            }
        }
        TMyFont look;
        look.Assign(font);
        look.SetStyle(style);
        auto found = FLooks.find(look);
        if (found == FLooks.end()) {
            found = FLooks.insert(std::make_unique<const TSharedLook>(look)).first;
        }
        const TSharedLook* shared = found->get();
        FRecent[FNextRecent] = shared;
        FNextRecent = (FNextRecent + 1) % FRecent.size();
        return *shared;
    }

private:
    std::unordered_set<std::unique_ptr<const TSharedLook>, TLookHash, TLookEqual> FLooks;
    std::array<const TSharedLook*, 8> FRecent {};
    std::size_t FNextRecent = 0;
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

bool EqualFonts(const TMyFont& a, const TMyFont& b)
{
    return a.Color() == b.Color() && a.BaseSize == b.BaseSize && a.FixedPitch == b.FixedPitch
        && a.SameLook(b);
}

const TSharedLook& SharedLook(const TFont& font, TFontStyles addedStyle)
{
    static TLookTable table;
    return table.Find(font, addedStyle);
}
