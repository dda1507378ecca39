#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// Parts of the program kept in modules beside it, so that the libraries they
// need are loaded only when a page needs them.

// The address of `entry` in the module file `fileName` in the folder of the
// running program (never the current folder or a search path), the module
// opened on first use and kept open; null, with the reason in `error`, when
// it cannot be found, opened or holds no such entry.
const void* ProgramModuleEntry(const char* fileName, const char* entry, std::string& error);

// The table of functions that `entry` of the module points to, checked to be
// of this build's version; null where it cannot be had, which is reported on
// standard error once as "tessalyn: <lost>: <reason>".
template <class TTable>
const TTable* ProgramModuleTable(
    const char* fileName, const char* entry, uint32_t version, const char* lost)
{
    std::string error;
    const void* address = ProgramModuleEntry(fileName, entry, error);
    const auto* table = address ? *static_cast<const TTable* const*>(address) : nullptr;
    if (address && (!table || table->Version != version)) {
        error = std::string(fileName) + " is of another build";
        table = nullptr;
    }
    if (!table) {
        std::fprintf(stderr, "tessalyn: %s: %s\n", lost, error.c_str());
    }
    return table;
}
