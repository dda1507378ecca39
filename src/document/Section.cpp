/*
 * Builds up and copies running text. Characters, font runs and images are added only at the end,
 * so TextLen at the time of the call is the index where a new run or image starts. AppendText
 * filters a piece, StoreText adds it, and GrowText finds the room. TextCapacity is merely the room
 * promised, FTextRoom the room really allocated. Whether text and link targets go to an arena or
 * to the heap is settled at construction and asked through Arena().
 */
#include "document/Section.h"

#include "document/CurrentStyle.h"
#include "document/FontLooks.h"
#include "document/SectionList.h"
#include "document/WideScript.h"
#include "surface/BoundedString.h"
#include "surface/UnicodeText.h"

#include <algorithm>
#include <cassert>
#include <limits>

namespace {

// Keeps null as null, which makes TRunLink store its target on the heap.
TArena* LinksOf(TDocumentArena* arena)
{
    return arena ? &arena->Links : nullptr;
}

// Text arriving once a section holds more than this many characters is dropped.
constexpr int SectionTextLimit = 20000;
// Pixels for each level: a section at level 2 gets an Indent of 70.
constexpr int LevelIndent = 35;

} // namespace

TSection::TSection(int16_t level, const TFont& font, const std::string& url, THorzAlign alignment,
    TDocumentArena* arena)
    : FontRuns(arena)
    , LineList(arena)
    , ItemFont(SharedLook(font, CurrentStyle))
    , ListLevel(level)
    , Indent(static_cast<int16_t>(level * LevelIndent))
    , Alignment(alignment)
{
    // This run at index 0 means the list is never empty, which RunFromEnd and ChangeFont rely on
    // when they take the last run.
    TFontObj& run = FontRuns->Emplace(ItemFont.Look(), int16_t(0));
    if (!url.empty()) {
        run.Link = TRunLink(url, LinksOf(Arena()));
    }
}

TSection::TSection(const TSection& source, TDocumentArena* arena)
    : FontRuns(arena)
    , ImageObjs(source.ImageObjs)
    , LineList(arena)
    , ItemFont(source.ItemFont)
    , TextCapacity(source.TextCapacity)
    , ListLevel(source.ListLevel)
    , Indent(source.Indent)
    , ItemNumber(source.ItemNumber)
    , ListKind(source.ListKind)
    , Alignment(source.Alignment)
    , FWideScript(source.FWideScript)
{
    BlockHeight = source.BlockHeight;
    FontRuns->AddCopies(*source.FontRuns, LinksOf(arena));
    if (source.TextLen > 0) {
        // Takes room for exactly the characters copied, though TextCapacity may promise more; the
        // first StoreText that needs it grows the storage.
        GrowText(source.TextLen);
        std::copy_n(source.Text.data(), source.TextLen, Chars());
        TextLen = source.TextLen;
        Text = std::u16string_view(Chars(), static_cast<std::size_t>(TextLen));
    }
}

std::unique_ptr<TSectionBase> TSection::Duplicate(TSectionList* document) const
{
    TDocumentArena* arena = ArenaOf(document);
    return std::unique_ptr<TSectionBase>(
        arena ? new (*arena) TSection(*this, arena) : new TSection(*this, nullptr));
}

void TSection::AppendText(std::u16string_view s)
{
    // The length is tested before the piece is added: at exactly 20000 one more piece of up to 255
    // characters still goes in.
    if (s.empty() || TextLen > SectionTextLimit) {
        return;
    }
    if (s.size() > MaxShortString) {
        s = s.substr(0, CutWithinPairs(s, MaxShortString));
    }
    // TextLen is tested first because back() must not be called on empty text. Only one blank is
    // removed here, and s may be empty afterwards, which StoreText accepts.
    if (s.front() == ' ' && (TextLen == 0 || Text.back() == ' ')) {
        s.remove_prefix(1);
    }
    StoreText(s);
}

void TSection::StoreText(std::u16string_view s)
{
    // The new characters may change the answer HoldsWideScript has kept.
    FWideScript = -1;
    const int length = TextLen + static_cast<int>(s.size());
    // The spare 100 saves growing for every piece: 10 characters in a new section promise 110, and
    // the next raise comes when the length reaches 110.
    if (length + 1 > TextCapacity) {
        Reserve(length + 100);
    }
    if (length > FTextRoom) {
        GrowText(TextCapacity);
    }
    if (!s.empty()) {
        std::copy(s.begin(), s.end(), Chars() + TextLen);
    }
    TextLen = static_cast<int16_t>(length);
    Text = std::u16string_view(Chars(), static_cast<std::size_t>(length));
}

