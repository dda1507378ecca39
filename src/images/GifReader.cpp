/*
 * Decodes the first frame of a GIF with giflib, which pulls its input from memory through
 * ReadGifBytes. ReadGifData opens the stream and checks the screen size, then ReadFirstFrame walks
 * the records, collecting the transparent colour until it meets an image. ReadFrame places that
 * image on a picture the size of the logical screen. Damage at any of these steps gives an
 * unassigned bitmap, while memory that ran out is noted as well.
 */
#include "images/GifReader.h"

#include "images/ImageLibrary.h"
#include "images/PictureReader.h"
#include "surface/OutOfMemory.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct TGifSource {
    std::span<const uint8_t> Bytes;
    std::size_t Position = 0;
};

// giflib's read callback. At the end of the data it answers fewer bytes than asked for, which
// giflib takes as a read error, so a file cut short fails instead of being read past its end.
int ReadGifBytes(GifFileType* gif, GifByteType* buffer, int size)
{
    auto* source = static_cast<TGifSource*>(gif->UserData);
    const std::size_t count = std::min(
        static_cast<std::size_t>(std::max(size, 0)), source->Bytes.size() - source->Position);
    if (count > 0) {
        std::memcpy(buffer, source->Bytes.data() + source->Position, count);
        source->Position += count;
    }
    return static_cast<int>(count);
}

struct TGifCloser {
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using TGifFile = std::unique_ptr<GifFileType, TGifCloser>;

// Reads the extension blocks up to the end of one extension; answers the
// transparent colour of a graphic control extension, else keeps it.
bool ReadExtension(GifFileType* gif, int& transparent)
{
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) {
        return false;
    }
    // The first byte of a block is its length and the data follows it. A graphic control block has
    // 4 data bytes; one of another length is passed over.
    if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] == 4) {
        GraphicsControlBlock control;
        if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK) {
            // A control block without transparency gives NO_TRANSPARENT_COLOR here, so the last
            // control block before the frame decides.
            transparent = control.TransparentColor;
        }
    }
    // The remaining blocks have to be consumed up to the terminator, where giflib sets block to
    // null. Otherwise the next record type would be read from the middle of this extension.
    while (block) {
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) {
            return false;
        }
    }
    return true;
}

// The rows of a frame in the order they are stored.
std::vector<int> RowOrder(int height, bool interlaced)
{
    std::vector<int> rows;
    rows.reserve(static_cast<std::size_t>(height));
    if (!interlaced) {
        for (int y = 0; y < height; ++y) {
            rows.push_back(y);
        }
        return rows;
    }
    // The four interlace passes together name each row once. A height of 10 gives 0, 8, then 4,
    // then 2, 6, then 1, 3, 5, 7, 9.
    constexpr int Starts[] = { 0, 4, 2, 1 };
    constexpr int Steps[] = { 8, 8, 4, 2 };
    for (int pass = 0; pass < 4; ++pass) {
        for (int y = Starts[pass]; y < height; y += Steps[pass]) {
            rows.push_back(y);
        }
    }
    return rows;
}

TBitmap ReadFrame(GifFileType* gif, int transparent)
{
    if (DGifGetImageDesc(gif) == GIF_ERROR) {
        return {};
    }
    const GifImageDesc& frame = gif->Image;
    const ColorMapObject* map = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
    // The frame must lie wholly on the logical screen, since the row pointers below are computed
    // from its position without further checks. The sums are 64-bit so that they cannot overflow.
    if (!map || frame.Width <= 0 || frame.Height <= 0 || frame.Left < 0 || frame.Top < 0
        || int64_t { frame.Left } + frame.Width > gif->SWidth
        || int64_t { frame.Top } + frame.Height > gif->SHeight) {
        return {};
    }
    // A code of at least two bits stands for at most 4096 pixels: a short
    // file cannot hold a large frame.
    const auto* source = static_cast<const TGifSource*>(gif->UserData);
    // Four 2-bit codes fit in a byte, so 10 bytes left allow at most 163840 pixels. The test comes
    // before NewPicture to refuse the frame before memory is spent on it.
    const uint64_t left = source->Bytes.size() - source->Position;
    if (uint64_t(frame.Width) * uint64_t(frame.Height) > left * 4 * 4096) {
        return {};
    }
    auto picture = NewPicture(gif->SWidth, gif->SHeight);
    if (!picture) {
        return {};
    }
    auto palette = std::make_shared<TPalette>();
    palette->Entries.resize(static_cast<std::size_t>(map->ColorCount));
    std::vector<uint32_t> colors(palette->Entries.size());
    for (std::size_t i = 0; i < colors.size(); ++i) {
        const GifColorType& c = map->Colors[i];
        palette->Entries[i] = { c.Red, c.Green, c.Blue, 0 };
        colors[i] = OpaquePixel(palette->Entries[i]);
    }
    // Only the alpha is cleared, in the pixel table and not in the palette. An index outside the
    // colour map is ignored.
    if (transparent >= 0 && static_cast<std::size_t>(transparent) < colors.size()) {
        colors[static_cast<std::size_t>(transparent)] &= 0x00FFFFFFu;
    }
    std::vector<GifPixelType> line(static_cast<std::size_t>(frame.Width));
    // Lines are read in file order; y tells which frame row each one belongs to.
    for (int y : RowOrder(frame.Height, frame.Interlace)) {
        if (!ReadProgress() || DGifGetLine(gif, line.data(), frame.Width) == GIF_ERROR) {
            return {};
        }
        uint32_t* out = picture->Pixels.data()
            + static_cast<std::size_t>(frame.Top + y) * static_cast<std::size_t>(gif->SWidth)
            + static_cast<std::size_t>(frame.Left);
        for (std::size_t x = 0; x < line.size(); ++x) {
            // A colour map may have fewer entries than the pixel codes can express, so each index
            // is checked before the lookup.
            if (line[x] >= colors.size()) {
                return {};
            }
            out[x] = colors[line[x]];
        }
    }
    return TBitmap(std::move(picture), std::move(palette));
}

// The first frame, after the extensions before it.
TBitmap ReadFirstFrame(GifFileType* gif)
{
    int transparent = NO_TRANSPARENT_COLOR;
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR) {
            return {};
        }
        switch (type) {
        case EXTENSION_RECORD_TYPE:
            if (!ReadExtension(gif, transparent)) {
                return {};
            }
            break;
        case IMAGE_DESC_RECORD_TYPE:
            return ReadFrame(gif, transparent);
        default: // the end, or a record giflib does not know: no frame
            return {};
        }
    }
}

} // namespace

TBitmap ReadGifData(std::span<const uint8_t> bytes)
{
    TGifSource source { bytes };
    int error = 0;
    TGifFile gif(DGifOpen(&source, ReadGifBytes, &error));
    // A failed open leaves gif null, so the reason is taken from error before the null test below
    // returns.
    if (error == D_GIF_ERR_NOT_ENOUGH_MEM) {
        NoteOutOfMemory();
    }
    if (!gif || gif->SWidth <= 0 || gif->SHeight <= 0
        || int64_t { gif->SWidth } * gif->SHeight > MaxPicturePixels) {
        return {};
    }
    TBitmap picture = ReadFirstFrame(gif.get());
    // giflib reports memory that ran out as an error of the file.
    if (gif->Error == D_GIF_ERR_NOT_ENOUGH_MEM) {
        NoteOutOfMemory();
    }
    return picture;
}

TBitmap READGIFFILE(const std::string& fileName)
{
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(fileName, bytes)) {
        return {};
    }
    return ReadGifData(bytes);
}
