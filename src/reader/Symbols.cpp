/*
 * Maps tag, attribute and entity names to symbols and character codes, and symbols back to their
 * names. A name is packed into an integer key, and an index built at compile time leads from the
 * key to a position in a constant table. The same position then selects the entry, or for entities
 * the code computed from it, so the order of a table and its index belong together. Nothing here
 * changes at run time.
 */
#include "reader/Symbols.h"

#include <tuple>

// A name must be unique across both tag tables, upper-case and at most MaxKeyLetters long, or the
// index cannot hold it. Change TagTableSize along with the rows: too many do not compile, but a
// missing one leaves an empty entry that no lookup finds.
constexpr std::array<TTagEntry, TagTableSize> TagTable = { {
    { "HTML", hsHtml, hsHtmlEnd },
    { "TITLE", hsTitle, hsTitleEnd },
    { "BODY", hsBody, hsBodyEnd },
    { "HEAD", hsHead, hsHeadEnd },
    { "B", hsB, hsBEnd },
    { "I", hsI, hsIEnd },
    { "H", hsHeading, hsHeadingEnd },
    { "EM", hsEm, hsEmEnd },
    { "STRONG", hsStrong, hsStrongEnd },
    { "U", hsU, hsUEnd },
    { "CITE", hsCite, hsCiteEnd },
    { "VAR", hsVar, hsVarEnd },
    { "TT", hsTT, hsTTEnd },
    { "CODE", hsCode, hsCodeEnd },
    { "KBD", hsKbd, hsKbdEnd },
    { "SAMP", hsSamp, hsSampEnd },
    { "OL", hsOL, hsOLEnd },
    { "UL", hsUL, hsULEnd },
    { "DIR", hsDir, hsDirEnd },
    { "MENU", hsMenu, hsMenuEnd },
    { "DL", hsDL, hsDLEnd },
    { "A", hsA, hsAEnd },
    { "ADDRESS", hsAddress, hsAddressEnd },
    { "BLOCKQUOTE", hsBlockQuote, hsBlockQuoteEnd },
    { "PRE", hsPre, hsPreEnd },
    { "CENTER", hsCenter, hsCenterEnd },
    { "TABLE", hsTable, hsTableEnd },
    { "TD", hsTD, hsTDEnd },
    { "TH", hsTH, hsTHEnd },
    { "CAPTION", hsCaption, hsCaptionEnd },
    { "LI", hsLI, hsUnknownTag },
    { "P", hsP, hsUnknownTag },
    { "BR", hsBR, hsUnknownTag },
    { "HR", hsHR, hsUnknownTag },
    { "DD", hsDD, hsUnknownTag },
    { "DT", hsDT, hsUnknownTag },
    { "IMG", hsImg, hsUnknownTag },
    { "BASE", hsBase, hsUnknownTag },
    { "TR", hsTR, hsUnknownTag },
} };

constexpr std::array<TTagEntry, LaterTagTableSize> LaterTagTable = { {
    { "DIV", hsDiv, hsDivEnd },
    { "ARTICLE", hsArticle, hsArticleEnd },
    { "ASIDE", hsAside, hsAsideEnd },
    { "FOOTER", hsFooter, hsFooterEnd },
    { "HEADER", hsHeader, hsHeaderEnd },
    { "MAIN", hsMain, hsMainEnd },
    { "NAV", hsNav, hsNavEnd },
    { "SECTION", hsSection, hsSectionEnd },
    { "FIGURE", hsFigure, hsFigureEnd },
    { "FIGCAPTION", hsFigCaption, hsFigCaptionEnd },
    // Their end tags are read with their raw text.
    { "SCRIPT", hsScriptText, hsUnknownTag },
    { "STYLE", hsStyleText, hsUnknownTag },
} };

// TEXT shares hsText with the running text that the table reader meets between cells, so that
// symbol's meaning depends on where it is read.
constexpr std::array<TAttributeEntry, AttributeTableSize> AttributeTable = { {
    { "HREF", hsHref },
    { "NAME", hsName },
    { "SRC", hsSrc },
    { "ALT", hsAlt },
    { "ALIGN", hsAlign },
    { "TEXT", hsText },
    { "BGCOLOR", hsBgColor },
    { "LINK", hsLink },
    { "BACKGROUND", hsBackground },
    { "COLSPAN", hsColSpan },
    { "ROWSPAN", hsRowSpan },
    { "BORDER", hsBorder },
    { "CELLPADDING", hsCellPadding },
    { "CELLSPACING", hsCellSpacing },
    { "VALIGN", hsVAlign },
    { "WIDTH", hsWidth },
    { "START", hsStart },
    { "ID", hsId },
} };

