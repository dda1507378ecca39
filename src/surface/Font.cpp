#include "surface/Font.h"
#include "surface/RecentEntries.h"

#include <cstddef>
#include <string_view>
#include <unordered_set>

namespace {

struct TNameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const
    {
        return std::hash<std::string_view>()(name);
    }
};

// Every face name a font has held, kept while the program runs: a page
// names a handful of faces, and fonts are copied and compared far more often
// than they are named.
const std::string* StoredName(std::string_view name)
{
    static auto& names = *new std::unordered_set<std::string, TNameHash, std::equal_to<>>;
    // Mostly one of the last few names, as each section asks for its
    // document's face and the reader names the fixed-pitch one.
    static TRecentEntries<const std::string*, 4> recent;
    if (const auto* stored
        = recent.Find([name](const std::string* entry) { return entry && *entry == name; })) {
        return *stored;
    }
    auto found = names.find(name);
    if (found == names.end()) {
        found = names.emplace(name).first;
    }
    recent.Add(&*found);
    return &*found;
}

} // namespace

const std::string* TFont::NameKeyOf(std::string_view name)
{
    return StoredName(name);
}

const std::string* TFont::SystemName()
{
    static const std::string* const name = StoredName("System");
    return name;
}

TFont::TFont(const TFont& other)
    : FName(other.FName)
    , FSize(other.FSize)
    , FStyle(other.FStyle)
    , FColor(other.FColor)
    , FPitch(other.FPitch)
    , FStamp(other.FStamp)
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
    FStamp = source.FStamp;
    Notify();
}

void TFont::SetName(const std::string& name)
{
    if (name != *FName) {
        FName = StoredName(name);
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

uint64_t TFont::NewStamp()
{
    static uint64_t last = 0;
    return ++last;
}

void TFont::Changed()
{
    FStamp = NewStamp();
    Notify();
}

void TFont::Notify()
{
    if (OnChange) {
        OnChange();
    }
}
