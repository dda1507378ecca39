#pragma once

#include <string>
#include <vector>

// pagedump layout FILE [--width W] [--font-size N] [--images on|off]
// [--test-metrics]: the tree after Layout at width W, with every position,
// height, line and image box.
int LayoutDump(const std::vector<std::string>& args);
