#pragma once

#include "document/DocumentArena.h"
#include "surface/FreeList.h"

#include <cstddef>
#include <new>
#include <type_traits>

// Storage for a standard container from a document's storage, or from the
// heap for none: the lists of a table's rows and cells then go with the
// document at once instead of one by one. Storage given back stays in the
// arena until it is released, unless it was the piece handed out last.
template <typename T> class TArenaAllocator {
public:
    using value_type = T;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;

    TArenaAllocator() = default;
    explicit TArenaAllocator(TDocumentArena* arena)
        : FArena(arena)
    {
    }
    template <typename U>
    TArenaAllocator(const TArenaAllocator<U>& other) // NOLINT: converting, as allocators do
        : FArena(other.Arena())
    {
    }

    T* allocate(std::size_t count)
    {
        if (!FArena) {
            return static_cast<T*>(::operator new(count * sizeof(T)));
        }
        static_assert(alignof(T) <= 16, "the arena aligns to 16 at most");
        return static_cast<T*>(FArena->Objects.Allocate(count * sizeof(T), alignof(T)));
    }
    void deallocate(T* storage, std::size_t count)
    {
        if (!FArena) {
            ::operator delete(storage);
            return;
        }
        FArena->Objects.Shrink(storage, count * sizeof(T), 0);
    }

    TDocumentArena* Arena() const { return FArena; }

    template <typename U> bool operator==(const TArenaAllocator<U>& other) const
    {
        return FArena == other.Arena();
    }

private:
    TDocumentArena* FArena = nullptr;
};

// A list owning its items whose list of them is kept in an arena, or on the
// heap for none.
template <typename T> using TArenaList = TFreeList<T, TArenaAllocator<std::unique_ptr<T>>>;
