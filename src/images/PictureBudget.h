#pragma once

#include <cstdint>

// The memory that the decoded pictures of one document may take. A picture
// whose pixels would pass it is not decoded at all.
class TPictureBudget {
public:
    // 512 MiB, or a quarter of the machine's memory when that is less; the
    // environment variable TESSALYN_PICTURE_BUDGET sets it in bytes.
    static int64_t Default();

    explicit TPictureBudget(int64_t limit = Default())
        : FLimit(limit)
    {
    }

    int64_t Limit() const { return FLimit; }
    void SetLimit(int64_t bytes) { FLimit = bytes; }
    int64_t Used() const { return FUsed; }
    // Pictures refused since the last Reset.
    int Refusals() const { return FRefusals; }
    bool Refused() const { return FRefusals > 0; }

    // Takes bytes for a picture; false, and nothing taken, when they would
    // pass the limit.
    bool Take(int64_t bytes);
    // Gives back what a picture that was not kept took.
    void GiveBack(int64_t bytes);
    // Nothing used, nothing refused: for a new document.
    void Reset();

private:
    int64_t FLimit;
    int64_t FUsed = 0;
    int FRefusals = 0;
};

// While it lives, the pixels of every picture read are taken from budget.
// Without one, only the size limit of a single picture holds. Scopes nest.
class TPictureBudgetScope {
public:
    explicit TPictureBudgetScope(TPictureBudget& budget);
    ~TPictureBudgetScope();
    TPictureBudgetScope(const TPictureBudgetScope&) = delete;
    TPictureBudgetScope& operator=(const TPictureBudgetScope&) = delete;

    // The budget of the innermost scope, or null.
    static TPictureBudget* Current();

private:
    TPictureBudget* FPrevious;
};
