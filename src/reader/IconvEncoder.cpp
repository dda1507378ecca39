#include "reader/IconvEncoder.h"

#include "surface/Exceptions.h"
#include "surface/Utf16.h"

#include <bit>
#include <cerrno>

namespace {

const iconv_t NoConverter = reinterpret_cast<iconv_t>(-1);

constexpr const char* NativeUtf16
    = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

// Output room per call; a full buffer is appended and the call repeated.
constexpr std::size_t ChunkBytes = 16 * 1024;

} // namespace

TIconvEncoder::TIconvEncoder(std::string_view iconvName)
{
    const std::string name(iconvName);
    FConverter = iconv_open(name.c_str(), NativeUtf16);
    if (FConverter == NoConverter) {
        throw Exception("No converter for the encoding " + name);
    }
}

TIconvEncoder::~TIconvEncoder()
{
    iconv_close(FConverter);
}

std::size_t TIconvEncoder::Convert(std::u16string_view text, std::string& out)
{
    // iconv's interface takes char pointers to both buffers.
    char* in = const_cast<char*>(reinterpret_cast<const char*>(text.data()));
    std::size_t inLeft = text.size() * sizeof(char16_t);
    char buffer[ChunkBytes];
    while (inLeft > 0) {
        char* outBytes = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t result = iconv(FConverter, &in, &inLeft, &outBytes, &outLeft);
        const int error = errno;
        out.append(buffer, static_cast<std::size_t>(outBytes - buffer));
        if (result != static_cast<std::size_t>(-1) || error != E2BIG) {
            break; // done, or a unit it cannot hold (EILSEQ, or EINVAL: a cut pair)
        }
    }
    return inLeft / sizeof(char16_t);
}

void TIconvEncoder::Reset(std::string& out)
{
    char buffer[64];
    char* outBytes = buffer;
    std::size_t outLeft = sizeof buffer;
    iconv(FConverter, nullptr, nullptr, &outBytes, &outLeft);
    out.append(buffer, static_cast<std::size_t>(outBytes - buffer));
}

void TIconvEncoder::Encode(std::u16string_view text, std::string& out)
{
    while (!text.empty()) {
        const std::size_t left = Convert(text, out);
        if (left == 0) {
            break;
        }
        text.remove_prefix(text.size() - left);
        // The character iconv stopped at: a pair, or one unit.
        char32_t character = text[0];
        std::size_t units = 1;
        if (IsHighSurrogate(text[0]) && text.size() > 1 && IsLowSurrogate(text[1])) {
            character = CombineSurrogates(text[0], text[1]);
            units = 2;
        } else if (IsSurrogate(text[0])) {
            character = ReplacementCharacter;
        }
        // The reference is ASCII, which every encoding here writes as itself
        // once back in its first state.
        Reset(out);
        out += "&#" + std::to_string(static_cast<uint32_t>(character)) + ";";
        text.remove_prefix(units);
    }
    Reset(out);
}
