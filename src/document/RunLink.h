#pragma once

#include "document/Arena.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// The target of the link a run belongs to, or none: used like an optional
// string, but a run outside links, as most runs are, costs 32 bits and no
// lookup. The characters are stored with a small header, in an arena when the
// link is made with one (a section's runs: nothing to free), else on the
// heap; copying makes a copy on the heap. A link names its target by a
// number, a place in the table of the targets of all live links.
class TRunLink {
public:
    TRunLink() = default;
    TRunLink(std::string_view target, TArena* arena);
    TRunLink(std::string_view target)
        : TRunLink(target, nullptr)
    {
    }
    TRunLink(const char* target)
        : TRunLink(std::string_view(target))
    {
    }
    TRunLink(const std::string& target)
        : TRunLink(std::string_view(target))
    {
    }
    TRunLink(const TRunLink& source)
        : TRunLink(source ? TRunLink(*source) : TRunLink())
    {
    }
    TRunLink(TRunLink&& source) noexcept
        : FNumber(std::exchange(source.FNumber, 0))
    {
    }
    TRunLink& operator=(TRunLink source) noexcept
    {
        std::swap(FNumber, source.FNumber);
        return *this;
    }
    ~TRunLink() { reset(); }

    bool has_value() const { return FNumber != 0; }
    explicit operator bool() const { return has_value(); }
    std::string_view operator*() const;
    void reset()
    {
        if (FNumber != 0) {
            Forget();
        }
    }

    operator std::optional<std::string>() const
    {
        return FNumber ? std::optional<std::string>(**this) : std::nullopt;
    }

    friend bool operator==(const TRunLink& link, std::string_view target)
    {
        return link && *link == target;
    }

private:
    // Frees the number, and the target when it is on the heap.
    void Forget();

    // 0 for none, else one more than the target's place in the table.
    uint32_t FNumber = 0;
};
