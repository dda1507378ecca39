/*
 * Plays sound files through a library loaded at run time, so the program also starts where it is
 * absent. Playing does nothing unless the constructor got a context.
 */
#include "app/Sounds.h"

#include <dlfcn.h>

namespace {

// The property of libcanberra that names the file to play.
constexpr const char* MediaFileName = "media.filename";

template <typename TEntry> TEntry Entry(void* handle, const char* name)
{
    return reinterpret_cast<TEntry>(dlsym(handle, name));
}

} // namespace

TSoundLibrary::TSoundLibrary(const char* libraryName)
    : FHandle(dlopen(libraryName, RTLD_NOW | RTLD_LOCAL))
{
    if (!FHandle) {
        return;
    }
    const auto create = Entry<TCreate>(FHandle, "ca_context_create");
    FDestroy = Entry<TDestroy>(FHandle, "ca_context_destroy");
    FPlay = Entry<TPlay>(FHandle, "ca_context_play");
    // The handle is kept on failure; the destructor closes it.
    if (!create || !FDestroy || !FPlay || create(&FContext) != 0) {
        FContext = nullptr;
    }
}

TSoundLibrary::~TSoundLibrary()
{
    // The context goes first, since FDestroy points into the library that dlclose may unload.
    if (FContext) {
        FDestroy(FContext);
    }
    if (FHandle) {
        dlclose(FHandle);
    }
}

void TSoundLibrary::PlaySoundFile(const std::string& fileName)
{
    if (FContext) {
        FPlay(FContext, 0, MediaFileName, fileName.c_str(), static_cast<const char*>(nullptr));
    }
}
