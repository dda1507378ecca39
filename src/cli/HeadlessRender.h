#pragma once

#include "cli/CommandLine.h"

#include <string>
#include <vector>

// The tallest picture --render writes; a taller page is cut there.
constexpr int MaxPictureHeight = 100000;

// --render: the page as the browser window's viewer shows it at a client
// width (--width, default 800), into a PNG picture (--output).
int RunRender(const std::vector<std::string>& files, const TCommandLine& commandLine);
