/*
 * Gives the picture decoders their common steps: loading a file into memory, making the pixel
 * store and choosing a palette. NewPicture checks the size, then charges the budget in force, and
 * only then allocates. The charge is not returned here when decoding fails later;
 * TPictureFiles::Read does that.
 */
#include "images/PictureReader.h"

#include "images/ImageLibrary.h"
#include "images/PictureBudget.h"
#include "surface/RegularFile.h"

uint32_t OpaquePixel(const TPaletteEntry& entry)
{
    return 0xFF000000u | (uint32_t { entry.Red } << 16) | (uint32_t { entry.Green } << 8)
        | entry.Blue;
}

std::shared_ptr<TPictureData> NewPicture(int64_t width, int64_t height, TPixelRows rows)
{
    // Each side is checked before the product, which is then at most 2^52 and cannot overflow. A
    // size refused here does not count among the budget's refusals.
    if (width <= 0 || height <= 0 || width > MaxPicturePixels || height > MaxPicturePixels
        || width * height > MaxPicturePixels) {
        return nullptr;
    }
    TPictureBudget* budget = TPictureBudgetScope::Current();
    if (budget
        && !budget->Take(width * height * static_cast<int64_t>(sizeof(TPictureData::Pixels[0])))) {
        return nullptr;
    }
    auto data = std::make_shared<TPictureData>();
    data->Width = static_cast<int>(width);
    data->Height = static_cast<int>(height);
    const auto count = static_cast<std::size_t>(width * height);
    switch (rows) {
    case TPixelRows::Filled:
        data->Pixels.assign(count, 0);
        break;
    case TPixelRows::AsTheyArrive:
        // Room only: memory is written, and so taken, as the rows come in.
        data->Pixels.reserve(count);
        break;
    }
    return data;
}

bool ReadFileBytes(const std::string& fileName, std::vector<uint8_t>& bytes)
{
    // A picture at the size limit is under 1 GiB in any of our formats.
    constexpr uint64_t MaxFileSize = uint64_t { 1 } << 30;
    TRegularFile file(fileName);
    if (!file.IsOpen() || file.Size() > MaxFileSize) {
        return false;
    }
    bytes.resize(static_cast<std::size_t>(file.Size()));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::ptrdiff_t count = file.Read(bytes.data() + done, bytes.size() - done);
        // A read may give fewer bytes than asked, so the loop goes on from done. Zero is an early
        // end and still a success; a negative count is a failure.
        if (count <= 0) {
            // Cut short while read: the bytes that are there.
            bytes.resize(done);
            return count == 0;
        }
        done += static_cast<std::size_t>(count);
    }
    return true;
}

TPaletteRef TrueColorPalette()
{
    // Looked at on every call, so a CubePalette set later is used; the black cube is made once,
    // when first needed.
    if (CubePalette) {
        return CubePalette;
    }
    static const TPaletteRef blackCube = CreateCubePalette(TPalette {});
    return blackCube;
}
