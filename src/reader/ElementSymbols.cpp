/*
 * Tells whether a symbol is text or one of the paragraph, heading, table, image, link and style
 * tags, by membership in a fixed set.
 */
#include "reader/ElementSymbols.h"

#include "reader/SymbolSet.h"

bool IsElementSymbol(THtmlSymbol symbol)
{
    static const TSymbolSet Elements { hsText, hsP, hsBR, hsHeading, hsHeadingEnd, hsCenter,
        hsCenterEnd, hsAddress, hsAddressEnd, hsPre, hsTable, hsImg, hsA, hsAEnd, hsB, hsBEnd,
        hsStrong, hsStrongEnd, hsI, hsIEnd, hsEm, hsEmEnd, hsCite, hsCiteEnd, hsVar, hsVarEnd, hsU,
        hsUEnd, hsTT, hsTTEnd, hsCode, hsCodeEnd, hsKbd, hsKbdEnd, hsSamp, hsSampEnd };
    return Elements.Has(symbol);
}
