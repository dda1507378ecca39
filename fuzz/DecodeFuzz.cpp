// Random bytes decoded in one of the encodings (the first byte picks it, the
// second the chunk size): the same text whole and in chunks, never more units
// than bytes, well-formed UTF-16 (every surrogate in a pair); and the page's
// encoding decided alike whole and in chunks.

#include "reader/PageEncoding.h"
#include "reader/TextDecoder.h"
#include "surface/Utf16.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool WellFormed(std::u16string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsHighSurrogate(text[i])) {
            if (i + 1 == text.size() || !IsLowSurrogate(text[i + 1])) {
                return false;
            }
            ++i;
        } else if (IsLowSurrogate(text[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size < 2) {
        return 0;
    }
    const auto encoding = static_cast<TEncoding>(data[0] % EncodingCount);
    const std::size_t chunk = data[1] % 17 + 1;
    data += 2;
    size -= 2;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const std::u16string whole = DecodeText(bytes, encoding);
    TTextDecoder decoder(encoding);
    TPageEncodingSniffer sniffer;
    std::u16string chunked;
    std::vector<char16_t> out;
    for (std::size_t pos = 0; pos < size; pos += chunk) {
        const std::size_t n = std::min(chunk, size - pos);
        out.assign(TTextDecoder::MaxDecodedLength(n), 0);
        char16_t* end = decoder.Decode(data + pos, n, out.data());
        chunked.append(out.data(), end);
        sniffer.Feed(data + pos, n);
    }
    out.assign(TTextDecoder::MaxDecodedLength(0), 0);
    chunked.append(out.data(), decoder.Finish(out.data()));

    if (chunked != whole || whole.size() > size || !WellFormed(whole)) {
        std::abort();
    }
    if (sniffer.Result() != DecidePageEncoding(bytes)) {
        std::abort();
    }
    const TDecodedPage page = DecodePageText(bytes);
    if (!WellFormed(page.Text)) {
        std::abort();
    }
    return 0;
}
