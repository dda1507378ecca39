#include "viewer/LinkNames.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Input: name, BASE HREF and shown file, separated by zero bytes. Only the
// text rule runs; the native mapping would touch the file system.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t first = input.find('\0');
    const std::size_t second = first == std::string::npos ? first : input.find('\0', first + 1);
    const std::string name = input.substr(0, first);
    const std::string base
        = first == std::string::npos ? "" : input.substr(first + 1, second - first - 1);
    const std::string shown = second == std::string::npos ? "" : input.substr(second + 1);

    const std::string converted = LinkToFileName(name);
    // A name with "/" comes out with none left.
    if (name.find('/') != std::string::npos && converted.find('/') != std::string::npos) {
        __builtin_trap();
    }
    // Converting never lengthens a name.
    if (converted.size() > name.size()) {
        __builtin_trap();
    }
    LinkTargetDosName(name, base, shown);
    return 0;
}
