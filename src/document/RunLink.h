#pragma once

#include "document/Arena.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// The target of the link a run belongs to, or none: used like an optional
// string, but a run outside links, as most runs are, costs one pointer. The
// characters are stored with a small header, in an arena when the link is
// made with one (a section's runs: nothing to free), else on the heap;
// copying makes a copy on the heap.
class TRunLink {
public:
    TRunLink() = default;
    TRunLink(std::string_view target, TArena* arena)
    {
        const std::size_t bytes = sizeof(TTarget) + target.size();
        void* storage = arena ? arena->Allocate(bytes, alignof(TTarget)) : ::operator new(bytes);
        TTarget* stored = new (storage) TTarget { target.size() };
        if (!target.empty()) {
            std::memcpy(stored + 1, target.data(), target.size());
        }
        FTarget = reinterpret_cast<std::uintptr_t>(stored) | (arena ? 0 : OnHeap);
    }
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
        : FTarget(std::exchange(source.FTarget, 0))
    {
    }
    TRunLink& operator=(TRunLink source) noexcept
    {
        std::swap(FTarget, source.FTarget);
        return *this;
    }
    ~TRunLink() { reset(); }

    bool has_value() const { return FTarget != 0; }
    explicit operator bool() const { return has_value(); }
    std::string_view operator*() const
    {
        const TTarget* target = Target();
        return { reinterpret_cast<const char*>(target + 1), target->Size };
    }
    void reset()
    {
        if (FTarget & OnHeap) {
            ::operator delete(Target());
        }
        FTarget = 0;
    }

    operator std::optional<std::string>() const
    {
        return FTarget ? std::optional<std::string>(**this) : std::nullopt;
    }

    friend bool operator==(const TRunLink& link, std::string_view target)
    {
        return link && *link == target;
    }

private:
    // Followed by Size characters.
    struct TTarget {
        std::size_t Size;
    };
    // Marks a target on the heap in the lowest bit of its address, which
    // alignment leaves free: a run forgets one in arena storage without
    // reading it.
    static constexpr std::uintptr_t OnHeap = 1;
    static_assert(alignof(TTarget) > OnHeap);

    TTarget* Target() const { return reinterpret_cast<TTarget*>(FTarget & ~OnHeap); }

    std::uintptr_t FTarget = 0;
};
