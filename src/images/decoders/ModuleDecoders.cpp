#include "images/PictureDecodersInUse.h"

#include "surface/ProgramModule.h"

// Opened on the first JPEG or WebP picture, once; a module that cannot be
// opened is reported then and leaves such pictures unread.
const TPictureDecoders* PictureDecoders()
{
    static const TPictureDecoders* const decoders
        = ProgramModuleTable<TPictureDecoders>(PictureDecoderModule, PictureDecoderEntry,
            PictureDecodersVersion, "JPEG and WebP pictures cannot be read");
    return decoders;
}