// "amp", "lt", "gt", "quot", then the Latin-1 letters from code 192 on; the
// multiplication and division signs (215, 247) have no name.
constexpr std::array<std::string_view, EntityTableSize> EntityNames = {
    "amp",
    "lt",
    "gt",
    "quot",
    "Agrave",
    "Aacute",
    "Acirc",
    "Atilde",
    "Auml",
    "Aring",
    "AElig",
    "Ccedil",
    "Egrave",
    "Eacute",
    "Ecirc",
    "Euml",
    "Igrave",
    "Iacute",
    "Icirc",
    "Iuml",
    "ETH",
    "Ntilde",
    "Ograve",
    "Oacute",
    "Ocirc",
    "Otilde",
    "Ouml",
    "",
    "Oslash",
    "Ugrave",
    "Uacute",
    "Ucirc",
    "Uuml",
    "Yacute",
    "THORN",
    "szlig",
    "agrave",
    "aacute",
    "acirc",
    "atilde",
    "auml",
    "aring",
    "aelig",
    "ccedil",
    "egrave",
    "eacute",
    "ecirc",
    "euml",
    "igrave",
    "iacute",
    "icirc",
    "iuml",
    "eth",
    "ntilde",
    "ograve",
    "oacute",
    "ocirc",
    "otilde",
    "ouml",
    "",
    "oslash",
    "ugrave",
    "uacute",
    "ucirc",
    "uuml",
    "yacute",
    "thorn",
    "yuml",
};

