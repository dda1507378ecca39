#include "images/JpegReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first byte picks the mode: true colour, or dithered to the cube.
    if (size == 0) {
        return 0;
    }
    const uint8_t jpegMode = (data[0] & 1) ? 2 : 0;
    const TBitmap picture = ReadJpegData({ data + 1, size - 1 }, jpegMode);
    if (picture.Assigned()
        && picture.Data()->Pixels.size()
            != static_cast<size_t>(picture.Width()) * static_cast<size_t>(picture.Height())) {
        __builtin_trap();
    }
    return 0;
}
