/*
 * Keeps one word in front of each stored object: the arena it lives in, or null for the heap. Both
 * forms of new write that word and return the address just after it. Delete reads it back to
 * choose between telling the arena and freeing heap memory.
 */
#include "document/ArenaStored.h"

#include "document/DocumentArena.h"

#include <cstddef>
#include <new>

namespace {

// Room before each object for the arena it lives in, or none: one pointer,
// which keeps the object aligned as a pointer (see StoredAlignment).
constexpr std::size_t StorageWord = sizeof(TDocumentArena*);
static_assert(StorageWord == TArenaStored::StoredAlignment);

TDocumentArena*& StorageOf(void* object)
{
    return *reinterpret_cast<TDocumentArena**>(static_cast<std::byte*>(object) - StorageWord);
}

TDocumentArena* const& StorageOf(const void* object)
{
    return *reinterpret_cast<TDocumentArena* const*>(
        static_cast<const std::byte*>(object) - StorageWord);
}

} // namespace

void* TArenaStored::operator new(std::size_t size)
{
    void* storage = ::operator new(size + StorageWord);
    void* object = static_cast<std::byte*>(storage) + StorageWord;
    StorageOf(object) = nullptr;
    return object;
}

void* TArenaStored::operator new(std::size_t size, TDocumentArena& arena)
{
    void* object = static_cast<std::byte*>(arena.Objects.Allocate(size + StorageWord, StorageWord))
        + StorageWord;
    StorageOf(object) = &arena;
    arena.BlockMade();
    return object;
}

void TArenaStored::operator delete(void* object)
{
    if (!object) {
        return;
    }
    // The word lies outside the object, so it is still intact once the destructor has run. Heap
    // storage must be freed from the word's address, which is what the global new returned.
    if (TDocumentArena* arena = StorageOf(object)) {
        arena->BlockFreed();
    } else {
        ::operator delete(static_cast<std::byte*>(object) - StorageWord);
    }
}

void TArenaStored::operator delete(void*, TDocumentArena& arena)
{
    // BlockMade was already called before the constructor threw, so this keeps the arena's calls
    // paired.
    arena.BlockFreed();
}

TDocumentArena* TArenaStored::ArenaHolding(const void* object)
{
    return StorageOf(object);
}