namespace {

// These overloads let TNameIndex read the name from any of the tables, whether its entries are
// structs or plain strings.
constexpr std::string_view NameOf(const TTagEntry& entry)
{
    return entry.Name;
}
constexpr std::string_view NameOf(const TAttributeEntry& entry)
{
    return entry.Name;
}
constexpr std::string_view NameOf(std::string_view name)
{
    return name;
}

// The key of a tag or attribute name: "A" to "Z" only.
constexpr TNameKey UpperNameKey(std::string_view name)
{
    // Twelve letters of five bits take 60 of the 64 bits; a thirteenth would push the first letter
    // out and let different names share a key.
    if (name.size() > MaxKeyLetters) {
        return NoNameKey;
    }
    TNameKey key = NoNameKey;
    for (const char c : name) {
        // AddToNameKey keeps only the low five bits, so without this test "H1" would get the key
        // of "HQ": both "1" and "Q" end in 17.
        if (c < 'A' || c > 'Z') {
            return NoNameKey;
        }
        // Going through the shared function keeps these keys equal to those built a letter at a
        // time elsewhere. "TD" gives 20 * 32 + 4 = 644.
        key = AddToNameKey(key, static_cast<uint8_t>(c));
    }
    return key;
}

// Entity names keep their case: six bits a letter, "A" to "Z" as 1 to 26 and
// "a" to "z" as 27 to 52; the longest name the lexer reads has 7 letters.
constexpr TNameKey EntityNameKey(std::string_view name)
{
    // Ten letters of six bits fill 60 bits, the most that fit whole.
    if (name.size() > 10) {
        return NoNameKey;
    }
    TNameKey key = NoNameKey;
    for (const char c : name) {
        TNameKey letter = 0;
        if (c >= 'A' && c <= 'Z') {
            letter = static_cast<TNameKey>(c - 'A' + 1);
        } else if (c >= 'a' && c <= 'z') {
            letter = static_cast<TNameKey>(c - 'a' + 27);
        } else {
            return NoNameKey;
        }
        // No letter counts as 0, so names of different lengths cannot share a key. "lt" gives 38 *
        // 64 + 46 = 2478.
        key = key << 6 | letter;
    }
    return key;
}

// A table's names by key: a multiplier found at compile time puts every key
// in a slot of its own among a power of two, so that a name costs one
// multiplication, one shift and one comparison.
template <typename TTable, TNameKey (*KeyOf)(std::string_view)> class TNameIndex {
public:
    // Runs in constant evaluation for the indexes below. Two equal names would collide under every
    // multiplier, so the search would never end and the build would stop at the compiler's
    // evaluation limit.
    constexpr explicit TNameIndex(const TTable& table)
    {
        for (std::size_t i = 0; i < table.size(); ++i) {
            // Keys stand at the same positions as their entries, which is why Find's result can
            // index the table directly.
            FKeys[i] = KeyOf(NameOf(table[i]));
        }
        // Odd multipliers from a fixed sequence until one spreads the keys.
        for (FMultiplier = 0x9E3779B97F4A7C15u; !Spread(); FMultiplier += 0x632BE59BD9B4E01Au) { }
    }

    // The index of the entry with the key, or -1; unnamed entries have none.
    constexpr int Find(TNameKey key) const
    {
        const uint8_t index = FSlots[SlotOf(key)];
        // Empty must be ruled out before FKeys is read, since 255 lies past its end. The key
        // comparison is what rejects an unknown name that happens to land in an occupied slot.
        return key != NoNameKey && index != Empty && FKeys[index] == key ? index : -1;
    }

private:
    static constexpr int SlotBits = 10;
    // Positions are stored in a byte and 255 is taken, so an indexed table can have at most 255
    // entries.
    static constexpr uint8_t Empty = 255;

    constexpr std::size_t SlotOf(TNameKey key) const
    {
        // The product wraps at 64 bits and its top ten bits choose one of 1024 slots. The top bits
        // are used because every bit of the key can reach them, while the low bits depend only on
        // the last letters.
        return static_cast<std::size_t>((key * FMultiplier) >> (64 - SlotBits));
    }

    constexpr bool Spread()
    {
        // A failed attempt leaves some slots filled, so each multiplier starts from a clear array.
        FSlots.fill(Empty);
        for (std::size_t i = 0; i < FKeys.size(); ++i) {
            // The two unnamed entities both have key 0, which goes to slot 0 under any multiplier;
            // placing them would make every attempt fail.
            if (FKeys[i] == NoNameKey) {
                continue;
            }
            uint8_t& slot = FSlots[SlotOf(FKeys[i])];
            if (slot != Empty) {
                return false;
            }
            slot = static_cast<uint8_t>(i);
        }
        return true;
    }

    std::array<TNameKey, std::tuple_size_v<TTable>> FKeys {};
    std::array<uint8_t, std::size_t(1) << SlotBits> FSlots {};
    TNameKey FMultiplier = 0;
};

// Both tag tables in one, so that a tag name costs one lookup.
constexpr std::array<TTagEntry, TagTableSize + LaterTagTableSize> AllTags = [] {
    std::array<TTagEntry, TagTableSize + LaterTagTableSize> all {};
    std::size_t i = 0;
    for (const TTagEntry& entry : TagTable) {
        all[i++] = entry;
    }
    for (const TTagEntry& entry : LaterTagTable) {
        all[i++] = entry;
    }
    return all;
}();

// Being constexpr, the indexes cost nothing at startup and are ready for code that runs during
// static initialization.
constexpr TNameIndex<decltype(AllTags), UpperNameKey> TagIndex(AllTags);
constexpr TNameIndex<decltype(AttributeTable), UpperNameKey> AttributeIndex(AttributeTable);
constexpr TNameIndex<decltype(EntityNames), EntityNameKey> EntityIndex(EntityNames);

} // namespace

// The pointer stays valid for the whole program, but it leads into AllTags, so it never equals the
// address of an entry in TagTable or LaterTagTable.
const TTagEntry* FindTag(TNameKey key)
{
    const int index = TagIndex.Find(key);
    return index < 0 ? nullptr : &AllTags[static_cast<std::size_t>(index)];
}

THtmlSymbol FindAttributeName(TNameKey key)
{
    const int index = AttributeIndex.Find(key);
    return index < 0 ? hsUnknownAttr : AttributeTable[static_cast<std::size_t>(index)].Symbol;
}

