/*
 * Supplies a page's UTF-16 characters from a file, bytes in memory or text already decoded. An
 * Open call drops the previous page's state and only notes the new source. Bytes are touched when
 * a read finds the buffer used up and calls Refill: the first such call loads the file and picks
 * the encoding, and each one decodes chunks until some characters come out. Text given to OpenText
 * is read in place, without decoder or buffer.
 */
#include "reader/CharSource.h"

#include "reader/PageEncoding.h"
#include "surface/Exceptions.h"

#include <algorithm>
#include <cstring>
#include <string_view>

TCharSource::TCharSource() = default;
TCharSource::~TCharSource() = default;

void TCharSource::OpenFile(const std::string& fileName)
{
    FFile.Close();
    FPos = FEnd = nullptr;
    FBytes = FBytesEnd = nullptr;
    FFileBytes.clear();
    FStarted = FFinished = FPastEnd = false;
    FDecoder.reset();
    FText = nullptr;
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
    FFileBytes.clear();
    FPos = FEnd = nullptr;
    FBytes = static_cast<const uint8_t*>(data);
    FBytesEnd = FBytes + length;
    FStarted = FFinished = FPastEnd = false;
    FDecoder.reset();
    FText = nullptr;
}

void TCharSource::OpenText(const char16_t* text, std::size_t length, TEncoding encoding)
{
    FTextEncoding = encoding;
    FFile.Close();
    FFileName.clear();
    FFileBytes.clear();
    FBytes = FBytesEnd = nullptr;
    FDecoder.reset();
    FText = text;
    FPos = text;
    FEnd = text + length;
    // With both flags set, no bytes and no decoder, Refill goes straight to the end once the text
    // is used up.
    FStarted = FFinished = true;
    FPastEnd = false;
}

std::string TCharSource::EncodingName() const
{
    return std::string(::EncodingName(Encoding()));
}

// The whole page is needed before decoding: whether it is valid UTF-8 is
// known only at its end.
void TCharSource::StartDecoding()
{
    // Set before anything can throw: after a failed read the next Refill finds no bytes and no
    // decoder and reports the end instead of trying again.
    FStarted = true;
    if (FFile.IsOpen()) {
        FFileBytes.resize(static_cast<std::size_t>(FFile.Size()));
        std::size_t filled = 0;
        while (filled < FFileBytes.size()) {
            const std::ptrdiff_t count
                = FFile.Read(FFileBytes.data() + filled, FFileBytes.size() - filled);
            // A count of 0 means the file is now shorter than its size said; what was read is
            // still used as the page.
            if (count <= 0) {
                const int error = FFile.Error();
                // Closed either way, so that every further read answers 26 at once.
                FFile.Close();
                if (count < 0) {
                    FFileBytes.clear();
                    throw EInOutError(
                        "Can't read file: " + FFileName + " (" + std::strerror(error) + ")");
                }
                break;
            }
            filled += static_cast<std::size_t>(count);
        }
        // Drops the zero bytes that resize put after a short read, which would otherwise be
        // decoded as characters.
        FFileBytes.resize(filled);
        FFile.Close();
        FBytes = FFileBytes.data();
        FBytesEnd = FBytes + FFileBytes.size();
    }
    const TPageEncoding encoding = DecidePageEncoding(std::string_view(
        reinterpret_cast<const char*>(FBytes), static_cast<std::size_t>(FBytesEnd - FBytes)));
    FBytes += std::min(encoding.BomLength, static_cast<std::size_t>(FBytesEnd - FBytes));
    FDecoder = std::make_unique<TTextDecoder>(encoding.Encoding);
}

bool TCharSource::Refill()
{
    if (!FStarted) {
        StartDecoding();
    }
    // A chunk may decode to nothing (the first bytes of a sequence).
    while (FBytes != FBytesEnd) {
        // A page of 10000 bytes goes through as 4096, 4096 and 1808.
        const std::size_t count = std::min(ChunkSize, static_cast<std::size_t>(FBytesEnd - FBytes));
        const char16_t* const end = FDecoder->Decode(FBytes, count, FBuffer);
        FBytes += count;
        if (end != FBuffer) {
            FPos = FBuffer;
            FEnd = end;
            return true;
        }
    }
    // Finish runs once, for characters the decoder still owes when the bytes end inside a
    // sequence.
    if (!FFinished && FDecoder) {
        FFinished = true;
        const char16_t* const end = FDecoder->Finish(FBuffer);
        if (end != FBuffer) {
            FPos = FBuffer;
            FEnd = end;
            return true;
        }
    }
    FPastEnd = true;
    return false;
}
