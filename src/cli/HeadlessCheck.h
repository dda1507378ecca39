#pragma once

#include "cli/CommandLine.h"

#include <string>
#include <vector>

// --check: the site check of the pages, its report on standard output in the
// format of --format.
int RunCheck(const std::vector<std::string>& files, const TCommandLine& commandLine);
