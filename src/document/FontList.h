#pragma once

#include "document/FontObj.h"
#include "document/ValueList.h"

#include <cstdint>
#include <memory>

class TSectionList;

// The font runs of a section, in increasing RunStart order, the first at 0.
class TFontList : public TValueList<TFontObj> {
public:
    std::unique_ptr<TFontList> Duplicate() const;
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
// grow, by stepping from run to run instead of searching each time.
class TRunWalk {
public:
    // runs must not be empty.
    TRunWalk(const TFontList& runs, int index)
        : FRuns(runs)
    {
        FRuns.RunAt(index, FRun);
    }

    const TFontObj& RunAt(int index)
    {
        while (FRun + 1 < FRuns.Count() && FRuns[FRun + 1]->RunStart <= index) {
            ++FRun;
        }
        return *FRuns[FRun];
    }

    int16_t RunLengthAt(int index, int textLen)
    {
        // Only an index before the first run's start has that run after it.
        const int next = RunAt(index).RunStart > index ? FRun : FRun + 1;
        return static_cast<int16_t>(
            next < FRuns.Count() ? FRuns[next]->RunStart - index : textLen - index);
    }

private:
    const TFontList& FRuns;
    int FRun = 0;
};
