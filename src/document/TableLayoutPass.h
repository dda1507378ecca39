#pragma once

#include <cstdint>

// The table layout passes of one document. A pass begins when a table is
// laid out while no other table of the document is, and ends with that
// table's layout. Within a pass nothing a table's measures depend on
// changes, so what a table measured in the running pass still holds.
class TLayoutPasses {
public:
    // The pass running now, counted from 1; 0 outside any table's layout.
    uint64_t Running() const { return FTablesInLayout > 0 ? FLastPass : 0; }
    // True inside a TRowMeasureScope.
    bool MeasuringRows() const { return FInRowMeasure; }

private:
    friend class TLayoutPassScope;
    friend class TRowMeasureScope;

    uint64_t FLastPass = 0;
    int FTablesInLayout = 0;
    bool FInRowMeasure = false;
};

// One table's layout, within the pass it begins or joins.
class TLayoutPassScope {
public:
    explicit TLayoutPassScope(TLayoutPasses& passes);
    ~TLayoutPassScope();
    TLayoutPassScope(const TLayoutPassScope&) = delete;
    TLayoutPassScope& operator=(const TLayoutPassScope&) = delete;

private:
    TLayoutPasses& FPasses;
};

// While a table's rows are measured, the tables in its cells are laid out
// only for their heights and leave their own cells unplaced: the cells are
// placed once, when the rows around them are, instead of once for every
// table above them.
class TRowMeasureScope {
public:
    explicit TRowMeasureScope(TLayoutPasses& passes);
    ~TRowMeasureScope();
    TRowMeasureScope(const TRowMeasureScope&) = delete;
    TRowMeasureScope& operator=(const TRowMeasureScope&) = delete;

private:
    TLayoutPasses& FPasses;
    bool FPrevious;
};
