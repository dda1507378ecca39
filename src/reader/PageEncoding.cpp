/*
 * Picks a page's encoding from chunks of its bytes and decodes a whole page with it. Until the
 * choice is made, chunks fill the kept start and also pass through the UTF-8 check, whose state
 * lives in members so that a character may be split between two chunks. The mark and the META are
 * looked for when the start becomes full, or in Result when the page ends sooner.
 */
#include "reader/PageEncoding.h"

#include "reader/AsciiBytes.h"
#include "reader/MetaPrescan.h"
#include "reader/TextDecoder.h"
#include "reader/Utf8Blocks.h"
#include "reader/Utf8Lead.h"

#include <algorithm>
#include <optional>

namespace {

std::optional<TPageEncoding> ByteOrderMark(std::string_view start)
{
    if (start.starts_with("\xEF\xBB\xBF")) {
        return TPageEncoding { TEncoding::Utf8, 3 };
    }
    if (start.starts_with("\xFF\xFE")) {
        return TPageEncoding { TEncoding::Utf16LE, 2 };
    }
    if (start.starts_with("\xFE\xFF")) {
        return TPageEncoding { TEncoding::Utf16BE, 2 };
    }
    return std::nullopt;
}

// The mark, else the META prescan.
std::optional<TPageEncoding> DecideFromStart(std::string_view start)
{
    if (const std::optional<TPageEncoding> mark = ByteOrderMark(start)) {
        return mark;
    }
    if (const std::optional<TEncoding> declared = PrescanMetaCharset(start)) {
        return TPageEncoding { *declared, 0 };
    }
    return std::nullopt;
}

} // namespace

void TPageEncodingSniffer::Feed(const uint8_t* data, std::size_t size)
{
    if (FDecided) {
        return;
    }
    // Makes the prescan run once, on the call that fills the buffer: chunks of 600 and 600 bytes
    // add 600 and then 424, while the UTF-8 check below still gets each chunk whole.
    const bool hadStart = FStart.size() == PrescanLength;
    const std::size_t taken = std::min(size, PrescanLength - FStart.size());
    FStart.append(reinterpret_cast<const char*>(data), taken);
    if (!hadStart && FStart.size() == PrescanLength) {
        if (const std::optional<TPageEncoding> decision = DecideFromStart(FStart)) {
            FResult = *decision;
            FDecided = true;
            return;
        }
    }
    CheckUtf8(data, data + size);
    // Past the prescan only the UTF-8 check is left to decide.
    if (!FValid && FStart.size() == PrescanLength) {
        FResult = TPageEncoding {};
        FDecided = true;
    }
}

void TPageEncodingSniffer::CheckUtf8(const uint8_t* data, const uint8_t* end)
{
    while (FValid && data != end) {
        if (FNeeded == 0) {
            data = CheckUtf8Blocks(data, end, FValid, FHigh);
            if (!FValid) {
                return;
            }
            data = SkipAscii(data, end);
            if (data == end) {
                return;
            }
            // Zero leaves the lead byte to the slower path below, which can wait for the next
            // chunk: with E2 in one chunk and 82 AC in the next, FNeeded is 2 between them.
            if (const int length = WholeUtf8Sequence(data, end - data); length != 0) {
                FHigh = true;
                data += length;
                continue;
            }
            const uint8_t byte = *data++;
            FHigh = true;
            const TUtf8Lead lead = Utf8Lead(byte);
            FNeeded = lead.Needed;
            FLower = lead.Lower;
            FUpper = lead.Upper;
            FValid = lead.Needed != 0;
            continue;
        }
        const uint8_t byte = *data++;
        FValid = byte >= FLower && byte <= FUpper;
        // The lead byte narrows only the byte right after it; later continuation bytes take the
        // full range.
        FLower = 0x80;
        FUpper = 0xBF;
        --FNeeded;
    }
}

TPageEncoding TPageEncodingSniffer::Result() const
{
    if (FDecided) {
        return FResult;
    }
    if (FStart.size() < PrescanLength) {
        // A page shorter than the prescan: its start was not looked at yet.
        if (const std::optional<TPageEncoding> decision = DecideFromStart(FStart)) {
            return *decision;
        }
    }
    // Pure ASCII stays Windows-1252, and so does a page that ends inside a character.
    if (FValid && FHigh && FNeeded == 0) {
        return TPageEncoding { TEncoding::Utf8, 0 };
    }
    return TPageEncoding {};
}

TPageEncoding DecidePageEncoding(std::string_view bytes)
{
    TPageEncodingSniffer sniffer;
    sniffer.Feed(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return sniffer.Result();
}

TDecodedPage DecodePageText(std::string_view bytes)
{
    TDecodedPage page;
    page.Encoding = DecidePageEncoding(bytes);
    // BomLength is nonzero only when that mark was matched, so substr cannot start past the end.
    page.Text = DecodeText(bytes.substr(page.Encoding.BomLength), page.Encoding.Encoding);
    return page;
}
