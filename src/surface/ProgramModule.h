#pragma once

#include <string>

// Parts of the program kept in modules beside it, so that the libraries they
// need are loaded only when a page needs them.

// The address of `entry` in the module file `fileName` in the folder of the
// running program (never the current folder or a search path), the module
// opened on first use and kept open; null, with the reason in `error`, when
// it cannot be found, opened or holds no such entry.
const void* ProgramModuleEntry(const char* fileName, const char* entry, std::string& error);
