#pragma once

#include "reader/TextDecoder.h"
#include "surface/RegularFile.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The characters of one page, from a file or from memory, decoded once into
// UTF-16 as they are read, in the encoding the page's bytes decide. Past the
// end every read gives 26, the only end the lexer knows.
class TCharSource {
public:
    static constexpr char16_t EndChar = 26;
    // Bytes decoded at a time.
    static constexpr std::size_t ChunkSize = 4096;

    TCharSource();
    ~TCharSource();
    TCharSource(const TCharSource&) = delete;
    TCharSource& operator=(const TCharSource&) = delete;

    // The file is read, up to the size it has now, when the first character
    // is asked for; EInOutError when it cannot be opened or is no regular file.
    void OpenFile(const std::string& fileName);
    // Reads length bytes from data, which must outlive the reading.
    void OpenMemory(const void* data, std::size_t length);
    // Reads UTF-16 text as it is, which must outlive the reading; positions
    // in it are known (Position). The encoding is the one its page was read in.
    void OpenText(const char16_t* text, std::size_t length, TEncoding encoding);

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
    // Where the buffer begins: the characters from there to Ahead() were
    // read from it and stay there until the next refill.
    const char16_t* BufferStart() const { return FText ? FText : FBuffer; }
    void SkipTo(const char16_t* pos) { FPos = pos; }

    // Of a source opened with OpenText: where a pointer into it stands.
    std::size_t Position(const char16_t* pos) const
    {
        return static_cast<std::size_t>(pos - FText);
    }
    const char16_t* TextStart() const { return FText; }
    // A read or a look ahead has met the end.
    bool PastEnd() const { return FPastEnd; }

    // The page's encoding, decided when the first character was asked for.
    TEncoding Encoding() const { return FDecoder ? FDecoder->Encoding() : FTextEncoding; }
    // Its name ("windows-1252", "utf-8").
    std::string EncodingName() const;

private:
    // Decodes the next chunk into the buffer; false at the end.
    bool Refill();
    // Reads the file, decides the encoding and skips a byte-order mark.
    void StartDecoding();

    const char16_t* FPos = nullptr;
    const char16_t* FEnd = nullptr;
    TRegularFile FFile;
    std::string FFileName;
    std::vector<uint8_t> FFileBytes;
    // The bytes not yet decoded.
    const uint8_t* FBytes = nullptr;
    const uint8_t* FBytesEnd = nullptr;
    bool FStarted = false;
    bool FFinished = false;
    bool FPastEnd = false;
    const char16_t* FText = nullptr;
    TEncoding FTextEncoding = TEncoding::Windows1252;
    std::unique_ptr<TTextDecoder> FDecoder;
    char16_t FBuffer[TTextDecoder::MaxDecodedLength(ChunkSize)] = {};
};
