/*
 * Turns the bytes of a BMP file into a bitmap of 32-bit pixels, or an empty one when a step
 * refuses the data. ReadHeader reduces the header kinds to one TBmpHeader, PixelsPresent compares
 * the pixel data with the file's size, ReadPalette loads the colours for depths up to 8 bits, and
 * TBmpDecoder fills a new picture by one of three routes: indexed, true colour or run-length. The
 * order matters, as the decoder takes the header's values as already checked. Steps report failure
 * by returning false, which ReadBmpData turns into the empty result.
 */
#include "images/BmpReader.h"

#include "images/ByteReader.h"
#include "images/ImageLibrary.h"
#include "images/PictureReader.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <vector>

namespace {

enum TCompression : uint32_t { BiRgb = 0, BiRle8 = 1, BiRle4 = 2, BiBitfields = 3 };

constexpr std::size_t FileHeaderSize = 14;

// The header in one form for all kinds: Height is positive once read, with the row order in
// TopDown. The defaults stand for fields a short header lacks, so a 12-byte header means
// uncompressed and bottom-up.
struct TBmpHeader {
    int64_t Width = 0;
    int64_t Height = 0;
    bool TopDown = false;
    int Bits = 0;
    uint32_t Compression = BiRgb;
    uint32_t ColorsUsed = 0;
    uint32_t Masks[4] = {}; // red, green, blue, alpha
    std::size_t PaletteEntrySize = 4;
    std::size_t PaletteOffset = 0;
    std::size_t PixelOffset = 0;
};

// The decoder has a route only for the pairs accepted here. Run-length data must be bottom-up, and
// a compression value not listed is refused.
bool ValidDepth(const TBmpHeader& h, bool os2)
{
    switch (h.Compression) {
    case BiRgb:
        return h.Bits == 1 || h.Bits == 4 || h.Bits == 8 || h.Bits == 24
            || (!os2 && (h.Bits == 16 || h.Bits == 32));
    case BiRle8:
        return h.Bits == 8 && !h.TopDown;
    case BiRle4:
        return h.Bits == 4 && !h.TopDown;
    case BiBitfields:
        return h.Bits == 16 || h.Bits == 32;
    default:
        return false;
    }
}

bool ReadHeader(std::span<const uint8_t> bytes, TBmpHeader& h)
{
    TByteReader r(bytes);
    if (r.U8() != 'B' || r.U8() != 'M') {
        return false;
    }
    r.Skip(8); // file size and reserved words: often wrong, never needed
    h.PixelOffset = r.U32();
    const uint32_t headerSize = r.U32();
    const bool os2 = headerSize == 12;
    int planes = 0;
    if (os2) {
        h.Width = r.U16();
        h.Height = r.U16();
        planes = r.U16();
        h.Bits = r.U16();
        h.PaletteEntrySize = 3;
    } else if (headerSize == 40 || headerSize == 52 || headerSize == 56 || headerSize == 108
        || headerSize == 124) {
        h.Width = r.I32();
        const int32_t height = r.I32();
        if (height == INT32_MIN) {
            return false;
        }
        // A negative height means the top row comes first in the file: -5 gives TopDown and a
        // Height of 5.
        h.TopDown = height < 0;
        h.Height = h.TopDown ? -int64_t { height } : height;
        planes = r.U16();
        h.Bits = r.U16();
        h.Compression = r.U32();
        r.Skip(12); // image size and resolution
        h.ColorsUsed = r.U32();
        r.Skip(4);
        // A 3.x header with bit fields has its three masks right after it, where
        // the later headers hold theirs.
        if (headerSize >= 52 || h.Compression == BiBitfields) {
            for (int i = 0; i < 3; ++i) {
                h.Masks[i] = r.U32();
            }
        }
        if (headerSize >= 56) {
            h.Masks[3] = r.U32();
        }
    } else {
        return false;
    }
    // The palette follows the header directly: after a 40-byte header without bit fields it starts
    // at 14 + 40 = 54.
    h.PaletteOffset
        = FileHeaderSize + headerSize + (headerSize == 40 && h.Compression == BiBitfields ? 12 : 0);
    // One Overrun check here covers the reads above, so fields from a header cut short count for
    // nothing until it has passed.
    return !r.Overrun() && planes == 1 && h.Width > 0 && h.Height > 0 && ValidDepth(h, os2);
}

bool ReadPalette(std::span<const uint8_t> bytes, const TBmpHeader& h, TPalette& palette)
{
    // For depths up to 8 only. No count, or one too large, means a full palette: at 4 bits, 0 and
    // 300 both give 16 entries, while 10 gives 10 and PutIndex then refuses indexes 10 to 15.
    // There is always at least one entry, which DecodeRle needs for its background.
    const uint32_t full = 1u << h.Bits;
    const uint32_t count = (h.ColorsUsed == 0 || h.ColorsUsed > full) ? full : h.ColorsUsed;
    TByteReader r(bytes, h.PaletteOffset);
    palette.Entries.resize(count);
    for (TPaletteEntry& entry : palette.Entries) {
        entry.Blue = r.U8();
        entry.Green = r.U8();
        entry.Red = r.U8();
        r.Skip(h.PaletteEntrySize - 3);
    }
    return !r.Overrun();
}

// One colour channel of a bit-field mask, scaled to 0..255.
class TChannel {
public:
    // A zero mask gets a maximum of 1, so that Value divides by 1 and yields 0, and Contiguous
    // holds for a channel that is absent.
    explicit TChannel(uint32_t mask)
        : FMask(mask)
        , FShift(mask ? std::countr_zero(mask) : 0)
        , FMax(mask ? (uint64_t { mask } >> FShift) : 1)
    {
    }
    // A maximum made of unbroken ones shares no bit with its successor: 31 & 32 is 0, but a mask
    // of binary 101 gives 5 & 6 = 4 and is refused. In 64 bits the + 1 cannot wrap for a full
    // 32-bit mask.
    bool Contiguous() const { return ((FMax + 1) & FMax) == 0; }
    bool Present() const { return FMask != 0; }
    uint32_t Value(uint32_t pixel) const
    {
        const uint64_t v = (pixel & FMask) >> FShift;
        // Adding half the maximum rounds to nearest: 16 of 31 gives (4080 + 15) / 31 = 132, and 31
        // of 31 gives 255.
        return static_cast<uint32_t>((v * 255 + FMax / 2) / FMax);
    }

private:
    uint32_t FMask;
    int FShift;
    uint64_t FMax;
};

int64_t BmpStride(const TBmpHeader& h)
{
    // Rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4 words,
    // so 16 bytes.
    return ((h.Width * h.Bits + 31) / 32) * 4;
}

// Plain pixels are all in the file; run-length codes are checked as they come.
bool PixelsPresent(std::span<const uint8_t> bytes, const TBmpHeader& h)
{
    if (h.PixelOffset > bytes.size()) {
        return false;
    }
    const bool coded = h.Compression == BiRle8 || h.Compression == BiRle4;
    return coded || BmpStride(h) * h.Height <= static_cast<int64_t>(bytes.size() - h.PixelOffset);
}

// Holds references to the header, picture and palette and a view of the bytes, so all of them must
// outlive it. Row and PictureRow check no bounds: callers keep the row below Height.
class TBmpDecoder {
public:
    TBmpDecoder(std::span<const uint8_t> bytes, const TBmpHeader& header, TPictureData& picture,
        const TPalette& palette)
        : FBytes(bytes)
        , FHeader(header)
        , FPicture(picture)
        , FPalette(palette)
    {
    }

