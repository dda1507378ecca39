/*
 * Checks the built-in pictures by sampling single pixels, and their lifetime across start and
 * release of the layout engine. Expected colours are listed in tables of named points, so a
 * failure tells which part of the drawing is wrong. The pictures are shared by the whole process,
 * so a test that releases them affects what later calls return.
 */
#include "images/Resources.h"

#include <gtest/gtest.h>

namespace {

// Pixels are 32 bits with alpha in the top byte, then red, green and blue: 0xFFFFFF00 is opaque,
// full red and green, no blue. Transparent has all bits clear, so a clear pixel with colour left
// in it would not match.
constexpr uint32_t Black = 0xFF000000;
constexpr uint32_t White = 0xFFFFFFFF;
constexpr uint32_t Yellow = 0xFFFFFF00;
constexpr uint32_t Grey = 0xFF808080;
constexpr uint32_t Silver = 0xFFC0C0C0;
constexpr uint32_t Green = 0xFF008000;
constexpr uint32_t Blue = 0xFF0000FF;
constexpr uint32_t Transparent = 0;

struct TPixelCase {
    const char* What;
    int X;
    int Y;
    uint32_t Color;
};

// Goes on after a wrong pixel, so one run reports every point that differs. The count must not
// exceed the length of the table.
void ExpectPixels(const TBitmap& picture, const TPixelCase* cases, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const TPixelCase& c = cases[i];
        EXPECT_EQ(picture.Pixel(c.X, c.Y), c.Color) << c.What << " at " << c.X << "," << c.Y;
    }
}

TEST(ResourcesTest, PicturesHaveTheirSizesAndSixteenColours)
{
    InitLayoutEngine();
    struct Case {
        const char* Name;
        const TBitmap& Picture;
        int Width;
        int Height;
    } cases[] = {
        { "BrokenImage", BrokenImage(), 27, 30 },
        { "ImagesOffImage", ImagesOffImage(), 32, 32 },
        { "LinkCursor", LinkCursor().Image, 32, 32 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.Picture.Width(), c.Width) << c.Name;
        EXPECT_EQ(c.Picture.Height(), c.Height) << c.Name;
    }
    // Stops here if there is no palette, since the next line looks inside it.
    ASSERT_TRUE(BrokenImage().Palette());
    EXPECT_EQ(BrokenImage().Palette()->Entries.size(), 16u);
    ASSERT_TRUE(ImagesOffImage().Palette());
    EXPECT_EQ(ImagesOffImage().Palette()->Entries.size(), 16u);
}

TEST(ResourcesTest, BrokenImageIsAYellowCardWithAMarkAndAShadow)
{
    const TPixelCase cases[] = {
        { "card border", 0, 0, Black },
        { "card face", 5, 5, Yellow },
        { "mark stroke", 11, 8, Black },
        { "mark dot", 11, 21, Black },
        { "between stroke and dot", 11, 19, Yellow },
        { "shadow", 26, 29, Grey },
        { "beside the shadow", 26, 0, Transparent },
    };
    ExpectPixels(BrokenImage(), cases, std::size(cases));
}

TEST(ResourcesTest, ImagesOffImageIsAGlobeOnDiagonalStripes)
{
    // Along a stripe x + y stays the same: (4, 0) and (3, 1) both add up to 4 and are both white,
    // which a vertical or horizontal stripe pattern would not promise.
    const TPixelCase cases[] = {
        { "grey stripe", 0, 0, Silver },
        { "white stripe", 4, 0, White },
        { "the white stripe runs diagonally", 3, 1, White },
        { "land", 11, 11, Green },
        { "sea", 12, 16, Blue },
        { "outline", 4, 16, Black },
    };
    ExpectPixels(ImagesOffImage(), cases, std::size(cases));
}

TEST(ResourcesTest, LinkCursorIsAMonochromeHandPointingAtItsHotSpot)
{
    const TCursorImage& cursor = LinkCursor();
    EXPECT_EQ(cursor.HotSpot, (TPoint { 13, 9 }));
    EXPECT_EQ(cursor.Image.Pixel(13, 9), Black) << "the finger tip is the hot spot";
    EXPECT_EQ(cursor.Image.Pixel(13, 8), Transparent) << "nothing above the tip";
    EXPECT_EQ(cursor.Image.Pixel(13, 12), White);
    // Goes over the whole image, since a single grey or half-transparent pixel would break the
    // rule that a monochrome cursor has only black, white and clear.
    for (int y = 0; y < cursor.Image.Height(); ++y) {
        for (int x = 0; x < cursor.Image.Width(); ++x) {
            const uint32_t pixel = cursor.Image.Pixel(x, y);
            EXPECT_TRUE(pixel == Black || pixel == White || pixel == Transparent) << x << "," << y;
        }
    }
}

TEST(ResourcesTest, PicturesAreSharedUntilReleased)
{
    InitLayoutEngine();
    const TBitmap held = BrokenImage();
    InitLayoutEngine();
    EXPECT_TRUE(BrokenImage().SameImage(held)) << "a second start must not make new pictures";

    // One release is enough after two starts: starts are not counted. The bitmap in held keeps its
    // own hold on the old image, while the next request makes a new one.
    DoneLayoutEngine();
    EXPECT_EQ(held.Width(), 27) << "a holder keeps its picture after the release";
    EXPECT_EQ(BrokenImage().Width(), 27) << "used after the release, the pictures come back";
    EXPECT_FALSE(BrokenImage().SameImage(held));
}

} // namespace
