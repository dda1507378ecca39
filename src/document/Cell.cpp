/*
 * Stacks blocks vertically and keeps the running bottoms of their heights. Layout and Place share
 * LayOutBlocks, which refills those sums when there are several blocks, while painting and
 * searching by height read them through Bottoms, which sums them again if they were dropped. The
 * sums come from each block's BlockHeight, so a cell has to be laid out before it is painted or
 * searched, and whatever changes its blocks has to call ForgetPositions.
 */
#include "document/Cell.h"

#include "document/ProcessError.h"
#include "surface/MessageBox.h"

#include <algorithm>

TCell::TCell(TSectionList* document)
    : Document(document)
{
}

TCell::TCell(TSectionList* document, TDocumentArena* storage)
    : TArenaList<TSectionBase>(TArenaAllocator<std::unique_ptr<TSectionBase>>(storage))
    , Document(document)
    , FBottoms(TArenaAllocator<TCoord>(storage))
{
}

TCell::TCell(TSectionList* document, const TCell& source)
    : Document(document)
{
    // No storage is passed on, so the copy's own lists are on the heap even when those of the
    // source are in an arena.
    for (const auto& block : source) {
        Add(block->Duplicate(document));
    }
}

void TCell::Add(std::unique_ptr<TSectionBase> block)
{
    if (!block) {
        return;
    }
    // Taken before the move, which leaves block empty.
    TSectionBase* added = block.get();
    TArenaList<TSectionBase>::Add(std::move(block));
    added->AttachTo(Document);
    ForgetPositions();
}

void TCell::RefreshFonts()
{
    for (const auto& block : *this) {
        block->RefreshFonts();
    }
    ForgetPositions();
}

const std::vector<TCoord, TArenaAllocator<TCoord>>& TCell::Bottoms() const
{
    // The sums count as current when there is one for each block. After ForgetPositions, or a
    // layout of a single block, the list is empty and is filled here; for a cell without blocks an
    // empty list is already right.
    if (FBottoms.size() != static_cast<std::size_t>(Count())) {
        FBottoms.clear();
        FBottoms.reserve(static_cast<std::size_t>(Count()));
        TCoord bottom = 0;
        for (const auto& block : *this) {
            bottom = CoordSum(int64_t { bottom } + block->BlockHeight);
            FBottoms.push_back(bottom);
        }
    }
    return FBottoms;
}

int TCell::FirstEndingAtOrBelow(TCoord pos) const
{
    const auto& bottoms = Bottoms();
    return static_cast<int>(
        std::lower_bound(bottoms.begin(), bottoms.end(), pos) - bottoms.begin());
}

TSectionBase* TCell::BlockAt(TCoord pos, TCoord& blockTop, int& index) const
{
    // The first block whose bottom is below pos: past the bottoms equal to pos.
    const auto& bottoms = Bottoms();
    // Heights 10, 0 and 20 give the bottoms 10, 10 and 30. A pos of 10 then finds index 2 with its
    // top at 10, passing over the block of no height, and a pos of 30 finds none.
    const auto found = std::upper_bound(bottoms.begin(), bottoms.end(), pos);
    if (found == bottoms.end()) {
        return nullptr;
    }
    index = static_cast<int>(found - bottoms.begin());
    blockTop = TopOfBlock(index);
    return Items(index);
}

TCoord TCell::TopOfBlock(int n) const
{
    const auto& bottoms = Bottoms();
    if (n <= 0 || bottoms.empty()) {
        return 0;
    }
    // The top of a block is the bottom of the one before it. With the bottoms 10, 30 and 60, n = 1
    // gives 10, and n = 7 is held to entry 1, giving 30, the last block's top. A lone block gives
    // -1 here and so a top of 0.
    const int last = std::min(n - 1, Count() - 2);
    return last < 0 ? 0 : bottoms[static_cast<std::size_t>(last)];
}

TCoord TCell::Layout(TCanvas& canvas, TCoord y, int16_t width, int16_t& scrollWidth)
{
    return LayOutBlocks(canvas, y, width, scrollWidth, false);
}

TCoord TCell::Place(TCanvas& canvas, TCoord y, int16_t width)
{
    int16_t ignored = 0;
    return LayOutBlocks(canvas, y, width, ignored, true);
}

