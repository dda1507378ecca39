#pragma once

#include "document/ArenaAllocator.h"
#include "document/SectionBase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TSectionList;

// An ordered list of blocks that owns them: the document, and every table cell.
class TCell : public TArenaList<TSectionBase> {
public:
    explicit TCell(TSectionList* document);
    // A cell whose lists are kept in storage (none: the heap), which must
    // outlive it.
    TCell(TSectionList* document, TDocumentArena* storage);
    // A cell for `document` holding a copy of every block of `source`, in order.
    TCell(TSectionList* document, const TCell& source);
    virtual ~TCell() = default;

    // Appends the block and attaches it to the cell's document; none does nothing.
    void Add(std::unique_ptr<TSectionBase> block);
    void RefreshFonts();

    // The block under pos (relative to the cell top), its top and index; none at
    // or below the last block's bottom (the outputs then stay as they were).
    TSectionBase* BlockAt(TCoord pos, TCoord& blockTop, int& index) const;

    // Lays every block out from y; a block that raises EProcessError is
    // reported and dropped. Returns the height.
    TCoord Layout(TCanvas& canvas, TCoord y, int16_t width, int16_t& scrollWidth);
    // The blocks at y after a Layout at `width` with nothing changed since
    // (see TSectionBase::Place); returns the height.
    TCoord Place(TCanvas& canvas, TCoord y, int16_t width);
    // Paints the blocks that meet clipRect, the cell's top at y; returns the
    // Y below the cell.
    TCoord Paint(TCanvas& canvas, const TRect& clipRect, int16_t clipWidth, int x, TCoord y);

    virtual void WidthRange(TCanvas& canvas, int16_t& minWidth, int16_t& maxWidth);
    virtual bool LinkAt(TCanvas& canvas, int x, TCoord y, std::string& url);

    // The top of block n (the last block's for any n past it; 0 for none).
    TCoord TopOfBlock(int n) const;
    // Heights have changed since the last Layout (blocks added, fonts
    // refreshed): the block positions are summed again when next needed.
    void ForgetPositions() { FBottoms.clear(); }

    TSectionList* Document;
    TCoord LayoutTop = 0;

private:
    // Layout, or Place when `again`.
    TCoord LayOutBlocks(TCanvas& canvas, TCoord y, int16_t width, int16_t& scrollWidth, bool again);
    // The bottom of every block from the cell's top, summed by Layout, so
    // that finding the blocks at a place costs a halving search.
    const std::vector<TCoord, TArenaAllocator<TCoord>>& Bottoms() const;
    // The first block whose bottom is at or below pos.
    int FirstEndingAtOrBelow(TCoord pos) const;

    mutable std::vector<TCoord, TArenaAllocator<TCoord>> FBottoms;
};
