#include "document/FontList.h"

std::unique_ptr<TFontList> TFontList::Duplicate() const
{
    auto copy = std::make_unique<TFontList>();
    for (const auto& run : *this) {
        copy->Add(run->Duplicate());
    }
    return copy;
}

void TFontList::RefreshFonts(const TSectionList& document)
{
    for (const auto& run : *this) {
        run->RefreshFont(document);
    }
}

TMyFont* TFontList::FontAt(int index, int16_t& overhang) const
{
    int runIndex = 0;
    TFontObj* run = RunAt(index, runIndex);
    if (!run) {
        return nullptr;
    }
    overhang = run->Overhang;
    return run->Font.get();
}

TFontObj* TFontList::RunAt(int index, int& runIndex) const
{
    for (int i = 0; i < Count(); ++i) {
        const int start = Items(i)->RunStart;
        if (start >= index) {
            runIndex = (start == index || i == 0) ? i : i - 1;
            return Items(runIndex);
        }
    }
    if (Count() == 0) {
        return nullptr;
    }
    runIndex = Count() - 1;
    return Last();
}

int16_t TFontList::RunLengthAt(int index, int textLen) const
{
    int i = 0;
    while (i < Count() && Items(i)->RunStart < index) {
        ++i;
    }
    if (i < Count() && Items(i)->RunStart == index) {
        ++i;
    }
    if (i >= Count()) {
        return static_cast<int16_t>(textLen - index);
    }
    return static_cast<int16_t>(Items(i)->RunStart - index);
}