// The name must already be upper-cased: "href" has no key and gives hsUnknownAttr.
THtmlSymbol FindAttributeName(std::string_view name)
{
    return FindAttributeName(UpperNameKey(name));
}

int EntityCode(std::size_t index)
{
    static constexpr int Codes[4] = { '&', '<', '>', '"' };
    // Position 4, "Agrave", gives 192 and position 67, "yuml", gives 255. The empty names at 27
    // and 59 hold the places of 215 and 247; removing one would shift every code after it. The
    // index is not checked against the table's end.
    return index < 4 ? Codes[index] : static_cast<int>(index) + 188;
}

int FindEntity(std::string_view name)
{
    // The unnamed positions have no key, so "&;" finds nothing.
    const int index = EntityIndex.Find(EntityNameKey(name));
    // "eacute" is found at position 45 and gives 233, while "Eacute" at 13 gives 201.
    return index < 0 ? -1 : EntityCode(static_cast<std::size_t>(index));
}

std::string_view SymbolName(THtmlSymbol symbol)
{
    // Indexed by the symbol's numeric value, so the order must follow the enumeration, with the
    // empty string keeping place 67.
    static constexpr std::string_view Names[] = {
        "hsHtml",
        "hsTitle",
        "hsBody",
        "hsHead",
        "hsP",
        "hsB",
        "hsBEnd",
        "hsI",
        "hsIEnd",
        "hsHtmlEnd",
        "hsTitleEnd",
        "hsBodyEnd",
        "hsHeadEnd",
        "hsBR",
        "hsHeading",
        "hsHeadingEnd",
        "hsEm",
        "hsEmEnd",
        "hsStrong",
        "hsStrongEnd",
        "hsU",
        "hsUEnd",
        "hsHR",
        "hsCite",
        "hsVar",
        "hsCiteEnd",
        "hsVarEnd",
        "hsBase",
        "hsTT",
        "hsCode",
        "hsKbd",
        "hsSamp",
        "hsTTEnd",
        "hsCodeEnd",
        "hsKbdEnd",
        "hsSampEnd",
        "hsOL",
        "hsOLEnd",
        "hsLI",
        "hsUL",
        "hsULEnd",
        "hsDir",
        "hsDirEnd",
        "hsMenu",
        "hsMenuEnd",
        "hsDL",
        "hsDLEnd",
        "hsDD",
        "hsDT",
        "hsAddress",
        "hsAddressEnd",
        "hsBlockQuote",
        "hsBlockQuoteEnd",
        "hsPre",
        "hsPreEnd",
        "hsImg",
        "hsCenter",
        "hsCenterEnd",
        "hsUnknownAttr",
        "hsA",
        "hsAEnd",
        "hsHref",
        "hsName",
        "hsSrc",
        "hsAlt",
        "hsAlign",
        "hsOtherChar",
        "",
        "hsUnknownTag",
        "hsText",
        "hsEof",
        "hsLink",
        "hsBgColor",
        "hsBackground",
        "hsTable",
        "hsTableEnd",
        "hsTD",
        "hsTDEnd",
        "hsTR",
        "hsTH",
        "hsTHEnd",
        "hsColSpan",
        "hsRowSpan",
        "hsBorder",
        "hsCellPadding",
        "hsCellSpacing",
        "hsVAlign",
        "hsWidth",
        "hsCaption",
        "hsCaptionEnd",
        "hsStart",
        "hsScriptText",
        "hsStyleText",
        "hsId",
        "hsDiv",
        "hsDivEnd",
        "hsArticle",
        "hsArticleEnd",
        "hsAside",
        "hsAsideEnd",
        "hsFooter",
        "hsFooterEnd",
        "hsHeader",
        "hsHeaderEnd",
        "hsMain",
        "hsMainEnd",
        "hsNav",
        "hsNavEnd",
        "hsSection",
        "hsSectionEnd",
        "hsFigure",
        "hsFigureEnd",
        "hsFigCaption",
        "hsFigCaptionEnd",
    };
    // Catches a missing or extra name, but not two names in the wrong order.
    static_assert(std::size(Names) == hsFigCaptionEnd + 1);
    // A value beyond the last symbol gives an empty view instead of reading past the array.
    return symbol < std::size(Names) ? Names[symbol] : std::string_view();
}
