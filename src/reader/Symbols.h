#pragma once

#include "markup/HtmlSymbol.h"
#include "reader/SymbolSet.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// One entry of the tag table. Entries without an end symbol give
// hsUnknownTag for their end tag.
struct TTagEntry {
    std::string_view Name;
    THtmlSymbol Start;
    THtmlSymbol End;
};

struct TAttributeEntry {
    std::string_view Name;
    THtmlSymbol Symbol;
};

constexpr std::size_t TagTableSize = 39;
constexpr std::size_t LaterTagTableSize = 12;
constexpr std::size_t AttributeTableSize = 18;
constexpr std::size_t EntityTableSize = 68;

extern const std::array<TTagEntry, TagTableSize> TagTable;
// The tags of later HTML, looked up after TagTable: the block elements, and
// SCRIPT and STYLE, whose start symbols stand for the whole element.
extern const std::array<TTagEntry, LaterTagTableSize> LaterTagTable;
extern const std::array<TAttributeEntry, AttributeTableSize> AttributeTable;
// Entry k (from 0) gives EntityCode(k); two entries have no name.
extern const std::array<std::string_view, EntityTableSize> EntityNames;

// A tag or attribute name as a number, five bits a letter from "A" as 1, so
// that the lexer looks names up without keeping their letters. Names longer
// than MaxKeyLetters have no key: none is in the tables.
using TNameKey = uint64_t;
constexpr std::size_t MaxKeyLetters = 12;
constexpr TNameKey NoNameKey = 0;
// Either case of a letter adds the same.
constexpr TNameKey AddToNameKey(TNameKey key, uint8_t letter)
{
    return key << 5 | (letter & 31u);
}

// The entry of either tag table for the key of an upper-cased tag name, or nullptr.
const TTagEntry* FindTag(TNameKey key);
// The symbol of an upper-cased attribute name, or hsUnknownAttr.
THtmlSymbol FindAttributeName(std::string_view name);
THtmlSymbol FindAttributeName(TNameKey key);
// The character code of an entity name (case matters), or -1.
int FindEntity(std::string_view name);
// The character an entry of EntityNames stands for.
int EntityCode(std::size_t index);

// The tags whose attributes are kept in the lexer's AttrList.
inline constexpr TSymbolSet AttributeTags { hsBody, hsBase, hsOL, hsImg, hsA, hsTable, hsTD, hsTR,
    hsTH, hsCaption, hsDiv };

// The elements whose content is raw text up to their end tag.
constexpr bool IsRawTextSymbol(THtmlSymbol symbol)
{
    return symbol == hsScriptText || symbol == hsStyleText;
}

constexpr bool IsAttributeTag(THtmlSymbol symbol)
{
    return AttributeTags.Has(symbol);
}

// The symbol's name as written in the code ("hsHtml"); empty for 67.
std::string_view SymbolName(THtmlSymbol symbol);
