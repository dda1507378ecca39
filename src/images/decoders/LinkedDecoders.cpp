#include "images/PictureDecodersInUse.h"

// A program that links the decoders uses them directly.
const TPictureDecoders* PictureDecoders()
{
    return &PictureDecoderTable;
}
