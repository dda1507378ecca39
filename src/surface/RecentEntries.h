#pragma once

#include <array>
#include <cstddef>

// The last Size answers of a slower lookup, the newest replacing the oldest.
// Asked first, since text asks again and again for the few things it uses.
// An entry as Entry{} leaves it must match nothing: empty slots are skipped
// by the matches themselves.
template <typename Entry, std::size_t Size> class TRecentEntries {
public:
    // The first entry `matches` accepts, or nullptr.
    template <typename Match> const Entry* Find(Match matches) const
    {
        for (const Entry& entry : FEntries) {
            if (matches(entry)) {
                return &entry;
            }
        }
        return nullptr;
    }

    void Add(const Entry& entry)
    {
        FEntries[FNext] = entry;
        FNext = (FNext + 1) % Size;
    }

    void Clear() { *this = {}; }

private:
    std::array<Entry, Size> FEntries {};
    std::size_t FNext = 0;
};
