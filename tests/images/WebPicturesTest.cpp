#include "WebPictureFixtures.h"

#include "images/PictureReader.h"
#include "images/PngReader.h"
#include "images/WebpReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

using TExpected = std::function<uint32_t(int x, int y)>;

struct Case {
    const char* File;
    TExpected Pixel;
};

TExpected Grey(int depth)
{
    return [depth](int x, int y) {
        const int g = GreyOfDepth(x, y, depth);
        return Rgb(g, g, g);
    };
}

TExpected GreyAlpha()
{
    return [](int x, int y) { return WithAlpha(Grey(8)(x, y), AlphaAt(x, y)); };
}

TExpected Palette(int depth)
{
    return [depth](int x, int y) { return PaletteColor(PaletteIndexAt(x, y, depth)); };
}

uint32_t TrueColorAlpha(int x, int y)
{
    return WithAlpha(TrueColor(x, y), AlphaAt(x, y));
}

// Every colour type and depth of PNG, 7 x 5; 16-bit samples are exact in 8.
const Case PngCases[] = {
    { "png-grey1.png", Grey(1) },
    { "png-grey2.png", Grey(2) },
    { "png-grey4.png", Grey(4) },
    { "png-grey8.png", Grey(8) },
    { "png-grey16.png", Grey(8) },
    { "png-grey16-interlaced.png", Grey(8) },
    { "png-grey-alpha8.png", GreyAlpha() },
    { "png-grey-alpha16.png", GreyAlpha() },
    { "png-rgb8.png", TrueColor },
    { "png-rgb16.png", TrueColor },
    // IDAT inflates to far more than the rows: the rest is left unread.
    { "png-rgb8-extra-data.png", TrueColor },
    { "png-rgba8.png", TrueColorAlpha },
    { "png-rgba16.png", TrueColorAlpha },
    { "png-rgba8-interlaced.png", TrueColorAlpha },
    { "png-palette1.png", Palette(1) },
    { "png-palette2.png", Palette(2) },
    { "png-palette2-interlaced.png", Palette(2) },
    { "png-palette4.png", Palette(4) },
    { "png-palette8.png", Palette(8) },
    { "png-palette4-trns.png", [](int x, int y) { return PaletteWithTrns(x, y, 4); } },
    { "png-palette8-trns.png", [](int x, int y) { return PaletteWithTrns(x, y, 8); } },
    // tRNS makes the grey of pixel (1, 0) and the colour of pixel (2, 1)
    // transparent, wherever they occur.
    { "png-grey8-trns.png",
        [](int x, int y) {
            const uint32_t c = Grey(8)(x, y);
            return GreyAt(x, y) == GreyAt(1, 0) ? WithAlpha(c, 0) : c;
        } },
    { "png-rgb8-trns.png",
        [](int x, int y) {
            const uint32_t c = TrueColor(x, y);
            return c == TrueColor(2, 1) ? WithAlpha(c, 0) : c;
        } },
    // Indexes beyond a palette of 4: libpng gives them opaque black.
    { "png-palette-index-out-of-range.png",
        [](int x, int y) {
            const int i = PaletteIndexAt(x, y, 8);
            return i < 4 ? PaletteColor(i) : Rgb(0, 0, 0);
        } },
    // Lossless WebP keeps every pixel; of an animation the first frame counts.
    { "webp-lossless-alpha.webp", TrueColorAlpha },
    { "webp-animated.webp", TrueColorAlpha },
};

// Where alpha is 0 a writer may change the colour.
bool SamePixel(uint32_t actual, uint32_t expected)
{
    return (expected >> 24) == 0 ? (actual >> 24) == 0 : actual == expected;
}

