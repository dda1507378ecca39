#pragma once

#include "reader/Encoding.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The encoding a page is read in, and the length of the byte-order mark that
// starts it (0 for none), which the text does not include.
struct TPageEncoding {
    TEncoding Encoding = TEncoding::Windows1252;
    std::size_t BomLength = 0;

    bool operator==(const TPageEncoding&) const = default;
};

// Decides a page's encoding from its bytes, in this order: a byte-order mark
// (UTF-8, UTF-16LE, UTF-16BE); else a META that declares an encoding we can
// decode, in the first PrescanLength bytes (see PrescanMetaCharset); else
// UTF-8 when the bytes are valid UTF-8 and hold at least one byte above 127;
// else Windows-1252.
//
// The bytes come in chunks, in order, so that a file is read once through a
// small buffer; Decided tells when the rest of the page can change nothing
// (a mark or a META was found, or a byte that is no UTF-8 came after the
// prescan).
class TPageEncodingSniffer {
public:
    static constexpr std::size_t PrescanLength = 1024;

    void Feed(const uint8_t* data, std::size_t size);
    bool Decided() const { return FDecided; }
    // The decision, once Decided or after the page's last bytes.
    TPageEncoding Result() const;

private:
    void CheckUtf8(const uint8_t* data, const uint8_t* end);

    std::string FStart;
    bool FDecided = false;
    TPageEncoding FResult;
    // The UTF-8 check: continuation bytes still needed and the bounds of the
    // next one.
    bool FValid = true;
    bool FHigh = false;
    uint8_t FNeeded = 0;
    uint8_t FLower = 0x80;
    uint8_t FUpper = 0xBF;
};

// The decision for a whole page.
TPageEncoding DecidePageEncoding(std::string_view bytes);

// A whole page decided and decoded, without its byte-order mark.
struct TDecodedPage {
    TPageEncoding Encoding;
    std::u16string Text;
};
TDecodedPage DecodePageText(std::string_view bytes);