TCoord TCell::LayOutBlocks(
    TCanvas& canvas, TCoord y, int16_t width, int16_t& scrollWidth, bool again)
{
    LayoutTop = y;
    TCoord height = 0;
    scrollWidth = 0;
    // The loop below appends, so sums left from an earlier layout would stay in front of the new
    // ones.
    FBottoms.clear();
    // Most table cells hold one block and are never painted or searched, so
    // theirs is summed only when asked for (Bottoms): no list to allocate,
    // and no sums to make.
    if (Count() == 1) {
        TSectionBase* block = Items(0);
        int16_t blockScroll = 0;
        try {
            height = again ? block->Place(canvas, y, width)
                           : block->Layout(canvas, y, width, blockScroll);
        } catch (const EProcessError& error) {
            MessageDlg(error.Message, TMsgDlgType::mtError, mbOK);
            // With its only block dropped the cell is empty: its height is 0, and scrollWidth
            // keeps the 0 set above.
            Delete(0);
            return 0;
        }
        scrollWidth = std::max(scrollWidth, blockScroll);
        return height;
    }
    const bool listBottoms = Count() > 1;
    if (listBottoms) {
        FBottoms.reserve(static_cast<std::size_t>(Count()));
    }
    int i = 0;
    while (i < Count()) {
        int16_t blockScroll = 0;
        try {
            const TCoord blockY = CoordSum(int64_t { y } + height);
            const TCoord blockHeight = again ? Items(i)->Place(canvas, blockY, width)
                                             : Items(i)->Layout(canvas, blockY, width, blockScroll);
            // Reached only when the block did not throw, so a dropped block adds neither height
            // nor a bottom, and the list stays in step with the blocks.
            height = CoordSum(int64_t { height } + blockHeight);
            if (listBottoms) {
                FBottoms.push_back(height);
            }
            scrollWidth = std::max(scrollWidth, blockScroll);
            ++i;
        } catch (const EProcessError& error) {
            MessageDlg(error.Message, TMsgDlgType::mtError, mbOK);
            // The index stays where it is: the next block moves into this place and is laid out at
            // the same Y.
            Delete(i);
        }
    }
    return height;
}

// Blocks outside the band draw nothing, so only those meeting it are asked:
// a screenful costs the same anywhere on a page of any length.
TCoord TCell::Paint(TCanvas& canvas, const TRect& clipRect, int16_t clipWidth, int x, TCoord y)
{
    const auto& bottoms = Bottoms();
    const TCoord bottom = bottoms.empty() ? 0 : bottoms.back();
    // The band is made relative to the cell's top, widened to 64 bits first so that the
    // subtraction cannot overflow.
    const int64_t bandTop = int64_t { clipRect.Top } - y;
    const int64_t bandBottom = int64_t { clipRect.Bottom } - y;
    if (bandBottom <= 0 || bandTop > bottom) {
        return CoordSum(int64_t { y } + bottom);
    }
    // With y = 100, the bottoms 10, 30 and 60 and a clip from 130 to 150, the band is 30 to 50.
    // The search gives block 1, whose bottom just touches the band; it is painted at 110 and block
    // 2 at 130, and the loop ends once top reaches 60.
    const int first = FirstEndingAtOrBelow(CoordSum(bandTop));
    TCoord top = first == 0 ? 0 : bottoms[static_cast<std::size_t>(first - 1)];
    for (int i = first; i < Count() && top < bandBottom; ++i) {
        Items(i)->Paint(canvas, clipRect, clipWidth, x, CoordSum(int64_t { y } + top));
        top = bottoms[static_cast<std::size_t>(i)];
    }
    return CoordSum(int64_t { y } + bottom);
}

void TCell::WidthRange(TCanvas& canvas, int16_t& minWidth, int16_t& maxWidth)
{
    minWidth = 0;
    maxWidth = 0;
    // Most table cells hold one block: its range, never below 0.
    if (Count() == 1) {
        int16_t blockMin = 0;
        int16_t blockMax = 0;
        Items(0)->WidthRange(canvas, blockMin, blockMax);
        minWidth = std::max(minWidth, blockMin);
        maxWidth = std::max(maxWidth, blockMax);
        return;
    }
    for (const auto& block : *this) {
        int16_t blockMin = 0;
        int16_t blockMax = 0;
        block->WidthRange(canvas, blockMin, blockMax);
        // Blocks lie one below the other, so the cell needs the widest of them, not their sum.
        minWidth = std::max(minWidth, blockMin);
        maxWidth = std::max(maxWidth, blockMax);
    }
}

bool TCell::LinkAt(TCanvas& canvas, int x, TCoord y, std::string& url)
{
    TCoord top = 0;
    int index = 0;
    TSectionBase* block = BlockAt(y, top, index);
    if (!block) {
        return false;
    }
    // The block gets y measured from its own top, while x is passed on unchanged.
    return block->LinkAt(canvas, x, y - top, url);
}
