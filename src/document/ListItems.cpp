/*
 * Constructs and copies the three kinds of list item. Each constructor lets its base run first and
 * then sets its own ListKind, so the most derived class has the last word. Duplicate takes the
 * storage from the target document, not from the source item.
 */
#include "document/ListItems.h"

#include "document/SectionList.h"

TUListItem::TUListItem(
    int16_t level, const TFont& font, const std::string& url, TDocumentArena* arena)
    : TSection(level, font, url, THorzAlign::Left, arena)
{
    ListKind = TListKind::Unordered;
}

std::unique_ptr<TSectionBase> TUListItem::Duplicate(TSectionList* document) const
{
    // The arena goes both to new and to the copy constructor, because the item and its text must
    // share one storage: the destructor deletes the text only where there is no arena.
    TDocumentArena* arena = ArenaOf(document);
    return std::unique_ptr<TSectionBase>(
        arena ? new (*arena) TUListItem(*this, arena) : new TUListItem(*this, nullptr));
}

TDListItem::TDListItem(
    int16_t level, const TFont& font, const std::string& url, TDocumentArena* arena)
    : TUListItem(level, font, url, arena)
{
    ListKind = TListKind::Definition;
}

std::unique_ptr<TSectionBase> TDListItem::Duplicate(TSectionList* document) const
{
    TDocumentArena* arena = ArenaOf(document);
    return std::unique_ptr<TSectionBase>(
        arena ? new (*arena) TDListItem(*this, arena) : new TDListItem(*this, nullptr));
}

TOListItem::TOListItem(
    int16_t level, int16_t number, const TFont& font, const std::string& url, TDocumentArena* arena)
    : TUListItem(level, font, url, arena)
{
    ItemNumber = number;
    // Has to stand in the body: the TUListItem constructor has just set Unordered.
    ListKind = TListKind::Ordered;
}

std::unique_ptr<TSectionBase> TOListItem::Duplicate(TSectionList* document) const
{
    TDocumentArena* arena = ArenaOf(document);
    return std::unique_ptr<TSectionBase>(
        arena ? new (*arena) TOListItem(*this, arena) : new TOListItem(*this, nullptr));
}
