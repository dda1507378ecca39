#include "images/PictureReader.h"

#include "images/ImageLibrary.h"

#include <fstream>

uint32_t OpaquePixel(const TPaletteEntry& entry)
{
    return 0xFF000000u | (uint32_t { entry.Red } << 16) | (uint32_t { entry.Green } << 8)
        | entry.Blue;
}

std::shared_ptr<TPictureData> NewPicture(int64_t width, int64_t height)
{
    if (width <= 0 || height <= 0 || width > MaxPicturePixels || height > MaxPicturePixels
        || width * height > MaxPicturePixels) {
        return nullptr;
    }
    auto data = std::make_shared<TPictureData>();
    data->Width = static_cast<int>(width);
    data->Height = static_cast<int>(height);
    data->Pixels.assign(static_cast<std::size_t>(width * height), 0);
    return data;
}

bool ReadFileBytes(const std::string& fileName, std::vector<uint8_t>& bytes)
{
    // A picture at the size limit is under 1 GiB in any of our formats.
    constexpr std::streamoff MaxFileSize = std::streamoff { 1 } << 30;
    std::ifstream file(fileName, std::ios::binary | std::ios::ate);
    if (!file) {
        return false;
    }
    const std::streamoff size = file.tellg();
    if (size < 0 || size > MaxFileSize) {
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size));
    file.seekg(0);
    return static_cast<bool>(file.read(reinterpret_cast<char*>(bytes.data()), size));
}

TPaletteRef TrueColorPalette()
{
    if (CubePalette) {
        return CubePalette;
    }
    static const TPaletteRef blackCube = CreateCubePalette(TPalette {});
    return blackCube;
}
