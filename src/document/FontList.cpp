/*
 * Copies, refreshes and searches the runs of a section. The lookups all go through FirstRunAfter,
 * whose halving search needs the runs sorted by RunStart. RunAt steps back one from its answer,
 * while RunLengthAt measures up to it.
 */
#include "document/FontList.h"

#include <algorithm>

std::unique_ptr<TFontList> TFontList::Duplicate() const
{
    auto copy = std::make_unique<TFontList>();
    copy->AddCopies(*this);
    return copy;
}

void TFontList::AddCopies(const TFontList& source, TArena* links)
{
    Reserve(Count() + source.Count());
    for (const TFontObj* run : source) {
        TFontObj& copy = Add(run->Duplicate());
        if (links && copy.Link) {
            copy.Link = TRunLink(*run->Link, links);
        }
    }
}

void TFontList::RefreshFonts(const TFontDefaults& defaults)
{
    for (TFontObj* run : *this) {
        run->RefreshFont(defaults);
    }
}

const TMyFont* TFontList::FontAt(int index, int16_t& overhang) const
{
    int runIndex = 0;
    const TFontObj* run = RunAt(index, runIndex);
    // Without runs, overhang keeps the value the caller gave it.
    if (!run) {
        return nullptr;
    }
    overhang = run->Overhang();
    return &run->Font.Look();
}

// For starts 0, 5, 9 and index 5 the halving ends at position 2, the run starting at 9: RunAt then
// answers run 1, and RunLengthAt 9 - 5 = 4. Past the last start it answers Count().
int TFontList::FirstRunAfter(int index) const
{
    int low = 0;
    int high = Count();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (Items(middle)->RunStart <= index) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low;
}

const TFontObj* TFontList::RunAt(int index, int& runIndex) const
{
    if (Count() == 0) {
        return nullptr;
    }
    // Before the first run's start the first run answers.
    runIndex = std::max(FirstRunAfter(index) - 1, 0);
    return Items(runIndex);
}

int16_t TFontList::RunLengthAt(int index, int textLen) const
{
    const int next = FirstRunAfter(index);
    if (next >= Count()) {
        return static_cast<int16_t>(textLen - index);
    }
    return static_cast<int16_t>(Items(next)->RunStart - index);
}
