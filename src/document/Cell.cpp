#include "document/Cell.h"

#include "document/ProcessError.h"
#include "surface/MessageBox.h"

#include <algorithm>

TCell::TCell(TSectionList* document)
    : Document(document)
{
}

TCell::TCell(TSectionList* document, const TCell& source)
    : Document(document)
{
    for (const auto& block : source) {
        Add(block->Duplicate(document));
    }
}

void TCell::Add(std::unique_ptr<TSectionBase> block)
{
    if (!block) {
        return;
    }
    TSectionBase* added = block.get();
    TFreeList::Add(std::move(block));
    added->AttachTo(Document);
}

void TCell::RefreshFonts()
{
    for (const auto& block : *this) {
        block->RefreshFonts();
    }
}

TSectionBase* TCell::BlockAt(int32_t pos, int32_t& blockTop, int& index) const
{
    int16_t bottom = 0;
    for (int i = 0; i < Count(); ++i) {
        const int16_t top = bottom;
        bottom = static_cast<int16_t>(bottom + Items(i)->BlockHeight);
        if (bottom > pos) {
            blockTop = top;
            index = i;
            return Items(i);
        }
    }
    return nullptr;
}

int32_t TCell::Layout(TCanvas& canvas, int16_t y, int16_t width, int16_t& scrollWidth)
{
    LayoutTop = y;
    int32_t height = 0;
    scrollWidth = 0;
    int i = 0;
    while (i < Count()) {
        int16_t blockScroll = 0;
        try {
            const int16_t blockHeight
                = Items(i)->Layout(canvas, static_cast<int16_t>(y + height), width, blockScroll);
            height += blockHeight;
            scrollWidth = std::max(scrollWidth, blockScroll);
            ++i;
        } catch (const EProcessError& error) {
            MessageDlg(error.Message, TMsgDlgType::mtError, mbOK);
            Delete(i);
        }
    }
    return height;
}

int32_t TCell::Paint(TCanvas& canvas, const TRect& clipRect, int16_t clipWidth, int x, int32_t y)
{
    auto running = static_cast<int16_t>(y);
    for (const auto& block : *this) {
        running = block->Paint(canvas, clipRect, clipWidth, x, running);
    }
    return running;
}

void TCell::WidthRange(TCanvas& canvas, int16_t& minWidth, int16_t& maxWidth)
{
    minWidth = 0;
    maxWidth = 0;
    for (const auto& block : *this) {
        int16_t blockMin = 0;
        int16_t blockMax = 0;
        block->WidthRange(canvas, blockMin, blockMax);
        minWidth = std::max(minWidth, blockMin);
        maxWidth = std::max(maxWidth, blockMax);
    }
}

bool TCell::LinkAt(TCanvas& canvas, int x, int32_t y, std::string& url)
{
    int32_t top = 0;
    int index = 0;
    TSectionBase* block = BlockAt(y, top, index);
    if (!block) {
        return false;
    }
    return block->LinkAt(canvas, x, static_cast<int16_t>(y - top), url);
}
