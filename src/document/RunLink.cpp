#include "document/RunLink.h"

#include <cassert>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

namespace {

// Followed by Size characters; links are short, and a page has thousands.
struct TTarget {
    uint32_t Size;
};

// Marks a target on the heap in the lowest bit of its address, which
// alignment leaves free: a link forgets one in arena storage without reading
// it.
constexpr std::uintptr_t OnHeap = 1;
static_assert(alignof(TTarget) > OnHeap);

// The targets of every live link, by place, and the places freed for reuse.
// Documents are read and shown on one thread.
struct TTargetTable {
    std::vector<std::uintptr_t> Targets;
    std::vector<uint32_t> Free;
};

// Never destroyed: runs of objects with static storage may go after it.
TTargetTable& Table()
{
    static auto* table = new TTargetTable;
    return *table;
}

} // namespace

TRunLink::TRunLink(std::string_view target, TArena* arena)
{
    const std::size_t bytes = sizeof(TTarget) + target.size();
    void* storage = arena ? arena->Allocate(bytes, alignof(TTarget)) : ::operator new(bytes);
    assert(target.size() <= std::numeric_limits<uint32_t>::max());
    TTarget* stored = new (storage) TTarget { static_cast<uint32_t>(target.size()) };
    if (!target.empty()) {
        std::memcpy(stored + 1, target.data(), target.size());
    }
    const std::uintptr_t entry = reinterpret_cast<std::uintptr_t>(stored) | (arena ? 0 : OnHeap);
    TTargetTable& table = Table();
    if (table.Free.empty()) {
        assert(table.Targets.size() < std::numeric_limits<uint32_t>::max());
        table.Targets.push_back(entry);
        FNumber = static_cast<uint32_t>(table.Targets.size());
    } else {
        FNumber = table.Free.back();
        table.Free.pop_back();
        table.Targets[FNumber - 1] = entry;
    }
}

std::string_view TRunLink::operator*() const
{
    const auto* target = reinterpret_cast<const TTarget*>(Table().Targets[FNumber - 1] & ~OnHeap);
    return { reinterpret_cast<const char*>(target + 1), target->Size };
}

void TRunLink::Forget()
{
    TTargetTable& table = Table();
    const std::uintptr_t entry = table.Targets[FNumber - 1];
    if (entry & OnHeap) {
        ::operator delete(reinterpret_cast<void*>(entry & ~OnHeap));
    }
    table.Free.push_back(FNumber);
    FNumber = 0;
}
