/*
 * Decodes run-length coded PCX pictures of four kinds: monochrome, 16 colours in planes, 256
 * colours and true colour. ReadPcxData has ReadHeader check the header, fetches the palette the
 * kind needs, and then goes row by row. DecodePlane unpacks the planes of a row into a line
 * buffer, and PutRow turns that buffer into pixels. One reader runs through all rows, so a failure
 * in any plane ends the whole picture.
 */
#include "images/PcxReader.h"

#include "images/ByteReader.h"
#include "images/ImageLibrary.h"
#include "images/PictureReader.h"

#include <vector>

namespace {

constexpr std::size_t HeaderSize = 128;
// The 256-colour palette: a marker byte and 256 RGB triples ending the file.
constexpr std::size_t TailPaletteSize = 1 + 256 * 3;
constexpr uint8_t TailPaletteMarker = 0x0C;

enum class TPcxKind { Mono, Planar16, Indexed256, TrueColor };

// BytesPerLine counts one plane only; a decoded row takes Planes times as many bytes and may
// include padding.
struct TPcxHeader {
    int64_t Width = 0;
    int64_t Height = 0;
    int Planes = 0;
    std::size_t BytesPerLine = 0;
    TPcxKind Kind = TPcxKind::Mono;
};

bool KindOf(int bits, int planes, TPcxKind& kind)
{
    if (bits == 1 && planes == 1) {
        kind = TPcxKind::Mono;
    } else if (bits == 1 && planes == 4) {
        kind = TPcxKind::Planar16;
    } else if (bits == 8 && planes == 1) {
        kind = TPcxKind::Indexed256;
    } else if (bits == 8 && planes == 3) {
        kind = TPcxKind::TrueColor;
    } else {
        return false;
    }
    return true;
}

bool ReadHeader(std::span<const uint8_t> bytes, TPcxHeader& h)
{
    if (bytes.size() < HeaderSize) {
        return false;
    }
    TByteReader r(bytes);
    const uint8_t manufacturer = r.U8();
    r.Skip(1); // version
    const uint8_t encoding = r.U8();
    const int bits = r.U8();
    // The declarators are evaluated from left to right, so the four reads follow the order of the
    // fields in the file.
    const int xMin = r.U16(), yMin = r.U16(), xMax = r.U16(), yMax = r.U16();
    // Twelve bytes have been read so far; this lands on offset 65, the number of planes.
    r.Skip(65 - 12);
    h.Planes = r.U8();
    h.BytesPerLine = r.U16();
    if (manufacturer != 0x0A || encoding != 1 || xMax < xMin || yMax < yMin
        || !KindOf(bits, h.Planes, h.Kind)) {
        return false;
    }
    // Both corners belong to the picture: xMin 0 and xMax 639 give a width of 640.
    h.Width = int64_t { xMax } - xMin + 1;
    h.Height = int64_t { yMax } - yMin + 1;
    // PutRow indexes the line by pixel and relies on this. At 1 bit, 10 pixels need (10 + 7) / 8 =
    // 2 bytes.
    return static_cast<int64_t>(h.BytesPerLine) >= (h.Width * bits + 7) / 8;
}

TPalette HeaderPalette(std::span<const uint8_t> bytes)
{
    TPalette palette;
    palette.Entries.resize(16);
    for (std::size_t i = 0; i < 16; ++i) {
        // The 16 triples take bytes 16 to 63, which ReadHeader has already found to be present.
        palette.Entries[i] = { bytes[16 + 3 * i], bytes[17 + 3 * i], bytes[18 + 3 * i], 0 };
    }
    return palette;
}

bool TailPalette(std::span<const uint8_t> bytes, TPalette& palette)
{
    // The palette may not overlap the header, so the file needs at least 128 + 769 = 897 bytes.
    if (bytes.size() < HeaderSize + TailPaletteSize) {
        return false;
    }
    const std::size_t at = bytes.size() - TailPaletteSize;
    if (bytes[at] != TailPaletteMarker) {
        return false;
    }
    palette.Entries.resize(256);
    for (std::size_t i = 0; i < 256; ++i) {
        const std::size_t p = at + 1 + 3 * i;
        palette.Entries[i] = { bytes[p], bytes[p + 1], bytes[p + 2], 0 };
    }
    return true;
}

// Decodes one plane of one row; a run may not carry on past it.
bool DecodePlane(TByteReader& r, uint8_t* out, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        uint8_t value = r.U8();
        std::size_t count = 1;
        // The two top bits mark a run and the low six give its length: 0xC5 0x20 stands for five
        // bytes of 0x20. A plain value of 0xC0 or more therefore has to be coded as a run of one.
        // A run of length 0 writes nothing, and the loop still ends because each turn consumes
        // input.
        if (value >= 0xC0) {
            count = value & 0x3F;
            value = r.U8();
        }
        // Tested before the fill, so nothing is written beyond the plane and no zero from an
        // overrun reader is taken as data.
        if (r.Overrun() || count > size - done) {
            return false;
        }
        std::fill(out + done, out + done + count, value);
        done += count;
    }
    return true;
}

