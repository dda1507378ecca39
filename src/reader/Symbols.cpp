#include "reader/Symbols.h"

#include <tuple>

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

// Names are a few letters long: a plain loop beats a call to memcmp.
bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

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

// "A" to "Z" and then "a" to "z" as 0 to 51; -1 for any other byte.
constexpr int LetterSlot(char c)
{
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return 26 + (c - 'a');
    }
    return -1;
}

// The entries of a table by first letter. Names are unique, so the order of
// the search does not change what it finds, and a name costs a few comparisons.
template <typename TTable> class TFirstLetterIndex {
public:
    constexpr explicit TFirstLetterIndex(const TTable& table)
        : FTable(table)
    {
        for (std::size_t i = 0; i < table.size(); ++i) {
            const std::string_view name = NameOf(table[i]);
            if (!name.empty()) {
                const auto slot = static_cast<std::size_t>(LetterSlot(name[0]));
                FEntries[slot][FCounts[slot]++] = static_cast<uint8_t>(i);
            }
        }
    }

    // The index of the entry with the name (case matters), or -1.
    int Find(std::string_view name) const
    {
        const int slot = name.empty() ? -1 : LetterSlot(name[0]);
        if (slot < 0) {
            return -1;
        }
        const auto& entries = FEntries[static_cast<std::size_t>(slot)];
        for (std::size_t k = 0; k < FCounts[static_cast<std::size_t>(slot)]; ++k) {
            if (SameName(NameOf(FTable[entries[k]]), name)) {
                return entries[k];
            }
        }
        return -1;
    }

private:
    const TTable& FTable;
    std::array<std::array<uint8_t, std::tuple_size_v<TTable>>, 52> FEntries {};
    std::array<uint8_t, 52> FCounts {};
};

constexpr TFirstLetterIndex TagIndex(TagTable);
constexpr TFirstLetterIndex AttributeIndex(AttributeTable);
constexpr TFirstLetterIndex EntityIndex(EntityNames);

} // namespace

const TTagEntry* FindTag(std::string_view name)
{
    const int index = TagIndex.Find(name);
    return index < 0 ? nullptr : &TagTable[static_cast<std::size_t>(index)];
}

THtmlSymbol FindAttributeName(std::string_view name)
{
    const int index = AttributeIndex.Find(name);
    return index < 0 ? hsUnknownAttr : AttributeTable[static_cast<std::size_t>(index)].Symbol;
}

int EntityCode(std::size_t index)
{
    static constexpr int Codes[4] = { '&', '<', '>', '"' };
    return index < 4 ? Codes[index] : static_cast<int>(index) + 188;
}

int FindEntity(std::string_view name)
{
    // The unnamed positions are not indexed, so "&;" finds nothing.
    const int index = EntityIndex.Find(name);
    return index < 0 ? -1 : EntityCode(static_cast<std::size_t>(index));
}

bool IsAttributeTag(THtmlSymbol symbol)
{
    switch (symbol) {
    case hsBody:
    case hsBase:
    case hsOL:
    case hsImg:
    case hsA:
    case hsTable:
    case hsTD:
    case hsTR:
    case hsTH:
    case hsCaption:
        return true;
    default:
        return false;
    }
}

std::string_view SymbolName(THtmlSymbol symbol)
{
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
    };
    static_assert(std::size(Names) == hsStart + 1);
    return symbol < std::size(Names) ? Names[symbol] : std::string_view();
}
