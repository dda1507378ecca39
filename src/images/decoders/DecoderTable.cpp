/*
 * Fills the decoder table by position, in TPictureDecoders's field order.
 */
#include "images/decoders/JpegDecoder.h"
#include "images/decoders/WebpDecoder.h"

const TPictureDecoders PictureDecoderTable = { PictureDecodersVersion, ReadJpeg, ReadWebp };
