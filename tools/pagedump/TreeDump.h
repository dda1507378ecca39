#pragma once

#include <string>
#include <vector>

// pagedump tree FILE: title, base, anchors and the blocks as read.
int TreeDump(const std::vector<std::string>& args);
