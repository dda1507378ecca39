#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

// An ordered list that holds its items by value, one after another, with the
// indexed and pointer-yielding interface of TFreeList: a section makes many
// small items, and one block of them costs far less to make and free than one
// allocation each. Pointers to items stay valid until the list changes size.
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

    int Count() const { return static_cast<int>(FItems.size()); }

    T* Items(int index)
    {
        return InRange(index) ? &FItems[static_cast<std::size_t>(index)] : nullptr;
    }
    const T* Items(int index) const
    {
        return InRange(index) ? &FItems[static_cast<std::size_t>(index)] : nullptr;
    }
    T* operator[](int index) { return Items(index); }
    const T* operator[](int index) const { return Items(index); }
    T* Last() { return FItems.empty() ? nullptr : &FItems.back(); }
    const T* Last() const { return FItems.empty() ? nullptr : &FItems.back(); }

    T& Add(T item) { return FItems.emplace_back(std::move(item)); }
    // Makes the item in its place at the end.
    template <typename... Arguments> T& Emplace(Arguments&&... arguments)
    {
        return FItems.emplace_back(std::forward<Arguments>(arguments)...);
    }
    // Takes the item over from its own allocation.
    T& Add(std::unique_ptr<T> item) { return Add(std::move(*item)); }
    int Capacity() const { return static_cast<int>(FItems.capacity()); }
    void Reserve(int count) { FItems.reserve(static_cast<std::size_t>(count)); }
    void Clear() { FItems.clear(); }
    // Trades items and storage: pointers to items stay valid in their new list.
    void Swap(TValueList& other) noexcept { FItems.swap(other.FItems); }

    TIterator<T> begin() { return TIterator<T>(FItems.data()); }
    TIterator<T> end() { return TIterator<T>(FItems.data() + FItems.size()); }
    TIterator<const T> begin() const { return TIterator<const T>(FItems.data()); }
    TIterator<const T> end() const { return TIterator<const T>(FItems.data() + FItems.size()); }

private:
    bool InRange(int index) const { return index >= 0 && index < Count(); }

    std::vector<T> FItems;
};
