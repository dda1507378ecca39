#include "document/SectionBase.h"

#include "document/DocumentArena.h"

#include <cstddef>
#include <new>

namespace {

// Room before each block for the arena it lives in, or none; it keeps the
// block aligned as the heap would.
constexpr std::size_t StorageWord = alignof(std::max_align_t);

TDocumentArena*& StorageOf(void* block)
{
    return *reinterpret_cast<TDocumentArena**>(static_cast<std::byte*>(block) - StorageWord);
}

} // namespace

void* TSectionBase::operator new(std::size_t size)
{
    void* storage = ::operator new(size + StorageWord);
    void* block = static_cast<std::byte*>(storage) + StorageWord;
    StorageOf(block) = nullptr;
    return block;
}

void* TSectionBase::operator new(std::size_t size, TDocumentArena& arena)
{
    void* block = static_cast<std::byte*>(arena.Objects.Allocate(size + StorageWord, StorageWord))
        + StorageWord;
    StorageOf(block) = &arena;
    arena.BlockMade();
    return block;
}

void TSectionBase::operator delete(void* block)
{
    if (!block) {
        return;
    }
    if (TDocumentArena* arena = StorageOf(block)) {
        arena->BlockFreed();
    } else {
        ::operator delete(static_cast<std::byte*>(block) - StorageWord);
    }
}

void TSectionBase::operator delete(void*, TDocumentArena& arena)
{
    arena.BlockFreed();
}

std::unique_ptr<TSectionBase> TSectionBase::Duplicate(TSectionList*) const
{
    auto copy = std::make_unique<TSectionBase>();
    copy->BlockHeight = BlockHeight;
    return copy;
}

TCoord TSectionBase::Layout(TCanvas&, TCoord y, int16_t width, int16_t& scrollWidth)
{
    BlockTop = y;
    scrollWidth = width;
    return BlockHeight;
}

TCoord TSectionBase::Paint(TCanvas&, const TRect&, int16_t, int, TCoord y)
{
    BlockTop = y;
    return CoordSum(int64_t { y } + BlockHeight);
}

bool TSectionBase::LinkAt(TCanvas&, int, TCoord, std::string&)
{
    return false;
}

void TSectionBase::RefreshFonts()
{
    RefreshHeight();
}

void TSectionBase::RefreshHeight() { }

void TSectionBase::WidthRange(TCanvas&, int16_t& minWidth, int16_t& maxWidth)
{
    minWidth = 0;
    maxWidth = 0;
}

TCoord TSectionBase::Place(TCanvas& canvas, TCoord y, int16_t width)
{
    int16_t ignored = 0;
    return Layout(canvas, y, width, ignored);
}

void TSectionBase::AttachTo(TSectionList* document)
{
    Document = document;
    RefreshFonts();
}
