#include "reader/CharSource.h"

#include "surface/Exceptions.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Windows-1252 from 128 to 159; the five bytes it leaves open stand for
// themselves.
constexpr char16_t HighControls[32]
    = { 0x20AC, 0x81, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
          0x2039, 0x0152, 0x8D, 0x017D, 0x8F, 0x90, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013,
          0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D, 0x017E, 0x0178 };

} // namespace

void TCharSource::OpenFile(const std::string& fileName)
{
    FFile.reset();
    FPos = FEnd = nullptr;
    FBytes = FBytesEnd = nullptr;
    FFileBytes.clear();
    FStarted = false;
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
    FFileBytes.clear();
    FPos = FEnd = nullptr;
    FBytes = static_cast<const uint8_t*>(data);
    FBytesEnd = FBytes + length;
    FStarted = false;
}

void TCharSource::LoadFile()
{
    uint8_t chunk[65536];
    for (;;) {
        const std::size_t count = std::fread(chunk, 1, sizeof chunk, FFile.get());
        if (count == 0) {
            break;
        }
        FFileBytes.insert(FFileBytes.end(), chunk, chunk + count);
    }
    const bool failed = std::ferror(FFile.get()) != 0;
    const int error = errno;
    // Closed either way, so that every further read answers 26 at once.
    FFile.reset();
    if (failed) {
        throw EInOutError("Can't read file: " + FFileName + " (" + std::strerror(error) + ")");
    }
    FBytes = FFileBytes.data();
    FBytesEnd = FBytes + FFileBytes.size();
}

void TCharSource::StartDecoding()
{
    FStarted = true;
    if (FFile) {
        LoadFile();
    }
    FEncodingName = "windows-1252";
}

bool TCharSource::Refill()
{
    if (!FStarted) {
        StartDecoding();
    }
    if (FBytes == FBytesEnd) {
        return false;
    }
    const std::size_t count = std::min(BufferSize, static_cast<std::size_t>(FBytesEnd - FBytes));
    for (std::size_t i = 0; i < count; ++i) {
        const uint8_t byte = FBytes[i];
        FBuffer[i] = byte >= 0x80 && byte < 0xA0 ? HighControls[byte - 0x80] : byte;
    }
    FBytes += count;
    FPos = FBuffer;
    FEnd = FBuffer + count;
    return true;
}
