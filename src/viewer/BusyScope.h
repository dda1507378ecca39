#pragma once

#include <functional>
#include <utility>

// Marks a piece of work as running for its lifetime; `ended` runs when it ends,
// on every path, and must not raise.
class TBusyScope {
public:
    TBusyScope(bool& busy, std::function<void()> ended)
        : FBusy(busy)
        , FEnded(std::move(ended))
    {
        FBusy = true;
    }
    ~TBusyScope()
    {
        FBusy = false;
        FEnded();
    }
    TBusyScope(const TBusyScope&) = delete;
    TBusyScope& operator=(const TBusyScope&) = delete;

private:
    bool& FBusy;
    std::function<void()> FEnded;
};
