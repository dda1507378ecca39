#pragma once

#include "document/Cell.h"
#include "reader/AnchorList.h"
#include "reader/PageInfo.h"

#include <ostream>

// What the block lines show: the tree as read, or also the results of the
// last Layout (positions, heights, lines and image boxes).
enum class TDumpKind { Tree, Layout };

// title, base and one "anchor" line per anchor with the path of its block.
void DumpPageInfo(
    std::ostream& out, const TCell& document, const TAnchorList& anchors, const TPageInfo& page);

// Every block of the cell, one a line, indented two blanks per level.
void DumpBlocks(std::ostream& out, const TCell& cell, int depth, TDumpKind kind);
