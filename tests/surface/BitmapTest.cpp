/*
 * Checks the edges of the bitmap type: pictures without pixels, reads outside the picture, and the
 * difference between sharing an image and copying it. A picture can be assigned and still empty,
 * so the two states are tested separately.
 */
#include "surface/Bitmap.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(BitmapTest, NoneAndZeroByZeroPicturesAreSafe)
{
    struct Case {
        const char* What;
        TBitmap Picture;
        bool Assigned;
    } cases[] = {
        { "none", TBitmap(), false },
        { "0 x 0", TBitmap(0, 0), true },
        { "0 x 5", TBitmap(0, 5), true },
        { "negative size", TBitmap(-3, -4), true },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.Picture.Assigned(), c.Assigned) << c.What;
        // One zero side empties the whole picture: 0 x 5 reports height 0, not 5, and negative
        // sizes become 0 as well.
        EXPECT_TRUE(c.Picture.Empty()) << c.What;
        EXPECT_EQ(c.Picture.Width(), 0) << c.What;
        EXPECT_EQ(c.Picture.Height(), 0) << c.What;
        EXPECT_EQ(c.Picture.Pixel(0, 0), 0u) << c.What;
        EXPECT_EQ(c.Picture.Copy().Assigned(), c.Assigned) << c.What;
    }
}

TEST(BitmapTest, PixelsOutsideThePictureAreTransparent)
{
    const TBitmap picture(3, 2, 0xFF112233);
    EXPECT_EQ(picture.Pixel(2, 1), 0xFF112233u);
    // One probe just past each edge of the 3 x 2 picture, whose last pixel is (2, 1).
    for (const auto& [x, y] : { std::pair { -1, 0 }, { 3, 0 }, { 0, 2 }, { 0, -1 } }) {
        EXPECT_EQ(picture.Pixel(x, y), 0u) << x << "," << y;
    }
}

TEST(BitmapTest, AssigningSharesAndCopyMakesAPictureOfItsOwn)
{
    auto palette = std::make_shared<TPalette>();
    palette->Entries.resize(2);
    TBitmap picture(2, 2, 0xFF0000FF);
    picture.SetPalette(palette);

    const TBitmap shared = picture;
    EXPECT_TRUE(shared.SameImage(picture));

    const TBitmap copy = picture.Copy();
    EXPECT_FALSE(copy.SameImage(picture));
    EXPECT_EQ(copy.Data()->Pixels, picture.Data()->Pixels);
    // The pixels are duplicated, but the palette is the same object in both pictures.
    EXPECT_EQ(copy.Palette(), palette);

    picture = TBitmap();
    EXPECT_EQ(shared.Width(), 2) << "the picture lives while a holder keeps it";
    EXPECT_FALSE(TBitmap().SameImage(TBitmap())) << "two nones are not the same picture";
}

} // namespace
