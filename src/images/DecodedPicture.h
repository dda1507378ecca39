#pragma once

#include "images/decoders/PictureDecoders.h"
#include "surface/Bitmap.h"

#include <memory>

// The picture a decoder of the table fills: made through NewPicture, within
// the size limit and the budget in force, asking ReadProgress as it goes.
class TDecodedPicture {
public:
    TDecodedPicture();
    TDecodedPicture(const TDecodedPicture&) = delete;
    TDecodedPicture& operator=(const TDecodedPicture&) = delete;
    const TPictureSink* Sink() const { return &FSink; }
    // The picture, once the decoder has answered true; unassigned otherwise.
    TBitmap Bitmap(bool decoded);

private:
    TPictureSink FSink;
    std::shared_ptr<TPictureData> FPicture;
};
