#include "document/ListItems.h"

namespace {

constexpr uint8_t AlignLeft = 1;

} // namespace

TUListItem::TUListItem(int16_t level, const TFont& font, const std::string& url)
    : TSection(level, font, url, AlignLeft)
{
    ListKind = 2;
}

std::unique_ptr<TSectionBase> TUListItem::Duplicate(TSectionList*) const
{
    return std::unique_ptr<TSectionBase>(new TUListItem(*this));
}

TDListItem::TDListItem(int16_t level, const TFont& font, const std::string& url)
    : TUListItem(level, font, url)
{
    ListKind = 3;
}

std::unique_ptr<TSectionBase> TDListItem::Duplicate(TSectionList*) const
{
    return std::unique_ptr<TSectionBase>(new TDListItem(*this));
}

TOListItem::TOListItem(int16_t level, int16_t number, const TFont& font, const std::string& url)
    : TUListItem(level, font, url)
{
    ItemNumber = number;
    ListKind = 1;
}

std::unique_ptr<TSectionBase> TOListItem::Duplicate(TSectionList*) const
{
    return std::unique_ptr<TSectionBase>(new TOListItem(*this));
}