void PutRow(const TPcxHeader& h, const uint8_t* line, const TPalette& palette, uint32_t* out)
{
    const std::size_t bpl = h.BytesPerLine;
    for (int64_t x = 0; x < h.Width; ++x) {
        const std::size_t byte = static_cast<std::size_t>(x / 8);
        // The leftmost pixel is the top bit: x = 10 is in byte 1 at shift 5.
        const int shift = 7 - static_cast<int>(x % 8);
        switch (h.Kind) {
        case TPcxKind::Mono:
            out[x] = ((line[byte] >> shift) & 1) ? 0xFFFFFFFFu : 0xFF000000u;
            break;
        case TPcxKind::Planar16: {
            uint32_t index = 0;
            for (int plane = 0; plane < 4; ++plane) {
                // Each plane supplies one bit of the index, plane 0 the lowest; a pixel set in
                // planes 0 and 2 has index 5.
                index |= ((line[plane * bpl + byte] >> shift) & 1u) << plane;
            }
            out[x] = OpaquePixel(palette.Entries[index]);
            break;
        }
        case TPcxKind::Indexed256:
            out[x] = OpaquePixel(palette.Entries[line[x]]);
            break;
        case TPcxKind::TrueColor:
            // The line holds all red bytes, then all green, then all blue, each stretch bpl long.
            out[x] = 0xFF000000u | (uint32_t { line[x] } << 16) | (uint32_t { line[bpl + x] } << 8)
                | line[2 * bpl + x];
            break;
        }
    }
}

} // namespace

TBitmap ReadPcxData(std::span<const uint8_t> bytes)
{
    TPcxHeader header;
    if (!ReadHeader(bytes, header)) {
        return {};
    }
    auto palette = std::make_shared<TPalette>();
    std::span<const uint8_t> coded = bytes;
    switch (header.Kind) {
    case TPcxKind::Mono:
        // PutRow writes black and white itself; this palette only accompanies the finished bitmap.
        palette->Entries = { { 0, 0, 0, 0 }, { 255, 255, 255, 0 } };
        break;
    case TPcxKind::Planar16:
        *palette = HeaderPalette(bytes);
        break;
    case TPcxKind::Indexed256:
        if (!TailPalette(bytes, *palette)) {
            return {};
        }
        // Cutting the palette off keeps the decoder from taking its bytes for pixel data.
        coded = bytes.first(bytes.size() - TailPaletteSize);
        break;
    case TPcxKind::TrueColor:
        break;
    }
    // A run of two bytes stands for at most 63: a short file cannot hold a
    // large picture.
    const uint64_t lineBytes
        = uint64_t { header.BytesPerLine } * static_cast<uint64_t>(header.Planes);
    // 63 pixel bytes from two coded ones is rounded up to 32 for each. The subtraction cannot
    // wrap, since coded still includes the whole header for every kind.
    if (lineBytes * static_cast<uint64_t>(header.Height) > (coded.size() - HeaderSize) * 32) {
        return {};
    }
    auto picture = NewPicture(header.Width, header.Height);
    if (!picture) {
        return {};
    }
    std::vector<uint8_t> line(header.BytesPerLine * static_cast<std::size_t>(header.Planes));
    TByteReader r(coded, HeaderSize);
    for (int64_t y = 0; y < header.Height; ++y) {
        if (!ReadProgress()) {
            return {};
        }
        for (int plane = 0; plane < header.Planes; ++plane) {
            if (!DecodePlane(r, line.data() + plane * header.BytesPerLine, header.BytesPerLine)) {
                return {};
            }
        }
        PutRow(header, line.data(), *palette,
            picture->Pixels.data() + static_cast<std::size_t>(y * header.Width));
    }
    // No palette was filled in for true colour, so the bitmap gets the common one instead.
    TPaletteRef paletteRef
        = header.Kind == TPcxKind::TrueColor ? TrueColorPalette() : TPaletteRef(palette);
    return TBitmap(std::move(picture), std::move(paletteRef));
}

TBitmap READPCXFILE(const std::string& fileName)
{
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(fileName, bytes)) {
        return {};
    }
    return ReadPcxData(bytes);
}
