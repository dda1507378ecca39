#pragma once

#include "markup/Attributes.h"

#include <cstdint>
#include <memory>
#include <vector>

struct TAttr {
    THtmlSymbol Which;
    int32_t Value;
    const char* Name;
};

// The attribute list of a tag, written as a table.
inline TAttributeList Attributes(const std::vector<TAttr>& attrs)
{
    TAttributeList list;
    for (const TAttr& a : attrs) {
        list.Add(std::make_unique<TAttribute>(a.Which, a.Value, a.Name));
    }
    return list;
}
