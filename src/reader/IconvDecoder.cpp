#include "reader/IconvDecoder.h"

#include "surface/Exceptions.h"
#include "surface/Utf16.h"

#include <bit>
#include <cerrno>
#include <cstring>
#include <string>

namespace {

const iconv_t NoConverter = reinterpret_cast<iconv_t>(-1);

constexpr const char* NativeUtf16
    = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

} // namespace

TIconvDecoder::TIconvDecoder(std::string_view iconvName)
{
    const std::string name(iconvName);
    FConverter = iconv_open(NativeUtf16, name.c_str());
    if (FConverter == NoConverter) {
        throw Exception("No converter for the encoding " + name);
    }
}

TIconvDecoder::~TIconvDecoder()
{
    iconv_close(FConverter);
}

std::size_t TIconvDecoder::Convert(
    const uint8_t* data, std::size_t size, char16_t*& out, std::size_t room)
{
    // iconv's interface takes char pointers to both buffers.
    char* in = const_cast<char*>(reinterpret_cast<const char*>(data));
    std::size_t inLeft = size;
    char* outBytes = reinterpret_cast<char*>(out);
    std::size_t outLeft = room * sizeof(char16_t);
    while (inLeft > 0) {
        if (iconv(FConverter, &in, &inLeft, &outBytes, &outLeft) != static_cast<std::size_t>(-1)) {
            break;
        }
        if (errno == EINVAL) {
            break; // a sequence cut by the end of the bytes
        }
        // EILSEQ, or E2BIG, which the room given rules out: the byte counts
        // as a bad sequence of its own and reading goes on after it.
        if (outLeft >= sizeof(char16_t)) {
            const char16_t replacement = ReplacementCharacter;
            std::memcpy(outBytes, &replacement, sizeof replacement);
            outBytes += sizeof replacement;
            outLeft -= sizeof replacement;
        }
        ++in;
        --inLeft;
    }
    out = reinterpret_cast<char16_t*>(outBytes);
    return inLeft;
}

char16_t* TIconvDecoder::Decode(const uint8_t* data, std::size_t size, char16_t* out)
{
    char16_t* const limit = out + size + HeldCapacity;
    auto room = [&out, limit] { return static_cast<std::size_t>(limit - out); };
    // A held sequence takes bytes of this chunk one at a time until it decodes.
    while (FHeldSize > 0 && size > 0) {
        FHeld[FHeldSize++] = *data++;
        --size;
        const std::size_t left = Convert(FHeld, FHeldSize, out, room());
        std::memmove(FHeld, FHeld + (FHeldSize - left), left);
        FHeldSize = left;
        if (FHeldSize == HeldCapacity) {
            // No encoding has sequences this long: the first byte is bad.
            *out++ = ReplacementCharacter;
            std::memmove(FHeld, FHeld + 1, --FHeldSize);
        }
    }
    const uint8_t* const end = data + size;
    std::size_t left = Convert(data, size, out, room());
    while (left >= HeldCapacity) {
        *out++ = ReplacementCharacter;
        left = Convert(end - left + 1, left - 1, out, room());
    }
    std::memcpy(FHeld + FHeldSize, end - left, left);
    FHeldSize += left;
    return out;
}

char16_t* TIconvDecoder::Finish(char16_t* out)
{
    if (FHeldSize > 0) {
        *out++ = ReplacementCharacter;
        FHeldSize = 0;
    }
    iconv(FConverter, nullptr, nullptr, nullptr, nullptr);
    return out;
}
