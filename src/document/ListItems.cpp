#include "document/ListItems.h"

TUListItem::TUListItem(int16_t level, const TFont& font, const std::string& url)
    : TSection(level, font, url, THorzAlign::Left)
{
    ListKind = TListKind::Unordered;
}

std::unique_ptr<TSectionBase> TUListItem::Duplicate(TSectionList*) const
{
    return std::unique_ptr<TSectionBase>(new TUListItem(*this));
}

TDListItem::TDListItem(int16_t level, const TFont& font, const std::string& url)
    : TUListItem(level, font, url)
{
    ListKind = TListKind::Definition;
}

std::unique_ptr<TSectionBase> TDListItem::Duplicate(TSectionList*) const
{
    return std::unique_ptr<TSectionBase>(new TDListItem(*this));
}

TOListItem::TOListItem(int16_t level, int16_t number, const TFont& font, const std::string& url)
    : TUListItem(level, font, url)
{
    ItemNumber = number;
    ListKind = TListKind::Ordered;
}

std::unique_ptr<TSectionBase> TOListItem::Duplicate(TSectionList*) const
{
    return std::unique_ptr<TSectionBase>(new TOListItem(*this));
}
