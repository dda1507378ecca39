/*
 * Checks the tables of tags, entities and attributes against the lookups and the tokens that come
 * from them. Loops over the tables cover every entry they hold, while the written-out cases fix
 * single answers, among them names that must not be found.
 */
#include "TokenList.h"

#include "reader/Symbols.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

TEST(Symbols, TableShapes)
{
    const auto withEnd = std::count_if(TagTable.begin(), TagTable.end(),
        [](const TTagEntry& entry) { return entry.End != hsUnknownTag; });
    // Together with the check of the first 30 entries, this count proves that no later entry has
    // an end symbol.
    EXPECT_EQ(withEnd, 30);
    // The entries with end symbols come first.
    EXPECT_TRUE(std::all_of(TagTable.begin(), TagTable.begin() + 30,
        [](const TTagEntry& entry) { return entry.End != hsUnknownTag; }));
    EXPECT_EQ(std::count(EntityNames.begin(), EntityNames.end(), ""), 2);
}

TEST(Symbols, EveryTagReadsAsItsSymbols)
{
    for (const TTagEntry& entry : TagTable) {
        SCOPED_TRACE(std::string(entry.Name));
        // Entries without an end symbol take part too: their end tag has to read as hsUnknownTag,
        // not vanish.
        const std::string name(entry.Name);
        // H needs no level to be a heading.
        EXPECT_EQ(Tokens("<" + name + "></" + name + ">"),
            (std::vector<TToken> { Tag(entry.Start), Tag(entry.End) }));
    }
}

TEST(Symbols, EntityCodes)
{
    struct Case {
        const char* Name;
        int Code;
    };
    // Case matters, as Agrave is 192 and agrave 224, so "Amp" finds nothing.
    const Case cases[] = {
        { "amp", 38 },
        { "lt", 60 },
        { "gt", 62 },
        { "quot", 34 },
        { "Agrave", 192 },
        { "Ouml", 214 },
        { "Oslash", 216 },
        { "szlig", 223 },
        { "agrave", 224 },
        { "ouml", 246 },
        { "oslash", 248 },
        { "yuml", 255 },
        { "THORN", 222 },
        { "thorn", 254 },
        { "times", -1 },
        { "divide", -1 },
        { "", -1 },
        { "Amp", -1 },
        { "eacutex", -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(FindEntity(c.Name), c.Code);
    }
    // Every named entry answers its own code.
    for (std::size_t i = 0; i < EntityNames.size(); ++i) {
        // The two empty names are skipped because an empty name answers -1. They still take up an
        // index, and the code of an entry is derived from its index.
        if (!EntityNames[i].empty()) {
            EXPECT_EQ(FindEntity(EntityNames[i]), EntityCode(i)) << EntityNames[i];
        }
    }
}

TEST(Symbols, AttributeNames)
{
    EXPECT_EQ(FindAttributeName("VALIGN"), hsVAlign);
    EXPECT_EQ(FindAttributeName("TEXT"), hsText);
    EXPECT_EQ(FindAttributeName("valign"), hsUnknownAttr); // names arrive upper-cased
    EXPECT_EQ(FindAttributeName(""), hsUnknownAttr);
    for (const TAttributeEntry& entry : AttributeTable) {
        EXPECT_EQ(FindAttributeName(entry.Name), entry.Symbol) << entry.Name;
    }
}

} // namespace
