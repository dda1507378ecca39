/*
 * Decodes WebP bytes through the shared decoder table, whose sink fills the picture; the file
 * variant first loads the whole file.
 */
#include "images/WebpReader.h"

#include "images/DecodedPicture.h"
#include "images/PictureDecodersInUse.h"
#include "images/PictureReader.h"

#include <vector>

TBitmap ReadWebpData(std::span<const uint8_t> bytes)
{
    const TPictureDecoders* decoders = PictureDecoders();
    // Without a decoder table the picture stays unassigned, just as for damaged bytes.
    if (!decoders) {
        return {};
    }
    TDecodedPicture picture;
    return picture.Bitmap(decoders->ReadWebp(bytes.data(), bytes.size(), picture.Sink()));
}

TBitmap READWEBPFILE(const std::string& fileName)
{
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(fileName, bytes)) {
        return {};
    }
    return ReadWebpData(bytes);
}
