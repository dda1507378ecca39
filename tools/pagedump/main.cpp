// pagedump MODE FILE [options]: a developer's view of how the engine reads a page.

#include "LayoutDump.h"
#include "TokensDump.h"
#include "TreeDump.h"

#include <exception>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct TMode {
    std::string_view Name;
    int (*Run)(const std::vector<std::string>& args);
};

// A row here both makes a mode callable and lists it in the usage text.
const TMode Modes[] = {
    { "tokens", TokensDump },
    { "tree", TreeDump },
    { "layout", LayoutDump },
};

int Usage()
{
    std::cerr << "usage: pagedump MODE FILE [options]; modes:";
    for (const TMode& mode : Modes) {
        std::cerr << ' ' << mode.Name;
    }
    std::cerr << '\n';
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // This has to come before any output, and from then on std::cout must not be mixed with C
    // stdio, as their order is no longer kept.
    std::ios::sync_with_stdio(false);
    if (argc < 2) {
        return Usage();
    }
    const std::string_view name = argv[1];
    for (const TMode& mode : Modes) {
        if (mode.Name != name) {
            continue;
        }
        try {
            // With no argument after the mode the list is empty, and the mode prints its own usage
            // and returns 2. An exception gives 1 instead.
            return mode.Run(std::vector<std::string>(argv + 2, argv + argc));
        } catch (const std::exception& error) {
            // What was dumped before the error stays.
            std::cout.flush();
            std::cerr << error.what() << '\n';
            return 1;
        }
    }
    return Usage();
}
