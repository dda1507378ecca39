#include "document/TableLayoutPass.h"

namespace {

uint64_t LastPass = 0;
int TablesInLayout = 0;
bool InRowMeasure = false;

} // namespace

TLayoutPassScope::TLayoutPassScope()
{
    if (TablesInLayout == 0) {
        ++LastPass;
    }
    ++TablesInLayout;
}

TLayoutPassScope::~TLayoutPassScope()
{
    --TablesInLayout;
}

uint64_t RunningLayoutPass()
{
    return TablesInLayout > 0 ? LastPass : 0;
}

TRowMeasureScope::TRowMeasureScope()
    : FPrevious(InRowMeasure)
{
    InRowMeasure = true;
}

TRowMeasureScope::~TRowMeasureScope()
{
    InRowMeasure = FPrevious;
}

bool MeasuringRows()
{
    return InRowMeasure;
}
