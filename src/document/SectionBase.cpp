/*
 * Supplies the behaviour of a block whose height is already known: laying out and painting note
 * the place in BlockTop and leave BlockHeight alone. Refreshing fonts leads on to RefreshHeight,
 * so a class whose height depends on the document needs to override only that.
 */
#include "document/SectionBase.h"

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
    // Widened first, so that the sum cannot overflow before CoordSum gets it.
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
    // Stored first, because the refresh reads the defaults through Document.
    Document = document;
    RefreshFonts();
}
