/*
 * The scopes count nested table layouts and flag row measuring; only the outermost layout takes a
 * new pass number, which the nested ones then share.
 */
#include "document/TableLayoutPass.h"

TLayoutPassScope::TLayoutPassScope(TLayoutPasses& passes)
    : FPasses(passes)
{
    if (FPasses.FTablesInLayout == 0) {
        ++FPasses.FLastPass;
    }
    ++FPasses.FTablesInLayout;
}

TLayoutPassScope::~TLayoutPassScope()
{
    --FPasses.FTablesInLayout;
}

TRowMeasureScope::TRowMeasureScope(TLayoutPasses& passes)
    : FPasses(passes)
    , FPrevious(passes.FInRowMeasure)
{
    FPasses.FInRowMeasure = true;
}

TRowMeasureScope::~TRowMeasureScope()
{
    FPasses.FInRowMeasure = FPrevious;
}
