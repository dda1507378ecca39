/*
 * Hands the raw input to the WebP reader and traps when an assigned picture's pixel count differs
 * from width times height.
 */
#include "images/WebpReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const TBitmap picture = ReadWebpData({ data, size });
    if (picture.Assigned()
        && picture.Data()->Pixels.size()
            != static_cast<size_t>(picture.Width()) * static_cast<size_t>(picture.Height())) {
        __builtin_trap();
    }
    return 0;
}
