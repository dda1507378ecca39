#include "reader/CharSource.h"

#include "surface/Exceptions.h"

#include <cstring>

void TCharSource::OpenFile(const std::string& fileName)
{
    FFile.Close();
    FPos = FEnd = nullptr;
    FFileName = fileName;
    FFile = TRegularFile(fileName);
    // A FIFO or device is as good as missing: it is never read.
    if (FFile.NotRegular()) {
        throw EInOutError("Can't locate file: " + fileName);
    }
    if (!FFile.IsOpen()) {
        throw EInOutError(
            "Can't open file: " + fileName + " (" + std::strerror(FFile.Error()) + ")");
    }
}

void TCharSource::OpenMemory(const void* data, std::size_t length)
{
    FFile.Close();
    FFileName.clear();
    FPos = static_cast<const uint8_t*>(data);
    FEnd = FPos + length;
}

bool TCharSource::Refill()
{
    if (!FFile.IsOpen()) {
        return false;
    }
    const std::ptrdiff_t count = FFile.Read(FBuffer, FileBufferSize);
    if (count <= 0) {
        const int error = FFile.Error();
        // Closed either way, so that every further read answers 26 at once.
        FFile.Close();
        if (count < 0) {
            throw EInOutError("Can't read file: " + FFileName + " (" + std::strerror(error) + ")");
        }
        return false;
    }
    FPos = FBuffer;
    FEnd = FBuffer + count;
    return true;
}
