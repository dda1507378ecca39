#include "images/JpegReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The length's parity picks the mode (true colour, or dithered to the
    // cube), so that every byte is the file's and picture files seed as they are.
    const uint8_t jpegMode = (size & 1) ? 2 : 0;
    const TBitmap picture = ReadJpegData({ data, size }, jpegMode);
    if (picture.Assigned()
        && picture.Data()->Pixels.size()
            != static_cast<size_t>(picture.Width()) * static_cast<size_t>(picture.Height())) {
        __builtin_trap();
    }
    return 0;
}
