#include "reader/CharacterReferences.h"

#include "reader/NamedReferenceTable.h"
#include "surface/Utf16.h"
#include "surface/Windows1252.h"

#include <algorithm>

const TNamedReference* FindNamedReference(std::string_view name)
{
    const TNamedReference* end = NamedReferenceTable + NamedReferenceCount;
    const TNamedReference* found = std::lower_bound(NamedReferenceTable, end, name,
        [](const TNamedReference& entry, std::string_view key) { return entry.Name < key; });
    return found != end && found->Name == name ? found : nullptr;
}

char32_t NumericReferenceCharacter(uint32_t value)
{
    if (value == 0 || value > MaxCodePoint || IsSurrogate(value)) {
        return ReplacementCharacter;
    }
    if (value >= 0x80 && value < 0xA0) {
        return Windows1252ToUnicode(static_cast<uint8_t>(value));
    }
    return value;
}
