#pragma once

#include <string>
#include <vector>

class TSectionBase;

// A named anchor of a page: its name in upper case and the block it stands in.
// The block belongs to the document; the entry is valid while the document
// keeps its blocks.
struct TAnchor {
    std::string Name;
    TSectionBase* Block = nullptr;
};

// The page's anchors in reading order; the viewer owns the list and searches it.
using TAnchorList = std::vector<TAnchor>;