    bool Decode()
    {
        switch (FHeader.Compression) {
        case BiRle8:
        case BiRle4:
            return DecodeRle();
        default:
            return FHeader.Bits <= 8 ? DecodeIndexed() : DecodeTrueColor();
        }
    }

private:
    int64_t Stride() const { return BmpStride(FHeader); }

    // The start of the file's row number fileRow, checked to lie in the file.
    const uint8_t* Row(int64_t fileRow) const
    {
        return FBytes.data() + FHeader.PixelOffset + fileRow * Stride();
    }

    uint32_t* PictureRow(int64_t fileRow) const
    {
        // In a bottom-up file of 10 rows, file row 0 is picture row 9.
        const int64_t y = FHeader.TopDown ? fileRow : FHeader.Height - 1 - fileRow;
        return FPicture.Pixels.data() + y * FHeader.Width;
    }

    bool PutIndex(uint32_t* out, uint32_t index) const
    {
        // A palette may be shorter than the depth allows, so an index can miss it; that fails the
        // whole picture.
        if (index >= FPalette.Entries.size()) {
            return false;
        }
        *out = OpaquePixel(FPalette.Entries[index]);
        return true;
    }

    bool DecodeIndexed()
    {
        const int bits = FHeader.Bits;
        const uint32_t mask = (1u << bits) - 1;
        for (int64_t row = 0; row < FHeader.Height; ++row) {
            if (!ReadProgress()) {
                return false;
            }
            const uint8_t* in = Row(row);
            uint32_t* out = PictureRow(row);
            for (int64_t x = 0; x < FHeader.Width; ++x) {
                const int64_t bit = x * bits;
                // The leftmost pixel is in the highest bits. At 4 bits, x = 0 shifts by 4 and x =
                // 1 by 0; at 1 bit, x = 10 is in byte 1 and shifts by 8 - 1 - 2 = 5.
                const int shift = 8 - bits - static_cast<int>(bit % 8);
                if (!PutIndex(out + x, (in[bit / 8] >> shift) & mask)) {
                    return false;
                }
            }
        }
        return true;
    }

