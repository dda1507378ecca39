#pragma once

#include <cstddef>
#include <memory>
#include <utility>

class TDocumentArena;

// An object that lives on the heap, or in its document's storage; a word kept
// before the object says which, so that deleting it frees heap storage only,
// and the document's storage goes all at once. Blocks, table rows and cells
// are made so.
class TArenaStored {
public:
    // What a stored object is aligned to: a document makes thousands of
    // blocks, and a word before each costs less than the heap's 16 bytes.
    static constexpr std::size_t StoredAlignment = alignof(void*);

    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, TDocumentArena& arena);
    static void operator delete(void* object);
    // Only when a constructor throws.
    static void operator delete(void* object, TDocumentArena& arena);

    // The arena holding `object`, none for the heap; `object` is the whole of
    // an object made by new.
    static TDocumentArena* ArenaHolding(const void* object);
};

// An object of type T made in arena, or on the heap for none; it must be
// deleted before the arena is released (checked in debug builds).
template <typename T, typename... Arguments>
std::unique_ptr<T> MakeStored(TDocumentArena* arena, Arguments&&... arguments)
{
    static_assert(alignof(T) <= TArenaStored::StoredAlignment);
    return std::unique_ptr<T>(arena ? new (*arena) T(std::forward<Arguments>(arguments)...)
                                    : new T(std::forward<Arguments>(arguments)...));
}
