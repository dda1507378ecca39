#pragma once

#include "document/SectionBase.h"
#include "surface/FreeList.h"

#include <cstdint>
#include <memory>
#include <string>

class TSectionList;

// An ordered list of blocks that owns them: the document, and every table cell.
class TCell : public TFreeList<TSectionBase> {
public:
    explicit TCell(TSectionList* document);
    // A cell for `document` holding a copy of every block of `source`, in order.
    TCell(TSectionList* document, const TCell& source);
    virtual ~TCell() = default;

    // Appends the block and attaches it to the cell's document; none does nothing.
    void Add(std::unique_ptr<TSectionBase> block);
    void RefreshFonts();

    // The block under pos (relative to the cell top), its top and index; none at
    // or below the last block's bottom (the outputs then stay as they were).
    TSectionBase* BlockAt(int32_t pos, int32_t& blockTop, int& index) const;

    // Lays every block out from y; a block that raises EProcessError is
    // reported and dropped. Returns the 32-bit height.
    int32_t Layout(TCanvas& canvas, int16_t y, int16_t width, int16_t& scrollWidth);
    // Paints every block from y (its low 16 bits); returns the Y below the cell.
    int32_t Paint(TCanvas& canvas, const TRect& clipRect, int16_t clipWidth, int x, int32_t y);

    virtual void WidthRange(TCanvas& canvas, int16_t& minWidth, int16_t& maxWidth);
    virtual bool LinkAt(TCanvas& canvas, int x, int32_t y, std::string& url);

    TSectionList* Document;
    int16_t LayoutTop = 0;
};
