#pragma once

#include <functional>
#include <string>

// Plays a sound file and returns at once.
using TSoundProc = std::function<void(const std::string& fileName)>;

// The sound library, libcanberra, loaded by name at run time and freed with
// the object. Where it or one of its entries is missing, nothing plays.
class TSoundLibrary {
public:
    explicit TSoundLibrary(const char* libraryName = "libcanberra.so.0");
    ~TSoundLibrary();
    TSoundLibrary(const TSoundLibrary&) = delete;
    TSoundLibrary& operator=(const TSoundLibrary&) = delete;

    // The library, its entries and a context of it are there.
    bool Loaded() const { return FContext != nullptr; }
    // Starts playing the file in the background; its outcome is not looked at.
    void PlaySoundFile(const std::string& fileName);

private:
    using TCreate = int (*)(void** context);
    using TDestroy = int (*)(void* context);
    using TPlay = int (*)(void* context, unsigned id, ...);

    void* FHandle = nullptr;
    void* FContext = nullptr;
    TDestroy FDestroy = nullptr;
    TPlay FPlay = nullptr;
};
