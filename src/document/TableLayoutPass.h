#pragma once

#include <cstdint>

// A layout pass begins when a table is laid out while no other table is, and
// ends with that table's layout. Within a pass nothing a table's measures
// depend on changes, so what a table measured in the running pass still holds.
class TLayoutPassScope {
public:
    TLayoutPassScope();
    ~TLayoutPassScope();
    TLayoutPassScope(const TLayoutPassScope&) = delete;
    TLayoutPassScope& operator=(const TLayoutPassScope&) = delete;
};

// The pass running now, counted from 1; 0 outside any table's layout.
uint64_t RunningLayoutPass();

// While a table's rows are measured, the tables in its cells are laid out
// only for their heights and leave their own cells unplaced: the cells are
// placed once, when the rows around them are, instead of once for every
// table above them.
class TRowMeasureScope {
public:
    TRowMeasureScope();
    ~TRowMeasureScope();
    TRowMeasureScope(const TRowMeasureScope&) = delete;
    TRowMeasureScope& operator=(const TRowMeasureScope&) = delete;

private:
    bool FPrevious;
};

// True inside a TRowMeasureScope.
bool MeasuringRows();
