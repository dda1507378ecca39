#pragma once

#include <utility>

// An object held inside its owner and reached as through a pointer to it
// (section->FontRuns->Count()): the owner keeps no pointer, which thousands
// of sections would each pay for.
template <typename T> class TInPlace {
public:
    template <typename... Arguments>
    explicit TInPlace(Arguments&&... arguments)
        : FObject(std::forward<Arguments>(arguments)...)
    {
    }
    TInPlace(const TInPlace&) = delete;
    TInPlace& operator=(const TInPlace&) = delete;

    T* operator->() { return &FObject; }
    const T* operator->() const { return &FObject; }
    T& operator*() { return FObject; }
    const T& operator*() const { return FObject; }

private:
    T FObject;
};
