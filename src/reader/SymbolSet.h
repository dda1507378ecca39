#pragma once

#include "markup/HtmlSymbol.h"

#include <array>
#include <cstdint>
#include <initializer_list>

// A set of symbols, such as the ones at which a content loop stops. A bit for
// every value a symbol can hold, so that asking needs no range check.
class TSymbolSet {
public:
    constexpr TSymbolSet() = default;
    constexpr TSymbolSet(std::initializer_list<THtmlSymbol> symbols)
    {
        for (const THtmlSymbol symbol : symbols) {
            FWords[symbol >> 6] |= uint64_t { 1 } << (symbol & 63);
        }
    }

    constexpr bool Has(THtmlSymbol symbol) const
    {
        return (FWords[symbol >> 6] >> (symbol & 63) & 1) != 0;
    }

private:
    std::array<uint64_t, 4> FWords {};
};
