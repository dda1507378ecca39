#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

// An ordered list that owns its items. Indexes out of range are answered with
// nullptr (or ignored) rather than undefined behaviour.
template <typename T, typename Allocator = std::allocator<std::unique_ptr<T>>> class TFreeList {
public:
    TFreeList() = default;
    // The list of items kept in storage from allocator.
    explicit TFreeList(const Allocator& allocator)
        : FItems(allocator)
    {
    }
    TFreeList(const TFreeList&) = delete;
    TFreeList& operator=(const TFreeList&) = delete;
    // Moving hands the items over; the list moved into frees its own first.
    TFreeList(TFreeList&& other) noexcept = default;
    TFreeList& operator=(TFreeList&& other) noexcept
    {
        if (this != &other) {
            Clear();
            FItems = std::move(other.FItems);
            other.FItems.clear();
        }
        return *this;
    }
    ~TFreeList()
    {
        // Most lists a document keeps (the images of a section) are empty:
        // destroying one then costs no call.
        if (!FItems.empty()) {
            Clear();
        }
    }

    int Count() const { return static_cast<int>(FItems.size()); }

    T* Items(int index) const
    {
        if (index < 0 || index >= Count()) {
            return nullptr;
        }
        return FItems[static_cast<std::size_t>(index)].get();
    }
    T* operator[](int index) const { return Items(index); }
    T* Last() const { return FItems.empty() ? nullptr : FItems.back().get(); }

    void Add(std::unique_ptr<T> item) { FItems.push_back(std::move(item)); }
    // Room for `count` items in all, so that adding up to them allocates nothing.
    void Reserve(int count) { FItems.reserve(static_cast<std::size_t>(std::max(count, 0))); }

    void Insert(int index, std::unique_ptr<T> item)
    {
        if (index < 0) {
            index = 0;
        }
        if (index > Count()) {
            index = Count();
        }
        FItems.insert(FItems.begin() + index, std::move(item));
    }

    // Frees the item at index and closes the gap.
    void Delete(int index)
    {
        if (index < 0 || index >= Count()) {
            return;
        }
        FItems[static_cast<std::size_t>(index)].reset();
        FItems.erase(FItems.begin() + index);
    }

    // Takes the item at index out of the list without freeing it.
    std::unique_ptr<T> Extract(int index)
    {
        if (index < 0 || index >= Count()) {
            return nullptr;
        }
        std::unique_ptr<T> item = std::move(FItems[static_cast<std::size_t>(index)]);
        FItems.erase(FItems.begin() + index);
        return item;
    }

    // Frees every item in index order.
    void Clear()
    {
        for (auto& item : FItems) {
            item.reset();
        }
        FItems.clear();
    }

    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

private:
    std::vector<std::unique_ptr<T>, Allocator> FItems;
};
