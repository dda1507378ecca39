/*
 * Resolves character references: names by binary search in a sorted table, narrowed by an index on
 * their first byte, and numbers by range checks.
 */
#include "reader/CharacterReferences.h"

#include "reader/NamedReferenceTable.h"
#include "surface/Utf16.h"
#include "surface/Windows1252.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// Where the names of each first byte begin in the table, and past the last
// byte its end: a search halves only among the names of its first letter.
using TFirstByteIndex = std::array<uint16_t, 257>;

const TFirstByteIndex& FirstByteIndex()
{
    static const TFirstByteIndex index = [] {
        TFirstByteIndex starts {};
        std::size_t entry = 0;
        for (std::size_t byte = 0; byte < 256; ++byte) {
            // The entry only moves forward, so the table must be sorted by unsigned bytes. Names
            // A, B, B would give starts[65] = 0, starts[66] = 1 and starts[67] = 3; a byte that
            // begins no name gets the same start as the next, an empty range.
            while (entry < NamedReferenceCount
                && static_cast<uint8_t>(NamedReferenceTable[entry].Name[0]) < byte) {
                ++entry;
            }
            starts[byte] = static_cast<uint16_t>(entry);
        }
        starts[256] = static_cast<uint16_t>(NamedReferenceCount);
        return starts;
    }();
    return index;
}

} // namespace

const TNamedReference* FindNamedReference(std::string_view name)
{
    if (name.empty()) {
        return nullptr;
    }
    const TFirstByteIndex& index = FirstByteIndex();
    const auto first = static_cast<uint8_t>(name[0]);
    const TNamedReference* const begin = NamedReferenceTable + index[first];
    // For first byte 255 this reads index[256], the table's end.
    const TNamedReference* const end = NamedReferenceTable + index[first + 1u];
    const TNamedReference* found = std::lower_bound(begin, end, name,
        [](const TNamedReference& entry, std::string_view key) { return entry.Name < key; });
    return found != end && found->Name == name ? found : nullptr;
}

char32_t NumericReferenceCharacter(uint32_t value)
{
    // Catches the 0x110000 at which AddReferenceDigit stops.
    if (value == 0 || value > MaxCodePoint || IsSurrogate(value)) {
        return ReplacementCharacter;
    }
    // 128 becomes U+20AC; from 160 on Windows-1252 and Unicode agree.
    if (value >= 0x80 && value < 0xA0) {
        return Windows1252ToUnicode(static_cast<uint8_t>(value));
    }
    return value;
}
