#pragma once

#include "surface/RegularFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The bytes of one page, from a file or from memory. Past the end every read
// gives 26, the only end the lexer knows.
class TCharSource {
public:
    static constexpr uint8_t EndChar = 26;
    static constexpr std::size_t FileBufferSize = 1000;

    TCharSource() = default;
    TCharSource(const TCharSource&) = delete;
    TCharSource& operator=(const TCharSource&) = delete;

    // Reads the file through a buffer of FileBufferSize bytes, up to the size
    // it has now; EInOutError when it cannot be opened or is no regular file.
    void OpenFile(const std::string& fileName);
    // Reads length bytes from data, which must outlive the reading.
    void OpenMemory(const void* data, std::size_t length);

    // The next byte, or 26 at and after the end; EInOutError on a read error.
    uint8_t ReadRawChar()
    {
        if (FPos == FEnd && !Refill()) [[unlikely]] {
            return EndChar;
        }
        return *FPos++;
    }
    // The byte that ReadRawChar would give next, left to be read.
    uint8_t PeekRawChar()
    {
        if (FPos == FEnd && !Refill()) [[unlikely]] {
            return EndChar;
        }
        return *FPos;
    }
    // Passes the byte that PeekRawChar gave, which was not the end.
    void SkipRawChar() { ++FPos; }

    // The bytes from Ahead() to BufferEnd() come next and are read without a
    // refill; scanners take them by moving on with SkipTo.
    const uint8_t* Ahead() const { return FPos; }
    const uint8_t* BufferEnd() const { return FEnd; }
    void SkipTo(const uint8_t* pos) { FPos = pos; }

private:
    // Fills the buffer from the file; false at its end.
    bool Refill();

    const uint8_t* FPos = nullptr;
    const uint8_t* FEnd = nullptr;
    TRegularFile FFile;
    std::string FFileName;
    uint8_t FBuffer[FileBufferSize] = {};
};
