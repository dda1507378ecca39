#include "images/PictureDecodersInUse.h"

#include "surface/ProgramModule.h"

#include <cstdio>

namespace {

const TPictureDecoders* OpenDecoders()
{
    std::string error;
    const void* entry = ProgramModuleEntry(PictureDecoderModule, PictureDecoderEntry, error);
    const auto* decoders = entry ? *static_cast<const TPictureDecoders* const*>(entry) : nullptr;
    if (entry && (!decoders || decoders->Version != PictureDecodersVersion)) {
        error = std::string(PictureDecoderModule) + " is of another build";
        decoders = nullptr;
    }
    if (!decoders) {
        std::fprintf(
            stderr, "tessalyn: JPEG and WebP pictures cannot be read: %s\n", error.c_str());
    }
    return decoders;
}

} // namespace

// Opened on the first JPEG or WebP picture, once; a module that cannot be
// opened is reported then and leaves such pictures unread.
const TPictureDecoders* PictureDecoders()
{
    static const TPictureDecoders* const decoders = OpenDecoders();
    return decoders;
}