TEST(WebPictures, EveryFixtureDecodesToItsPattern)
{
    TImageLibraryScope library;
    for (const Case& c : PngCases) {
        SCOPED_TRACE(c.File);
        const TBitmap picture = ReadImageFile(ImageFixture(c.File));
        ASSERT_TRUE(picture.Assigned());
        ASSERT_EQ(picture.Width(), 7);
        ASSERT_EQ(picture.Height(), 5);
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 7; ++x) {
                ASSERT_PRED2(SamePixel, picture.Pixel(x, y), c.Pixel(x, y))
                    << "at " << x << ", " << y;
            }
        }
        // Pictures without a palette of their own share the true-colour one.
        EXPECT_EQ(picture.Palette(), TrueColorPalette());
    }
}

int Channel(uint32_t pixel, int shift)
{
    return static_cast<int>((pixel >> shift) & 0xFF);
}

// Lossy WebP moves colours a little; alpha is kept exactly.
TEST(WebPictures, LossyWebpKeepsItsQuartersAndAlpha)
{
    TImageLibraryScope library;
    // Of the animation, the first frame: the quarters, not the white second.
    for (const char* file :
        { "webp-lossy.webp", "webp-lossy-alpha.webp", "webp-animated-lossy.webp" }) {
        SCOPED_TRACE(file);
        const bool alpha = std::string(file) != "webp-lossy.webp";
        const TBitmap picture = ReadImageFile(ImageFixture(file));
        ASSERT_TRUE(picture.Assigned());
        ASSERT_EQ(picture.Width(), 16);
        ASSERT_EQ(picture.Height(), 16);
        for (const auto& [x, y] : { std::pair { 3, 3 }, { 12, 3 }, { 3, 12 }, { 12, 12 } }) {
            SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
            const uint32_t expected = QuarterAt(x, y);
            const uint32_t actual = picture.Pixel(x, y);
            EXPECT_EQ(actual >> 24, alpha ? expected >> 24 : 0xFFu);
            if ((expected >> 24) != 0) {
                for (int shift : { 16, 8, 0 }) {
                    EXPECT_NEAR(Channel(actual, shift), Channel(expected, shift), 8);
                }
            }
        }
    }
}

TEST(WebPictures, ExtensionsChooseTheReaderInAnyCase)
{
    TImageLibraryScope library;
    const std::string dir = std::string(TESS_BINARY_DIR) + "/web-picture-names";
    std::filesystem::create_directories(dir);
    struct NameCase {
        const char* Fixture;
        const char* Name;
        bool Shown;
    };
    const NameCase cases[] = {
        { "png-rgb8.png", "A.PNG", true },
        { "png-rgb8.png", "b.Png", true },
        { "webp-lossy.webp", "C.WEBP", true },
        // A PNG under another picture's extension is that reader's business.
        { "png-rgb8.png", "d.gif", false },
        { "png-rgb8.png", "e.webp", false },
        { "webp-lossy.webp", "f.png", false },
        { "png-rgb8.png", "g.pngx", false },
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string path = dir + "/" + c.Name;
        std::filesystem::copy_file(
            ImageFixture(c.Fixture), path, std::filesystem::copy_options::overwrite_existing);
        EXPECT_EQ(ReadImageFile(path).Assigned(), c.Shown);
    }
    std::filesystem::remove_all(dir);
}

// Readers stop when the progress hook says so, and ask it as they go.
TEST(WebPictures, ProgressIsAskedAndStopsTheReading)
{
    TImageLibraryScope library;
    for (const char* file :
        { "png-rgba8.png", "png-rgba8-interlaced.png", "webp-lossy.webp", "webp-animated.webp" }) {
        SCOPED_TRACE(file);
        int asked = 0;
        SetReadProgressHandler([&asked] {
            ++asked;
            return true;
        });
        EXPECT_TRUE(ReadImageFile(ImageFixture(file)).Assigned());
        EXPECT_GT(asked, 0);
        SetReadProgressHandler([] { return false; });
        EXPECT_FALSE(ReadImageFile(ImageFixture(file)).Assigned());
        SetReadProgressHandler(nullptr);
    }
}

} // namespace
