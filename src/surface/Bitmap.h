#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct TPaletteEntry {
    uint8_t Red = 0;
    uint8_t Green = 0;
    uint8_t Blue = 0;
    uint8_t Flags = 0;
};

// A logical palette of up to 256 entries.
struct TPalette {
    std::vector<TPaletteEntry> Entries;
};
using TPaletteRef = std::shared_ptr<const TPalette>;

// Pixels of a picture, row by row from the top, each 0xAARRGGBB (not
// premultiplied); alpha 0 is a transparent pixel, 255 an opaque one.
struct TPictureData {
    int Width = 0;
    int Height = 0;
    std::vector<uint32_t> Pixels;
};

// A cheap handle to shared picture data and its palette: copying a TBitmap
// shares the picture. Copy() makes a picture of its own.
class TBitmap {
public:
    TBitmap() = default;
    TBitmap(int width, int height, uint32_t fill = 0xFF000000);
    TBitmap(std::shared_ptr<const TPictureData> data, TPaletteRef palette);

    // A picture is assigned when it holds picture data, even a 0 x 0 one;
    // an unassigned TBitmap stands for "none".
    bool Assigned() const { return FData != nullptr; }
    bool Empty() const { return !FData || FData->Width <= 0 || FData->Height <= 0; }
    int Width() const { return FData ? FData->Width : 0; }
    int Height() const { return FData ? FData->Height : 0; }

    // The pixel at (x, y), or 0 (transparent black) outside the picture.
    uint32_t Pixel(int x, int y) const;

    const TPictureData* Data() const { return FData.get(); }
    const TPaletteRef& Palette() const { return FPalette; }
    void SetPalette(TPaletteRef palette) { FPalette = std::move(palette); }

    // True when both handles hold the very same picture.
    bool SameImage(const TBitmap& other) const { return FData && FData == other.FData; }

    // A deep copy: equal pixels, not the same picture.
    TBitmap Copy() const;

private:
    std::shared_ptr<const TPictureData> FData;
    TPaletteRef FPalette;
};
