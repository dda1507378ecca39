#pragma once

#include "document/FontObj.h"
#include "surface/FreeList.h"

#include <cstdint>
#include <memory>

class TSectionList;

// The font runs of a section, in increasing RunStart order, the first at 0.
class TFontList : public TFreeList<TFontObj> {
public:
    virtual ~TFontList() = default;

    virtual std::unique_ptr<TFontList> Duplicate() const;
    void RefreshFonts(const TSectionList& document);

    // The run in effect at index: the last one starting at or before it.
    TMyFont* FontAt(int index, int16_t& overhang) const;
    TFontObj* RunAt(int index, int& runIndex) const;
    // Characters from index to the next run's start, or to textLen.
    int16_t RunLengthAt(int index, int textLen) const;
};
