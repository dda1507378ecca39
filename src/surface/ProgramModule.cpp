/*
 * Opens a shared library beside the running executable and looks up one symbol in it, giving the
 * reason as text when a step fails.
 */
#include "surface/ProgramModule.h"

#include <filesystem>
#include <system_error>

#include <dlfcn.h>

const void* ProgramModuleEntry(const char* fileName, const char* entry, std::string& error)
{
    std::error_code failure;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failure);
    if (failure) {
        error = "cannot find the program's folder: " + failure.message();
        return nullptr;
    }
    // A path with a slash in it keeps dlopen from searching the library folders.
    const std::string path = (self.parent_path() / fileName).string();
    // Its names stay its own: nothing else in the program binds to them.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* reason = dlerror();
        error = reason ? reason : "cannot open " + path;
        return nullptr;
    }
    const void* address = dlsym(module, entry);
    if (!address) {
        error = path + " has no " + entry;
        // Closed only on this failure: otherwise the handle stays open, as the returned address
        // points into the module.
        dlclose(module);
        return nullptr;
    }
    return address;
}