    bool DecodeTrueColor()
    {
        const bool fields = FHeader.Compression == BiBitfields;
        // Without bit fields, 16-bit pixels hold five bits a channel. The alpha mask stays 0 there
        // and for plain 32-bit pixels, so their spare bits are ignored and the pixels come out
        // opaque.
        uint32_t masks[4] = { 0x7C00, 0x03E0, 0x001F, 0 };
        if (fields) {
            std::copy(std::begin(FHeader.Masks), std::end(FHeader.Masks), masks);
        } else if (FHeader.Bits == 32) {
            masks[0] = 0xFF0000;
            masks[1] = 0xFF00;
            masks[2] = 0xFF;
        }
        const TChannel red(masks[0]), green(masks[1]), blue(masks[2]), alpha(masks[3]);
        if (!red.Contiguous() || !green.Contiguous() || !blue.Contiguous() || !alpha.Contiguous()) {
            return false;
        }
        bool anyAlpha = false;
        for (int64_t row = 0; row < FHeader.Height; ++row) {
            if (!ReadProgress()) {
                return false;
            }
            const uint8_t* in = Row(row);
            uint32_t* out = PictureRow(row);
            if (FHeader.Bits == 24) {
                for (int64_t x = 0; x < FHeader.Width; ++x, in += 3) {
                    out[x] = 0xFF000000u | (uint32_t { in[2] } << 16) | (uint32_t { in[1] } << 8)
                        | in[0];
                }
                continue;
            }
            for (int64_t x = 0; x < FHeader.Width; ++x) {
                uint32_t v;
                if (FHeader.Bits == 16) {
                    v = in[0] | (uint32_t { in[1] } << 8);
                    in += 2;
                } else {
                    v = in[0] | (uint32_t { in[1] } << 8) | (uint32_t { in[2] } << 16)
                        | (uint32_t { in[3] } << 24);
                    in += 4;
                }
                const uint32_t a = alpha.Present() ? alpha.Value(v) : 255;
                anyAlpha = anyAlpha || a != 0;
                out[x] = (a << 24) | (red.Value(v) << 16) | (green.Value(v) << 8) | blue.Value(v);
            }
        }
        // Writers that fill an alpha mask with zeros mean an opaque picture.
        if (alpha.Present() && !anyAlpha) {
            for (uint32_t& pixel : FPicture.Pixels) {
                pixel |= 0xFF000000u;
            }
        }
        return true;
    }

