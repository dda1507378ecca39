#include "reader/CharSource.h"

#include "surface/Exceptions.h"

#include <cerrno>
#include <cstring>

void TCharSource::OpenFile(const std::string& fileName)
{
    FFile.reset();
    FPos = FEnd = nullptr;
    FFileName = fileName;
    FFile.reset(std::fopen(fileName.c_str(), "rb"));
    if (!FFile) {
        throw EInOutError("Can't open file: " + fileName + " (" + std::strerror(errno) + ")");
    }
}

void TCharSource::OpenMemory(const void* data, std::size_t length)
{
    FFile.reset();
    FFileName.clear();
    FPos = static_cast<const uint8_t*>(data);
    FEnd = FPos + length;
}

bool TCharSource::Refill()
{
    if (!FFile) {
        return false;
    }
    const std::size_t count = std::fread(FBuffer, 1, FileBufferSize, FFile.get());
    if (count == 0) {
        const bool failed = std::ferror(FFile.get()) != 0;
        const int error = errno;
        // Closed either way, so that every further read answers 26 at once.
        FFile.reset();
        if (failed) {
            throw EInOutError("Can't read file: " + FFileName + " (" + std::strerror(error) + ")");
        }
        return false;
    }
    FPos = FBuffer;
    FEnd = FBuffer + count;
    return true;
}
