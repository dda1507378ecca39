#include "reader/Symbols.h"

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

const std::array<TAttributeEntry, AttributeTableSize> AttributeTable = { {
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
const std::array<std::string_view, EntityTableSize> EntityNames = {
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

// The tag entries by first letter: names are unique, so the order of the
// search does not change what it finds, and a tag costs a few comparisons.
struct TTagIndex {
    static constexpr std::size_t MaxPerLetter = 8;
    std::array<std::array<uint8_t, MaxPerLetter>, 26> Entries {};
    std::array<uint8_t, 26> Counts {};

    constexpr TTagIndex()
    {
        for (std::size_t i = 0; i < TagTable.size(); ++i) {
            const std::size_t letter = static_cast<std::size_t>(TagTable[i].Name[0] - 'A');
            Entries[letter][Counts[letter]++] = static_cast<uint8_t>(i);
        }
    }
};

} // namespace

const TTagEntry* FindTag(std::string_view name)
{
    static constexpr TTagIndex index;
    if (name.empty() || name[0] < 'A' || name[0] > 'Z') {
        return nullptr;
    }
    const std::size_t letter = static_cast<std::size_t>(name[0] - 'A');
    for (std::size_t k = 0; k < index.Counts[letter]; ++k) {
        const TTagEntry& entry = TagTable[index.Entries[letter][k]];
        if (SameName(entry.Name, name)) {
            return &entry;
        }
    }
    return nullptr;
}

THtmlSymbol FindAttributeName(std::string_view name)
{
    for (const TAttributeEntry& entry : AttributeTable) {
        if (SameName(entry.Name, name)) {
            return entry.Symbol;
        }
    }
    return hsUnknownAttr;
}

int EntityCode(std::size_t index)
{
    static constexpr int Codes[4] = { '&', '<', '>', '"' };
    return index < 4 ? Codes[index] : static_cast<int>(index) + 188;
}

int FindEntity(std::string_view name)
{
    // The unnamed positions must not answer an empty name ("&;").
    if (name.empty()) {
        return -1;
    }
    for (std::size_t i = 0; i < EntityNames.size(); ++i) {
        if (SameName(EntityNames[i], name)) {
            return EntityCode(i);
        }
    }
    return -1;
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
