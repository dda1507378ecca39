/*
 * Reads a page and prints it without laying it out; a reading error is passed on last, after the
 * partial document is shown.
 */
#include "TreeDump.h"

#include "BlockDump.h"
#include "DumpedPage.h"

#include <iostream>

int TreeDump(const std::vector<std::string>& args)
{
    if (args.size() != 1) {
        std::cerr << "usage: pagedump tree FILE\n";
        return 2;
    }
    const TDumpedPage page(args[0], 12, true);
    DumpPageInfo(std::cout, page.Document, page.Anchors, page.Page);
    DumpBlocks(std::cout, page.Document, 0, TDumpKind::Tree);
    page.RethrowError();
    return 0;
}
