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

// Text arriving once a section holds more than this many characters is dropped.
constexpr int SectionTextLimit = 20000;
constexpr int LevelIndent = 35;

} // namespace

TSection::TSection(int16_t level, const TFont& font, const std::string& url, THorzAlign alignment)
    : FontRuns(&FRuns)
    , ImageObjs(&FImages)
    , ListLevel(level)
    , Indent(static_cast<int16_t>(level * LevelIndent))
    , ItemFont(SharedLook(font, CurrentStyle))
    , Alignment(alignment)
{
    TFontObj& run = FontRuns->Emplace(ItemFont.Look(), int16_t(0));
    if (!url.empty()) {
        run.Link = url;
    }
}

TSection::TSection(const TSection& source)
    : TextLen(source.TextLen)
    , TextCapacity(source.TextCapacity)
    , FontRuns(&FRuns)
    , ImageObjs(&FImages)
    , ListLevel(source.ListLevel)
    , Indent(source.Indent)
    , ItemNumber(source.ItemNumber)
    , ItemFont(source.ItemFont)
    , ListKind(source.ListKind)
    , Alignment(source.Alignment)
    , FRuns(std::move(*source.FontRuns->Duplicate()))
    , FImages(std::move(*source.ImageObjs->Duplicate()))
    , FWideScript(source.FWideScript)
{
    BlockHeight = source.BlockHeight;
    Text = source.Text;
}

std::unique_ptr<TSectionBase> TSection::Duplicate(TSectionList*) const
{
    return std::unique_ptr<TSectionBase>(new TSection(*this));
}

void TSection::AppendText(std::u16string_view s)
{
    if (s.empty() || TextLen > SectionTextLimit) {
        return;
    }
    if (s.size() > MaxShortString) {
        s = s.substr(0, CutWithinPairs(s, MaxShortString));
    }
    if (s.front() == ' ' && (TextLen == 0 || Text.back() == ' ')) {
        s.remove_prefix(1);
    }
    StoreText(s);
}

void TSection::StoreText(std::u16string_view s)
{
    FWideScript = -1;
    const int length = TextLen + static_cast<int>(s.size());
    if (length + 1 > TextCapacity) {
        Reserve(length + 100);
    }
    if (static_cast<std::size_t>(length) > Text.capacity()) {
        // A fresh string takes exactly the capacity asked for; growing one in
        // place may double it.
        std::u16string grown;
        if (FLent && FLent->Text.capacity() >= static_cast<std::size_t>(TextCapacity)) {
            grown.swap(FLent->Text);
        } else {
            grown.reserve(static_cast<std::size_t>(TextCapacity));
        }
        grown.append(Text).append(s);
        Text.swap(grown);
    } else {
        Text.append(s);
    }
    TextLen = static_cast<int16_t>(length);
}

// Capacity stays within 16 bits, as every index into the text does. The
// buffer takes it when the text first needs more than the string's own
// storage, so the short texts of most blocks need no allocation.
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

void TSection::Reserve(int size)
{
    size = std::min(size, static_cast<int>(std::numeric_limits<int16_t>::max()));
    if (TextCapacity < size) {
        TextCapacity = static_cast<int16_t>(size);
    }
}

TSection::~TSection()
{
    if (FLent) {
        FLent->Borrowers.Return();
    }
}

void TSection::Borrow(TSectionBuffers& buffers)
{
    assert(buffers.Text.empty() && buffers.Runs.Count() == 0);
    assert(!FLent);
    FLent = &buffers;
    buffers.Borrowers.Lend();
}

void TSection::Seal()
{
    if (!FLent) {
        return;
    }
    if (Text.capacity() > Text.size()) {
        std::u16string text(Text);
        Text.swap(text);
        // The larger buffer is the one worth lending again.
        if (text.capacity() > FLent->Text.capacity()) {
            text.clear();
            FLent->Text.swap(text);
        }
    }
    if (FRuns.Capacity() > FRuns.Count()) {
        TFontList runs;
        runs.Reserve(FRuns.Count());
        for (TFontObj* run : FRuns) {
            runs.Emplace(std::move(*run));
        }
        FRuns.Swap(runs);
        if (runs.Capacity() > FLent->Runs.Capacity()) {
            runs.Clear();
            FLent->Runs.Swap(runs);
        }
    }
    FLent->Borrowers.Return();
    FLent = nullptr;
}

TFontObj& TSection::RunFromEnd(const TSharedLook& look)
{
    TFontObj* last = FontRuns->Last();
    if (last->RunStart == TextLen) {
        last->SetFont(look);
        return *last;
    }
    // A section that changes its font once mostly does so again: room for a
    // few runs at once saves growing the list run by run.
    if (FontRuns->Count() == 1) {
        if (FLent && FLent->Runs.Capacity() > 1) {
            FLent->Runs.Emplace(std::move(*last));
            FRuns.Swap(FLent->Runs);
            FLent->Runs.Clear();
        } else {
            FontRuns->Reserve(8);
        }
    }
    return FontRuns->Emplace(look, TextLen);
}

void TSection::ChangeFont(const TFont& font)
{
    ChangeFont(SharedLook(font, CurrentStyle));
}

void TSection::ChangeFont(const TSharedLook& look)
{
    const int previous = FontRuns->Count() - 1;
    TFontObj& run = RunFromEnd(look);
    // A font change inside a link stays inside the link.
    if (&run != (*FontRuns)[previous]) {
        run.Link = (*FontRuns)[previous]->Link;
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
        run.Link = url;
    } else {
        run.Link.reset();
    }
}

void TSection::AddImage(const TAttributeList& attributes)
{
    ImageObjs->Add(std::make_unique<TImageObj>(TextLen, attributes));
    AppendText(std::u16string_view(&ImagePlaceholder, 1));
}

void TSection::RefreshFonts()
{
    if (Document) {
        const TFontDefaults defaults(*Document);
        FontRuns->RefreshFonts(defaults);
        ItemFont.ApplyDefaults(defaults, Document->FontColor);
    }
    TSectionBase::RefreshFonts();
}
