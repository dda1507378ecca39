#include "images/Resources.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string_view>

namespace {

#include "../../resources/BrokenImage.xpm"
#include "../../resources/ImagesOffImage.xpm"
#include "../../resources/LinkCursor.xpm"

constexpr TPoint LinkHotSpot { 13, 9 };

// Reads one of our own XPM pictures: "W H N 1", N colour lines "k c #RRGGBB" or
// "k c None" with one-character keys, then H rows of W keys. A key without a
// colour, or a row cut short, leaves transparent pixels.
TBitmap ReadXpm(const char* const* lines)
{
    int width = 0;
    int height = 0;
    int colorCount = 0;
    if (std::sscanf(lines[0], "%d %d %d", &width, &height, &colorCount) != 3 || width <= 0
        || height <= 0 || colorCount <= 0) {
        return TBitmap();
    }
    std::map<char, uint32_t> colors;
    auto palette = std::make_shared<TPalette>();
    for (int i = 1; i <= colorCount; ++i) {
        const std::string_view line = lines[i];
        unsigned rgb = 0;
        if (line.size() > 5 && std::sscanf(lines[i] + 1, " c #%6x", &rgb) == 1) {
            colors[line[0]] = 0xFF000000u | rgb;
            palette->Entries.push_back({ static_cast<uint8_t>(rgb >> 16),
                static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb), 0 });
        }
    }
    auto data = std::make_shared<TPictureData>();
    data->Width = width;
    data->Height = height;
    data->Pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
        const std::string_view row = lines[1 + colorCount + y];
        for (int x = 0; x < width && x < static_cast<int>(row.size()); ++x) {
            const auto color = colors.find(row[static_cast<std::size_t>(x)]);
            if (color != colors.end()) {
                data->Pixels[static_cast<std::size_t>(y * width + x)] = color->second;
            }
        }
    }
    return TBitmap(std::move(data), std::move(palette));
}

struct TSharedResources {
    bool Created = false;
    TBitmap Broken;
    TBitmap ImagesOff;
    TCursorImage Link;
};

TSharedResources& Shared()
{
    static TSharedResources resources;
    return resources;
}

} // namespace

void InitLayoutEngine()
{
    TSharedResources& shared = Shared();
    if (shared.Created) {
        return;
    }
    shared.Broken = ReadXpm(BrokenImageXpm);
    shared.ImagesOff = ReadXpm(ImagesOffImageXpm);
    shared.Link = { ReadXpm(LinkCursorXpm), LinkHotSpot };
    shared.Created = true;
}

void DoneLayoutEngine()
{
    Shared() = TSharedResources();
}

// The accessors create the pictures on first use, so that an image measured
// before the engine's start still sees its placeholders.
const TBitmap& BrokenImage()
{
    InitLayoutEngine();
    return Shared().Broken;
}

const TBitmap& ImagesOffImage()
{
    InitLayoutEngine();
    return Shared().ImagesOff;
}

const TCursorImage& LinkCursor()
{
    InitLayoutEngine();
    return Shared().Link;
}
