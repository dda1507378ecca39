#pragma once

#include "surface/HtmlSymbol.h"

#include <bitset>
#include <initializer_list>

// A set of symbols, such as the ones at which a content loop stops.
class TSymbolSet {
public:
    TSymbolSet() = default;
    TSymbolSet(std::initializer_list<THtmlSymbol> symbols)
    {
        for (THtmlSymbol symbol : symbols) {
            FBits.set(symbol);
        }
    }

    bool Has(THtmlSymbol symbol) const { return FBits.test(symbol); }

private:
    std::bitset<hsStart + 1> FBits;
};
