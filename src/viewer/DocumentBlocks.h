#pragma once

#include "document/Cell.h"

#include <unordered_set>

class TSectionBase;

// Every block the cell holds, those in the cells and captions of its tables too.
std::unordered_set<const TSectionBase*> AllBlocks(const TCell& cell);
