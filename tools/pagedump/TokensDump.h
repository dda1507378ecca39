#pragma once

#include <string>
#include <vector>

// pagedump tokens FILE: one token a line, up to and with the first hsEof.
int TokensDump(const std::vector<std::string>& args);
