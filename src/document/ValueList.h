#pragma once

#include "document/DocumentArena.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

// An ordered list that holds its items by value, one after another, with the
// indexed and pointer-yielding interface of TFreeList: a section makes many
// small items, and one block of them costs far less to make and free than one
// allocation each. The block comes from a document's storage (its objects)
// when the list is given one, else from the heap. Pointers to items stay valid until the list
// changes size.
template <typename T> class TValueList {
public:
    // Walks the items as pointers, as a TFreeList walk yields them.
    template <typename Item> class TIterator {
    public:
        explicit TIterator(Item* item)
            : FItem(item)
        {
        }
        Item* operator*() const { return FItem; }
        TIterator& operator++()
        {
            ++FItem;
            return *this;
        }
        bool operator==(const TIterator&) const = default;

    private:
        Item* FItem;
    };

    TValueList() = default;
    explicit TValueList(TDocumentArena* storage)
        : FStorage(storage)
    {
    }
    TValueList(TValueList&& source) noexcept
        : FItems(std::exchange(source.FItems, nullptr))
        , FCount(std::exchange(source.FCount, 0))
        , FCapacity(std::exchange(source.FCapacity, 0))
        , FStorage(source.FStorage)
    {
    }
    TValueList(const TValueList&) = delete;
    TValueList& operator=(const TValueList&) = delete;
    TValueList& operator=(TValueList&&) = delete;
    ~TValueList()
    {
        Clear();
        FreeBlock(FItems);
    }

    int Count() const { return FCount; }
    // The storage given, none for the heap.
    TDocumentArena* Storage() const { return FStorage; }

    T* Items(int index) { return InRange(index) ? FItems + index : nullptr; }
    const T* Items(int index) const { return InRange(index) ? FItems + index : nullptr; }
    T* operator[](int index) { return Items(index); }
    const T* operator[](int index) const { return Items(index); }
    T* Last() { return FCount == 0 ? nullptr : FItems + FCount - 1; }
    const T* Last() const { return FCount == 0 ? nullptr : FItems + FCount - 1; }

    T& Add(T item) { return Emplace(std::move(item)); }
    // Makes the item in its place at the end; the arguments may refer to
    // items of the list.
    template <typename... Arguments> T& Emplace(Arguments&&... arguments)
    {
        if (FCount < FCapacity) {
            return *new (FItems + FCount++) T(std::forward<Arguments>(arguments)...);
        }
        const int capacity = std::max(2 * FCapacity, 1);
        if (ExtendInPlace(capacity)) {
            return *new (FItems + FCount++) T(std::forward<Arguments>(arguments)...);
        }
        T* items = NewBlock(capacity);
        new (items + FCount) T(std::forward<Arguments>(arguments)...);
        MoveInto(items, capacity);
        return FItems[FCount++];
    }
    // Takes the item over from its own allocation.
    T& Add(std::unique_ptr<T> item) { return Add(std::move(*item)); }
    int Capacity() const { return FCapacity; }
    void Reserve(int count)
    {
        if (count > FCapacity && !ExtendInPlace(count)) {
            MoveInto(NewBlock(count), count);
        }
    }
    // The room beyond the items goes back to the arena, when the block was
    // the last thing the arena handed out.
    void ShrinkToFit()
    {
        if (FStorage && FCapacity > FCount
            && FStorage->Objects.Shrink(FItems, Bytes(FCapacity), Bytes(FCount))) {
            FCapacity = FCount;
        }
    }
    void Clear()
    {
        std::destroy(FItems, FItems + FCount);
        FCount = 0;
    }

    TIterator<T> begin() { return TIterator<T>(FItems); }
    TIterator<T> end() { return TIterator<T>(FItems + FCount); }
    TIterator<const T> begin() const { return TIterator<const T>(FItems); }
    TIterator<const T> end() const { return TIterator<const T>(FItems + FCount); }

private:
    static std::size_t Bytes(int count) { return static_cast<std::size_t>(count) * sizeof(T); }
    bool InRange(int index) const { return index >= 0 && index < FCount; }

    bool ExtendInPlace(int capacity)
    {
        if (FStorage && FItems
            && FStorage->Objects.Extend(FItems, Bytes(FCapacity), Bytes(capacity))) {
            FCapacity = capacity;
            return true;
        }
        return false;
    }
    T* NewBlock(int capacity)
    {
        void* block = FStorage ? FStorage->Objects.Allocate(Bytes(capacity), alignof(T))
                               : ::operator new(Bytes(capacity));
        return static_cast<T*>(block);
    }
    void FreeBlock(T* items)
    {
        if (!FStorage) {
            ::operator delete(items);
        }
    }
    // The items move to `items`, of room for `capacity`.
    void MoveInto(T* items, int capacity)
    {
        std::uninitialized_move(FItems, FItems + FCount, items);
        std::destroy(FItems, FItems + FCount);
        FreeBlock(FItems);
        FItems = items;
        FCapacity = capacity;
    }

    T* FItems = nullptr;
    int FCount = 0;
    int FCapacity = 0;
    TDocumentArena* FStorage = nullptr;
};
