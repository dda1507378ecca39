#include "images/PngReader.h"

#include "images/ImageLibrary.h"
#include "images/PictureReader.h"

#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr std::size_t SignatureSize = 8;

// Chunks that change nothing in the picture drawn: skipped unread, so that
// none of them can ask for memory.
constexpr png_byte IgnoredChunks[] = "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0"
                                     "pHYs\0sBIT\0sCAL\0sPLT\0sRGB\0tEXt\0tIME\0zTXt";
constexpr int IgnoredChunkCount = 17;

// Deflate codes at most 258 bytes in two bits.
constexpr int64_t MaxInflateRatio = 1032;

struct TPngSource {
    std::span<const uint8_t> Bytes;
    std::size_t Position = 0;
};

void ReadPngBytes(png_structp png, png_bytep out, png_size_t count)
{
    auto* source = static_cast<TPngSource*>(png_get_io_ptr(png));
    if (count > source->Bytes.size() - source->Position) {
        png_error(png, "cut short");
    }
    std::memcpy(out, source->Bytes.data() + source->Position, count);
    source->Position += count;
}

// Errors jump back to DecodePng; warnings are not shown.
[[noreturn]] void PngError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) { }

uint32_t BigEndian32(const uint8_t* p)
{
    return (uint32_t { p[0] } << 24) | (uint32_t { p[1] } << 16) | (uint32_t { p[2] } << 8) | p[3];
}

// The bytes of all IDAT chunks, as far as the file holds them.
int64_t CompressedSize(std::span<const uint8_t> bytes)
{
    int64_t total = 0;
    std::size_t position = SignatureSize;
    while (bytes.size() - position >= 8) {
        const uint64_t length = BigEndian32(bytes.data() + position);
        if (std::memcmp(bytes.data() + position + 4, "IDAT", 4) == 0) {
            total += static_cast<int64_t>(std::min<uint64_t>(length, bytes.size() - position - 8));
        }
        if (length + 12 > bytes.size() - position) {
            break;
        }
        position += static_cast<std::size_t>(length) + 12;
    }
    return total;
}

// The filtered rows of a non-interlaced picture: interlacing only adds to them.
int64_t FilteredSize(png_uint_32 width, png_uint_32 height, int channels, int depth)
{
    return int64_t { height } * (1 + (int64_t { width } * channels * depth + 7) / 8);
}

// Reads the picture into `picture`. Objects that must survive the jump of an
// error live with the caller, so nothing here needs cleaning up.
bool DecodePng(png_structp png, png_infop info, std::span<const uint8_t> bytes,
    std::shared_ptr<TPictureData>& picture)
{
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_read_info(png, info);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int depth = 0;
    int colorType = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colorType, nullptr, nullptr, nullptr);
    if (int64_t { width } * height > MaxPicturePixels
        || CompressedSize(bytes) * MaxInflateRatio
            < FilteredSize(width, height, png_get_channels(png, info), depth)) {
        return false;
    }

    // Every form becomes 8-bit RGBA in the byte order of 0xAARRGGBB.
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    if constexpr (std::endian::native == std::endian::little) {
        png_set_bgr(png);
    } else {
        png_set_swap_alpha(png);
    }
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != std::size_t { width } * 4) {
        return false;
    }

    picture = NewPicture(width, height);
    if (!picture) {
        return false;
    }
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 y = 0; y < height; ++y) {
            if (!ReadProgress()) {
                return false;
            }
            png_read_row(png,
                reinterpret_cast<png_bytep>(picture->Pixels.data() + std::size_t { y } * width),
                nullptr);
        }
    }
    return true;
}

} // namespace

TBitmap ReadPngData(std::span<const uint8_t> bytes)
{
    if (bytes.size() < SignatureSize || png_sig_cmp(bytes.data(), 0, SignatureSize) != 0) {
        return {};
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (!png) {
        return {};
    }
    png_infop info = png_create_info_struct(png);
    TPngSource source { bytes };
    std::shared_ptr<TPictureData> picture;
    bool done = false;
    if (info) {
        png_set_read_fn(png, &source, ReadPngBytes);
        png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
        png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, IgnoredChunks, IgnoredChunkCount);
        done = DecodePng(png, info, bytes, picture);
    }
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (!done) {
        return {};
    }
    return TBitmap(std::move(picture), TrueColorPalette());
}

TBitmap READPNGFILE(const std::string& fileName)
{
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(fileName, bytes)) {
        return {};
    }
    return ReadPngData(bytes);
}
