#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// The characters of one page, from a file or from memory, decoded once into
// UTF-16 as they are read. Past the end every read gives 26, the only end the
// lexer knows.
class TCharSource {
public:
    static constexpr char16_t EndChar = 26;
    // Characters decoded at a time.
    static constexpr std::size_t BufferSize = 4096;

    TCharSource() = default;
    TCharSource(const TCharSource&) = delete;
    TCharSource& operator=(const TCharSource&) = delete;

    // The file is read at the first character; EInOutError when it cannot be
    // opened.
    void OpenFile(const std::string& fileName);
    // Reads length bytes from data, which must outlive the reading.
    void OpenMemory(const void* data, std::size_t length);

    // The next character, or 26 at and after the end; EInOutError on a read error.
    char16_t ReadRawChar()
    {
        if (FPos == FEnd && !Refill()) [[unlikely]] {
            return EndChar;
        }
        return *FPos++;
    }
    // The character that ReadRawChar would give next, left to be read.
    char16_t PeekRawChar()
    {
        if (FPos == FEnd && !Refill()) [[unlikely]] {
            return EndChar;
        }
        return *FPos;
    }
    // Passes the character that PeekRawChar gave, which was not the end.
    void SkipRawChar() { ++FPos; }

    // The characters from Ahead() to BufferEnd() come next and are read
    // without a refill; scanners take them by moving on with SkipTo.
    const char16_t* Ahead() const { return FPos; }
    const char16_t* BufferEnd() const { return FEnd; }
    void SkipTo(const char16_t* pos) { FPos = pos; }

    // The encoding's name ("windows-1252", "utf-8"), known once the first
    // character was asked for.
    const std::string& EncodingName() const { return FEncodingName; }

private:
    struct TFileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    // Decodes the next characters into the buffer; false at the end.
    bool Refill();
    // Reads the whole file into FFileBytes and points the bytes at it.
    void LoadFile();
    // Decides the encoding from the bytes.
    void StartDecoding();

    const char16_t* FPos = nullptr;
    const char16_t* FEnd = nullptr;
    std::unique_ptr<std::FILE, TFileCloser> FFile;
    std::string FFileName;
    std::vector<uint8_t> FFileBytes;
    // The bytes not yet decoded.
    const uint8_t* FBytes = nullptr;
    const uint8_t* FBytesEnd = nullptr;
    bool FStarted = false;
    std::string FEncodingName = "windows-1252";
    char16_t FBuffer[BufferSize] = {};
};
