/*
 * Reads JPEG pictures through the decoder table in use, with a TDecodedPicture receiving the
 * pixels; without a table the answer is unassigned.
 */
#include "images/JpegReader.h"

#include "images/DecodedPicture.h"
#include "images/PictureDecodersInUse.h"
#include "images/PictureReader.h"

#include <vector>

TBitmap ReadJpegData(std::span<const uint8_t> bytes, uint8_t jpegMode)
{
    const TPictureDecoders* decoders = PictureDecoders();
    if (!decoders) {
        return {};
    }
    TDecodedPicture picture;
    // The decoder runs first, as the argument, so the picture is complete when Bitmap looks at it.
    return picture.Bitmap(
        decoders->ReadJpeg(bytes.data(), bytes.size(), jpegMode == 2, picture.Sink()));
}

TBitmap READJPGFILE(const std::string& fileName, uint8_t jpegMode)
{
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(fileName, bytes)) {
        return {};
    }
    return ReadJpegData(bytes, jpegMode);
}
