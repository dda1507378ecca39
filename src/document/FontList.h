#pragma once

#include "document/FontObj.h"
#include "document/ValueList.h"

#include <cstdint>
#include <limits>
#include <memory>

class TSectionList;

// The font runs of a section, in increasing RunStart order, the first at 0.
class TFontList : public TValueList<TFontObj> {
public:
    using TValueList::TValueList;

    std::unique_ptr<TFontList> Duplicate() const;
    // Appends a copy of every run of source, with its link stored in
    // `links` when given, else on the heap.
    void AddCopies(const TFontList& source, TArena* links = nullptr);
    void RefreshFonts(const TFontDefaults& defaults);

    // The run in effect at index: the last one starting at or before it.
    // Runs are sorted by their start, so these search by halving.
    const TMyFont* FontAt(int index, int16_t& overhang) const;
    const TFontObj* RunAt(int index, int& runIndex) const;
    // Characters from index to the next run's start, or to textLen.
    int16_t RunLengthAt(int index, int textLen) const;

private:
    // The position of the first run that starts after index.
    int FirstRunAfter(int index) const;
};

// Answers what TFontList::RunAt and RunLengthAt answer, for indexes that only
// grow, by stepping from run to run instead of searching each time. The runs
// lie one after another in their list, and must not change during the walk.
class TRunWalk {
public:
    // From the first run; runs must not be empty.
    explicit TRunWalk(const TFontList& runs)
        : FRun(runs.Items(0))
        , FLast(runs.Last())
    {
        FindEnd();
    }
    // From the run at index; runs must not be empty.
    TRunWalk(const TFontList& runs, int index)
        : FLast(runs.Last())
    {
        int first = 0;
        FRun = runs.RunAt(index, first);
        FindEnd();
    }

    const TFontObj& RunAt(int index)
    {
        while (index >= FEnd) {
            ++FRun;
            FindEnd();
        }
        return *FRun;
    }

    int16_t RunLengthAt(int index, int textLen)
    {
        const TFontObj& run = RunAt(index);
        // Only an index before the first run's start has that run after it.
        const int next = run.RunStart > index ? run.RunStart : (FRun == FLast ? textLen : FEnd);
        return static_cast<int16_t>(next - index);
    }

    // Where the run last answered ends: the next run's start, or the largest
    // int after the last run.
    int RunEnd() const { return FEnd; }

private:
    // Where the next run starts; the last run never ends.
    void FindEnd() { FEnd = FRun == FLast ? std::numeric_limits<int>::max() : FRun[1].RunStart; }

    const TFontObj* FRun;
    const TFontObj* FLast;
    int FEnd = 0;
};
