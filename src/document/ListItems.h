#pragma once

#include "document/Section.h"

// A list item: always left-aligned; its first line gets a bullet.
class TUListItem : public TSection {
public:
    TUListItem(
        int16_t level, const TFont& font, const std::string& url, TDocumentArena* arena = nullptr);
    std::unique_ptr<TSectionBase> Duplicate(TSectionList* document) const override;

protected:
    TUListItem(const TUListItem& source, TDocumentArena* arena)
        : TSection(source, arena)
    {
    }
};

// A definition item: no marker.
class TDListItem : public TUListItem {
public:
    TDListItem(
        int16_t level, const TFont& font, const std::string& url, TDocumentArena* arena = nullptr);
    std::unique_ptr<TSectionBase> Duplicate(TSectionList* document) const override;

protected:
    TDListItem(const TDListItem& source, TDocumentArena* arena)
        : TUListItem(source, arena)
    {
    }
};

// An ordered item: its first line gets ItemNumber followed by ".".
class TOListItem : public TUListItem {
public:
    TOListItem(int16_t level, int16_t number, const TFont& font, const std::string& url,
        TDocumentArena* arena = nullptr);
    std::unique_ptr<TSectionBase> Duplicate(TSectionList* document) const override;

protected:
    TOListItem(const TOListItem& source, TDocumentArena* arena)
        : TUListItem(source, arena)
    {
    }
};
