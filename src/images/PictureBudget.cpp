/*
 * Counts the bytes taken for pictures against a limit, and keeps one process-wide pointer to the
 * budget in force. A scope swaps that pointer in its constructor and puts the former one back in
 * its destructor, so scopes must end in the reverse order of their start. Code that allocates
 * pixels asks Current() and then Take().
 */
#include "images/PictureBudget.h"

#include "surface/MachineMemory.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int64_t MaxDefault = int64_t { 512 } << 20;

TPictureBudget* CurrentBudget = nullptr;

} // namespace

int64_t TPictureBudget::Default()
{
    // Set for a run, as the tests of whole commands do.
    if (const char* text = std::getenv("TESSALYN_PICTURE_BUDGET")) {
        int64_t bytes = 0;
        const char* end = text + std::strlen(text);
        if (std::from_chars(text, end, bytes).ptr == end && bytes >= 0) {
            return bytes;
        }
    }
    // A memory size of zero or less gives the full cap; a machine with 1 GiB gets 256 MiB.
    const int64_t quarter = MachineMemory() / 4;
    return quarter > 0 ? std::min(MaxDefault, quarter) : MaxDefault;
}

bool TPictureBudget::Take(int64_t bytes)
{
    // Comparing with what is left avoids the overflow that FUsed + bytes could have.
    if (bytes > FLimit - FUsed) {
        ++FRefusals;
        return false;
    }
    FUsed += bytes;
    return true;
}

void TPictureBudget::GiveBack(int64_t bytes)
{
    FUsed = std::max<int64_t>(0, FUsed - bytes);
}

void TPictureBudget::Reset()
{
    FUsed = 0;
    FRefusals = 0;
}

TPictureBudgetScope::TPictureBudgetScope(TPictureBudget& budget)
    : FPrevious(CurrentBudget)
{
    CurrentBudget = &budget;
}

TPictureBudgetScope::~TPictureBudgetScope()
{
    CurrentBudget = FPrevious;
}

TPictureBudget* TPictureBudgetScope::Current()
{
    return CurrentBudget;
}
