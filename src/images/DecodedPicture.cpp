/*
 * Connects a picture decoder to the picture it fills through a table of callbacks. Start creates
 * the picture, Row answers where the pixels of a row go, and Bitmap hands over the result once the
 * decoder has finished. The callbacks share the address of FPicture as their context, so this
 * object must outlive the decoding.
 */
#include "images/DecodedPicture.h"

#include "images/ImageLibrary.h"
#include "images/PictureReader.h"
#include "surface/OutOfMemory.h"

#include <new>

static_assert(MaxDecodedPixels == MaxPicturePixels);

namespace {

// Nothing is raised into a decoder: it would unwind through the codec's frames.
bool Start(void* context, int64_t width, int64_t height, bool rowsAsTheyArrive)
{
    auto& picture = *static_cast<std::shared_ptr<TPictureData>*>(context);
    try {
        picture = NewPicture(
            width, height, rowsAsTheyArrive ? TPixelRows::AsTheyArrive : TPixelRows::Filled);
    } catch (const std::bad_alloc&) {
        NoteOutOfMemory();
        picture = nullptr;
    }
    return picture != nullptr;
}

// Needs a Start that answered true, because the picture is used without a test.
uint32_t* Row(void* context, int64_t y)
{
    TPictureData& picture = **static_cast<std::shared_ptr<TPictureData>*>(context);
    if (y < 0 || y >= picture.Height) {
        return nullptr;
    }
    const auto width = static_cast<std::size_t>(picture.Width);
    const std::size_t end = (static_cast<std::size_t>(y) + 1) * width;
    // Rows kept room for are made as asked; within that room nothing is
    // allocated.
    if (picture.Pixels.size() < end) {
        // Asking for row 2 of a picture 10 wide makes 30 pixels, so skipped rows exist too.
        picture.Pixels.resize(end);
    }
    return picture.Pixels.data() + static_cast<std::size_t>(y) * width;
}

bool Progress(void*)
{
    // An exception from the progress hook counts as a request to stop.
    try {
        return ReadProgress();
    } catch (...) {
        return false;
    }
}

void OutOfMemory(void*)
{
    NoteOutOfMemory();
}

} // namespace

TDecodedPicture::TDecodedPicture()
    : FSink { &FPicture, Start, Row, Progress, OutOfMemory }
{
}

TBitmap TDecodedPicture::Bitmap(bool decoded)
{
    if (!decoded || !FPicture) {
        return {};
    }
    return TBitmap(std::move(FPicture), TrueColorPalette());
}
