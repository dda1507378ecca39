#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

// The bytes of one page, from a file or from memory. Past the end every read
// gives 26, the only end the lexer knows.
class TCharSource {
public:
    static constexpr uint8_t EndChar = 26;
    static constexpr std::size_t FileBufferSize = 1000;

    TCharSource() = default;
    TCharSource(const TCharSource&) = delete;
    TCharSource& operator=(const TCharSource&) = delete;

    // Reads the file through a buffer of FileBufferSize bytes; EInOutError when
    // it cannot be opened.
    void OpenFile(const std::string& fileName);
    // Reads length bytes from data, which must outlive the reading.
    void OpenMemory(const void* data, std::size_t length);

    // The next byte, or 26 at and after the end; EInOutError on a read error.
    uint8_t ReadRawChar()
    {
        if (FPos != FEnd) [[likely]] {
            return *FPos++;
        }
        return Refill();
    }

    // Takes the buffered bytes ahead while plain(byte) holds, at most max, without
    // a refill: a shortcut past bytes that ReadRawChar would give one by one.
    template <typename TPredicate> std::string_view TakeWhile(TPredicate plain, std::size_t max)
    {
        const uint8_t* start = FPos;
        const uint8_t* stop = FPos + std::min(max, static_cast<std::size_t>(FEnd - FPos));
        while (FPos != stop && plain(*FPos)) {
            ++FPos;
        }
        return { reinterpret_cast<const char*>(start), static_cast<std::size_t>(FPos - start) };
    }

private:
    struct TFileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    uint8_t Refill();

    const uint8_t* FPos = nullptr;
    const uint8_t* FEnd = nullptr;
    std::unique_ptr<std::FILE, TFileCloser> FFile;
    std::string FFileName;
    uint8_t FBuffer[FileBufferSize] = {};
};
