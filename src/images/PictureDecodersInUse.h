#pragma once

#include "images/decoders/PictureDecoders.h"

// The JPEG and WebP decoders of this program: linked into it (tests, tools)
// or in the module beside it, which is opened on the first call; null when
// the module cannot be opened, and such pictures are then unread. A program
// links one of tess_decoders_linked and tess_decoders_module for it.
const TPictureDecoders* PictureDecoders();
