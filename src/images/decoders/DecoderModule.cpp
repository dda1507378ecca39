#include "images/decoders/PictureDecoders.h"

// The one name the module shows: the program finds the table by it.
extern "C" __attribute__((visibility("default")))
const TPictureDecoders* const tessalyn_picture_decoders
    = &PictureDecoderTable;
