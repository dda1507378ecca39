/*
 * Gathers the addresses of all blocks below a cell, for quick membership tests. AllBlocks starts
 * with an empty set and Collect adds to it, calling itself for table captions and cells, so tables
 * within tables are covered to any depth. The pointers own nothing.
 */
#include "viewer/DocumentBlocks.h"

#include "document/Table.h"

namespace {

void Collect(const TCell& cell, std::unordered_set<const TSectionBase*>& blocks)
{
    for (const auto& block : cell) {
        blocks.insert(block.get());
        const auto* table = dynamic_cast<const ThtmlTable*>(block.get());
        if (!table) {
            continue;
        }
        Collect(table->CaptionCell.Blocks, blocks);
        for (const auto& row : table->RowList) {
            for (const auto& cellObj : *row) {
                Collect(cellObj->Blocks, blocks);
            }
        }
    }
}

} // namespace

std::unordered_set<const TSectionBase*> AllBlocks(const TCell& cell)
{
    std::unordered_set<const TSectionBase*> blocks;
    Collect(cell, blocks);
    return blocks;
}