    // Runs and escapes of RLE8 and RLE4. The picture is bottom-up. Writers
    // that pad each row's runs to four bytes run past the row's end: what
    // passes it is dropped. A run or delta that passes the last row ends the
    // picture there.
    bool DecodeRle()
    {
        const bool four = FHeader.Compression == BiRle4;
        TByteReader r(FBytes, FHeader.PixelOffset);
        // Only depths of 4 and 8 reach this point, so the palette has been read. Pixels that a
        // delta or an early end of line passes over keep this colour.
        const uint32_t background = OpaquePixel(FPalette.Entries[0]);
        std::fill(FPicture.Pixels.begin(), FPicture.Pixels.end(), background);
        int64_t x = 0;
        int64_t row = 0;
        while (r.Remaining() >= 2) {
            const uint8_t count = r.U8();
            const uint8_t code = r.U8();
            if (count > 0) {
                if (row >= FHeader.Height) {
                    return true;
                }
                // x never exceeds Width here, as runs are cut and larger deltas refused, so kept
                // is not negative: at x = 8 of 10, a run of 4 keeps 2.
                const int64_t kept = std::min<int64_t>(count, FHeader.Width - x);
                uint32_t* out = PictureRow(row) + x;
                for (int i = 0; i < kept; ++i) {
                    // A run in RLE4 alternates the two halves of its code: 5 pixels of 0x3A are 3,
                    // 10, 3, 10, 3.
                    const uint32_t index = four ? ((i % 2) ? code & 15 : code >> 4) : code;
                    if (!PutIndex(out + i, index)) {
                        return false;
                    }
                }
                x += kept;
                continue;
            }
            switch (code) {
            case 0: // end of line
                x = 0;
                if (++row >= FHeader.Height) {
                    return true;
                }
                if (!ReadProgress()) {
                    return false;
                }
                break;
            case 1: // end of picture
                return true;
            case 2: { // delta
                x += r.U8();
                row += r.U8();
                if (r.Overrun()) {
                    return false;
                }
                // Tested before x, so a delta below the last row ends the picture well even if it
                // also goes too far right. An x equal to Width is allowed: the row is just full.
                if (row >= FHeader.Height) {
                    return true;
                }
                if (x > FHeader.Width) {
                    return false;
                }
                break;
            }
            default: { // a literal run of code pixels, padded to a word
                if (row >= FHeader.Height) {
                    return true;
                }
                // The bytes the literal takes, needed for its padding: 5 pixels take 3 bytes in
                // RLE4 and 5 in RLE8, and either is followed by one pad byte.
                const std::size_t size = four ? (code + 1u) / 2 : code;
                const int64_t kept = std::min<int64_t>(code, FHeader.Width - x);
                uint32_t* out = PictureRow(row) + x;
                uint8_t byte = 0;
                // Runs over all code pixels, not just the kept ones, so that the reader ends up at
                // the next code even when the row's end cuts the literal.
                for (int i = 0; i < code; ++i) {
                    uint32_t index;
                    if (four) {
                        if (i % 2 == 0) {
                            byte = r.U8();
                        }
                        index = (i % 2) ? byte & 15 : byte >> 4;
                    } else {
                        index = r.U8();
                    }
                    if (i < kept && !PutIndex(out + i, index)) {
                        return false;
                    }
                }
                r.Skip(size % 2);
                if (r.Overrun()) {
                    return false;
                }
                x += kept;
                break;
            }
            }
        }
        // The codes end before the last row does.
        return false;
    }

    std::span<const uint8_t> FBytes;
    const TBmpHeader& FHeader;
    TPictureData& FPicture;
    const TPalette& FPalette;
};

} // namespace

TBitmap ReadBmpData(std::span<const uint8_t> bytes)
{
    TBmpHeader header;
    if (!ReadHeader(bytes, header) || !PixelsPresent(bytes, header)) {
        return {};
    }
    auto palette = std::make_shared<TPalette>();
    if (header.Bits <= 8 && !ReadPalette(bytes, header, *palette)) {
        return {};
    }
    auto picture = NewPicture(header.Width, header.Height);
    if (!picture) {
        return {};
    }
    // A decode that fails part way drops the picture with the rows already filled; no partial
    // bitmap is returned.
    if (!TBmpDecoder(bytes, header, *picture, *palette).Decode()) {
        return {};
    }
    // Deeper pictures take the true colour palette, as the one made above stays empty for them.
    TPaletteRef paletteRef = header.Bits <= 8 ? TPaletteRef(palette) : TrueColorPalette();
    return TBitmap(std::move(picture), std::move(paletteRef));
}

TBitmap READBMPFILE(const std::string& fileName)
{
    std::vector<uint8_t> bytes;
    // A file that cannot be read gives the same empty bitmap as one whose data is refused, so
    // callers cannot tell them apart.
    if (!ReadFileBytes(fileName, bytes)) {
        return {};
    }
    return ReadBmpData(bytes);
}
