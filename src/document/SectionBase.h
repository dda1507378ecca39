#pragma once

#include "document/ArenaStored.h"
#include "surface/Canvas.h"
#include "surface/Coord.h"
#include "surface/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

class TDocumentArena;
class TSectionList;

// The contract of every block of a document. The virtual operations are
// declared in their slot order; the defaults suit blocks of fixed height.
class TSectionBase : public TArenaStored {
public:
    TSectionBase() = default;
    TSectionBase(const TSectionBase&) = delete;
    TSectionBase& operator=(const TSectionBase&) = delete;
    virtual ~TSectionBase() = default;

    // Slot 0: a copy of the same class for the document `document`. The base
    // copies BlockHeight only.
    virtual std::unique_ptr<TSectionBase> Duplicate(TSectionList* document) const;
    // Slot 1: sets BlockHeight and returns it; scrollWidth is the width needed.
    virtual TCoord Layout(TCanvas& canvas, TCoord y, int16_t width, int16_t& scrollWidth);
    // Slot 2: draws what falls in clipRect and returns y + BlockHeight.
    virtual TCoord Paint(
        TCanvas& canvas, const TRect& clipRect, int16_t clipWidth, int x, TCoord y);
    // Slot 3: x from the left margin, y from the block's top.
    virtual bool LinkAt(TCanvas& canvas, int x, TCoord y, std::string& url);
    // Slot 4
    virtual void RefreshFonts();
    // Slot 5
    virtual void RefreshHeight();
    // Slot 6
    virtual void WidthRange(TCanvas& canvas, int16_t& minWidth, int16_t& maxWidth);
    // Slot 7: the block at y, after a Layout at `width` with nothing changed
    // since; returns BlockHeight. Laid out again unless the block knows that
    // only its place changes.
    virtual TCoord Place(TCanvas& canvas, TCoord y, int16_t width);

    // Stores the document, then derives the fonts from its defaults.
    void AttachTo(TSectionList* document);

    TSectionList* Document = nullptr;
    TCoord BlockHeight = 0;
    TCoord BlockTop = 0;
};

// A block of type T made in arena; it must be deleted before the arena is
// released (checked in debug builds).
template <typename T, typename... Arguments>
std::unique_ptr<T> MakeBlock(TDocumentArena& arena, Arguments&&... arguments)
{
    static_assert(alignof(T) <= TArenaStored::StoredAlignment);
    return std::unique_ptr<T>(new (arena) T(std::forward<Arguments>(arguments)...));
}
