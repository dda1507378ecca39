#include "document/SectionBase.h"

std::unique_ptr<TSectionBase> TSectionBase::Duplicate(TSectionList*) const
{
    auto copy = std::make_unique<TSectionBase>();
    copy->BlockHeight = BlockHeight;
    return copy;
}

int16_t TSectionBase::Layout(TCanvas&, int16_t, int16_t width, int16_t& scrollWidth)
{
    scrollWidth = width;
    return BlockHeight;
}

int16_t TSectionBase::Paint(TCanvas&, const TRect&, int16_t, int, int16_t y)
{
    BlockTop = y;
    return static_cast<int16_t>(y + BlockHeight);
}

bool TSectionBase::LinkAt(TCanvas&, int, int16_t, std::string&)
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

void TSectionBase::AttachTo(TSectionList* document)
{
    Document = document;
    RefreshFonts();
}
