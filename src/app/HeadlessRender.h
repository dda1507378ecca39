#pragma once

#include "app/CommandLine.h"

#include <string>

// --render: the page as the browser window's viewer shows it at a client
// width (--width, default 800), into a PNG picture (--output).
int RunRender(const std::string& page, const TCommandLine& commandLine);
