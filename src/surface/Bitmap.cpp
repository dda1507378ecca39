/*
 * Creates, reads and duplicates pictures held through a shared pointer to const data, so handles
 * can share pixels without one changing another's.
 */
#include "surface/Bitmap.h"

#include <utility>

TBitmap::TBitmap(int width, int height, uint32_t fill)
{
    // Made even for a size of zero or less, so the result is an assigned 0 x 0 picture.
    auto data = std::make_shared<TPictureData>();
    if (width > 0 && height > 0) {
        data->Width = width;
        data->Height = height;
        // Widened before multiplying, as the product can exceed an int.
        data->Pixels.assign(
            static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
    }
    FData = std::move(data);
}

TBitmap::TBitmap(std::shared_ptr<const TPictureData> data, TPaletteRef palette)
    : FData(std::move(data))
    , FPalette(std::move(palette))
{
}

uint32_t TBitmap::Pixel(int x, int y) const
{
    if (!FData || x < 0 || y < 0 || x >= FData->Width || y >= FData->Height) {
        return 0;
    }
    return FData->Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(FData->Width)
        + static_cast<std::size_t>(x)];
}

TBitmap TBitmap::Copy() const
{
    if (!FData) {
        return TBitmap();
    }
    // Only the pixel data is duplicated; the palette stays shared.
    return TBitmap(std::make_shared<TPictureData>(*FData), FPalette);
}