void TSection::GrowText(int room)
{
    const std::size_t oldBytes = static_cast<std::size_t>(FTextRoom) * sizeof(char16_t);
    const std::size_t newBytes = static_cast<std::size_t>(room) * sizeof(char16_t);
    // The text of the section being read is the last thing its arena handed
    // out, and grows where it lies.
    TDocumentArena* arena = Arena();
    if (arena && Chars() && arena->Text.Extend(Chars(), oldBytes, newBytes)) {
        FTextRoom = static_cast<int16_t>(room);
        return;
    }
    // Text still shows the old characters here, so they are copied before the old heap storage is
    // deleted. Old arena storage is simply left behind.
    char16_t* chars = arena
        ? static_cast<char16_t*>(arena->Text.Allocate(newBytes, alignof(char16_t)))
        : new char16_t[static_cast<std::size_t>(room)];
    if (!Text.empty()) {
        std::copy(Text.begin(), Text.end(), chars);
    }
    if (!arena) {
        delete[] Chars();
    }
    // Only the place changes; the caller writes the new characters and then lengthens Text.
    Text = std::u16string_view(chars, Text.size());
    FTextRoom = static_cast<int16_t>(room);
}

bool TSection::HoldsWideScript() const
{
    if (FWideScript < 0) {
        FWideScript
            = HasWideScript(std::u16string_view(Text).substr(0, static_cast<std::size_t>(TextLen)))
            ? 1
            : 0;
    }
    return FWideScript == 1;
}

// Capacity stays within 16 bits, as every index into the text does.
void TSection::Reserve(int size)
{
    // Reserve(length + 100) may ask for more than an int16_t holds; without this cap the cast
    // below would go wrong.
    size = std::min(size, static_cast<int>(std::numeric_limits<int16_t>::max()));
    if (TextCapacity < size) {
        TextCapacity = static_cast<int16_t>(size);
    }
}

TSection::~TSection()
{
    if (!Arena()) {
        delete[] Chars();
    }
}

void TSection::Seal()
{
    // TextCapacity stays as it was. A later StoreText compares with FTextRoom, finds it too small
    // and grows the text again, so a sealed section can still take text.
    if (Arena()
        && Arena()->Text.Shrink(Chars(), static_cast<std::size_t>(FTextRoom) * sizeof(char16_t),
            static_cast<std::size_t>(TextLen) * sizeof(char16_t))) {
        FTextRoom = TextLen;
    }
    FontRuns->ShrinkToFit();
}

TFontObj& TSection::RunFromEnd(const TSharedLook& look)
{
    TFontObj* last = FontRuns->Last();
    // The last run has no characters yet, so it takes the new look instead of leaving an empty run
    // behind: two font changes at index 40 make one run. Its Link stays untouched.
    if (last->RunStart == TextLen) {
        last->SetFont(look);
        return *last;
    }
    // A section that changes its font once mostly does so again: room for a
    // few runs at once saves growing the list run by run.
    if (FontRuns->Count() == 1) {
        FontRuns->Reserve(8);
    }
    return FontRuns->Emplace(look, TextLen);
}

void TSection::ChangeFont(const TFont& font)
{
    ChangeFont(SharedLook(font, CurrentStyle));
}

void TSection::ChangeFont(const TSharedLook& look)
{
    // Taken before RunFromEnd, which may add a run after this one.
    const int previous = FontRuns->Count() - 1;
    TFontObj& run = RunFromEnd(look);
    // A font change inside a link stays inside the link.
    if (&run != (*FontRuns)[previous]) {
        const TRunLink& link = (*FontRuns)[previous]->Link;
        // Made anew from the characters, since copying a TRunLink would put the target on the heap
        // even for a section in an arena.
        run.Link = link ? TRunLink(*link, LinksOf(Arena())) : TRunLink();
    }
}

void TSection::SetLink(THtmlSymbol kind, const std::string& url, const TFont& font)
{
    SetLink(kind, url, SharedLook(font, CurrentStyle));
}

void TSection::SetLink(THtmlSymbol kind, const std::string& url, const TSharedLook& look)
{
    TFontObj& run = RunFromEnd(look);
    if (kind == hsHref) {
        run.Link = TRunLink(url, LinksOf(Arena()));
    } else {
        // Needed when RunFromEnd hands back an existing run: a link opened and ended at the same
        // index would otherwise go on.
        run.Link.reset();
    }
}

void TSection::AddImage(const TAttributeList& attributes)
{
    // Must come before the placeholder is appended: after 12 characters the image gets index 12,
    // where its placeholder then stands.
    ImageObjs.Add(std::make_unique<TImageObj>(TextLen, attributes));
    AppendText(std::u16string_view(&ImagePlaceholder, 1));
}

void TSection::RefreshFonts()
{
    // A section not yet attached has no defaults to take and keeps its fonts.
    if (Document) {
        const TFontDefaults defaults(*Document);
        FontRuns->RefreshFonts(defaults);
        ItemFont.ApplyDefaults(defaults, Document->FontColor);
    }
    TSectionBase::RefreshFonts();
}
