#pragma once

#include "reader/SymbolSet.h"
#include "surface/HtmlSymbol.h"

// The symbols that the content loops hand to ParseElement: block-level text
// structure (paragraphs, breaks, headings, CENTER, ADDRESS, PRE, TABLE) and inline
// content (text, styles, fixed pitch, links, images).
inline constexpr TSymbolSet ElementSymbols { hsText, hsP, hsBR, hsHeading, hsHeadingEnd, hsCenter,
    hsCenterEnd, hsAddress, hsAddressEnd, hsPre, hsTable, hsImg, hsA, hsAEnd, hsB, hsBEnd, hsStrong,
    hsStrongEnd, hsI, hsIEnd, hsEm, hsEmEnd, hsCite, hsCiteEnd, hsVar, hsVarEnd, hsU, hsUEnd, hsTT,
    hsTTEnd, hsCode, hsCodeEnd, hsKbd, hsKbdEnd, hsSamp, hsSampEnd };

constexpr bool IsElementSymbol(THtmlSymbol symbol)
{
    return ElementSymbols.Has(symbol);
}
