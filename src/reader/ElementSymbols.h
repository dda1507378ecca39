#pragma once

#include "markup/HtmlSymbol.h"
#include "reader/SymbolSet.h"

// The block elements of later HTML: each of their tags ends the line as BR does.
inline constexpr TSymbolSet BlockElementSymbols { hsDiv, hsDivEnd, hsArticle, hsArticleEnd, hsAside,
    hsAsideEnd, hsFooter, hsFooterEnd, hsHeader, hsHeaderEnd, hsMain, hsMainEnd, hsNav, hsNavEnd,
    hsSection, hsSectionEnd, hsFigure, hsFigureEnd, hsFigCaption, hsFigCaptionEnd };

constexpr bool IsBlockElementSymbol(THtmlSymbol symbol)
{
    return BlockElementSymbols.Has(symbol);
}

// The symbols that the content loops hand to ParseElement: block-level text
// structure (paragraphs, breaks, headings, CENTER, ADDRESS, PRE, TABLE, the
// block elements) and inline content (text, styles, fixed pitch, links, images).
inline constexpr TSymbolSet ElementSymbols { hsText, hsP, hsBR, hsHeading, hsHeadingEnd, hsCenter,
    hsCenterEnd, hsAddress, hsAddressEnd, hsPre, hsTable, hsImg, hsA, hsAEnd, hsB, hsBEnd, hsStrong,
    hsStrongEnd, hsI, hsIEnd, hsEm, hsEmEnd, hsCite, hsCiteEnd, hsVar, hsVarEnd, hsU, hsUEnd, hsTT,
    hsTTEnd, hsCode, hsCodeEnd, hsKbd, hsKbdEnd, hsSamp, hsSampEnd, hsDiv, hsDivEnd, hsArticle,
    hsArticleEnd, hsAside, hsAsideEnd, hsFooter, hsFooterEnd, hsHeader, hsHeaderEnd, hsMain,
    hsMainEnd, hsNav, hsNavEnd, hsSection, hsSectionEnd, hsFigure, hsFigureEnd, hsFigCaption,
    hsFigCaptionEnd };

constexpr bool IsElementSymbol(THtmlSymbol symbol)
{
    return ElementSymbols.Has(symbol);
}
