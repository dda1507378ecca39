/*
 * Reads picture files through ReadImageFile and compares the decoded pixels with patterns computed
 * in code. A table pairs BMP, PCX and GIF fixtures with a pixel function and a palette size, and
 * one test walks it expecting exact matches, alpha included; the JPEG tests allow a small error
 * because the format is lossy. Two tests set an 8-bit screen before starting the library, since
 * pictures then share the cube palette. The last cuts good files at every length and accepts
 * either a failure or the complete picture.
 */
#include "ImageFixtures.h"

#include "support/TestMetrics.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

namespace {

using TExpected = std::function<uint32_t(int x, int y)>;

// Pixel receives picture coordinates with y counted from the top, whichever way the file stores
// its rows.
struct Case {
    const char* File;
    int Width;
    int Height;
    TExpected Pixel;
    int PaletteSize; // 0: the true-colour palette
};

uint32_t Indexed(int x, int y, int n)
{
    return IndexedColor(IndexAt(x, y, n), n);
}

// At 7 x 5 the largest index is 6 + 2 * 4 = 14, so the 16-colour patterns do not wrap and a
// 16-entry palette is enough for bmp8-colors-used.bmp. The 64 x 64 GIF reaches 63 + 126 = 189, and
// the 11-row interlaced one wraps, 6 + 20 = 26 becoming 10.
const Case Fixtures[] = {
    { "bmp1.bmp", 7, 5, [](int x, int y) { return Indexed(x, y, 2); }, 2 },
    { "bmp4.bmp", 7, 5, [](int x, int y) { return Indexed(x, y, 16); }, 16 },
    { "bmp8.bmp", 7, 5, [](int x, int y) { return Indexed(x, y, 256); }, 256 },
    { "bmp8-colors-used.bmp", 7, 5,
        [](int x, int y) { return IndexedColor(IndexAt(x, y, 256), 16); }, 16 },
    { "bmp16.bmp", 7, 5, CornerColor, 0 },
    { "bmp16-565.bmp", 7, 5, CornerColor, 0 },
    { "bmp24.bmp", 7, 5, TrueColor, 0 },
    { "bmp24-topdown.bmp", 7, 5, TrueColor, 0 },
    { "bmp24-v4.bmp", 7, 5, TrueColor, 0 },
    { "bmp32.bmp", 7, 5, TrueColor, 0 },
    // The alpha mask is honoured: pixel (0, 0) is transparent.
    { "bmp32-v5-alpha.bmp", 7, 5,
        [](int x, int y) {
            // Alpha goes to 0 while the colour bits stay as they are.
            return (x == 0 && y == 0) ? TrueColor(x, y) & 0x00FFFFFFu : TrueColor(x, y);
        },
        0 },
    // Masks in the high bytes and no alpha mask.
    { "bmp32-v4-rgba.bmp", 7, 5, TrueColor, 0 },
    { "bmp8-rle.bmp", 7, 5, [](int x, int y) { return Indexed(x, y, 256); }, 256 },
    { "bmp4-rle.bmp", 7, 5, [](int x, int y) { return Indexed(x, y, 16); }, 16 },
    { "bmp8-rle-delta.bmp", 7, 5,
        [](int x, int y) {
            // Row 4 is the bottom one. All pixels but these three have index 0, whose colour in
            // this palette is (0, 255, 0), not black.
            if (y == 4 && x == 0) {
                return IndexedColor(5, 256);
            }
            if (y == 3 && (x == 3 || x == 4)) {
                return IndexedColor(9, 256);
            }
            return IndexedColor(0, 256);
        },
        256 },
    // Rows padded to 8 pixels by a literal of 8, or by a run of 2 at the end.
    { "bmp4-rle-padded.bmp", 7, 5, [](int x, int y) { return Indexed(x, y, 16); }, 16 },
    // Codes past the last row end the picture, keeping what came before.
    { "bmp8-rle-rows-past-height.bmp", 7, 5, [](int x, int y) { return Indexed(x, y, 256); }, 256 },
    { "bmp8-rle-delta-below.bmp", 7, 5,
        [](int, int y) { return IndexedColor(y == 4 ? 5 : 0, 256); }, 256 },
    { "os2-8.bmp", 7, 5, [](int x, int y) { return Indexed(x, y, 256); }, 256 },
    { "os2-24.bmp", 7, 5, TrueColor, 0 },
    { "pcx1.pcx", 7, 5, [](int x, int y) { return Indexed(x, y, 2); }, 2 },
    { "pcx4-planar.pcx", 7, 5, [](int x, int y) { return Indexed(x, y, 16); }, 16 },
    { "pcx8.pcx", 7, 5, [](int x, int y) { return Indexed(x, y, 256); }, 256 },
    { "pcx8-origin.pcx", 7, 5, [](int x, int y) { return Indexed(x, y, 256); }, 256 },
    { "pcx24.pcx", 7, 5, TrueColor, 0 },
    { "gif2.gif", 7, 5, [](int x, int y) { return Indexed(x, y, 2); }, 2 },
    { "gif16.gif", 7, 5, [](int x, int y) { return Indexed(x, y, 16); }, 16 },
    { "gif256.gif", 7, 5, [](int x, int y) { return Indexed(x, y, 256); }, 256 },
    { "gif256-64.gif", 64, 64, [](int x, int y) { return Indexed(x, y, 256); }, 256 },
    { "gif-interlaced.gif", 7, 11, [](int x, int y) { return Indexed(x, y, 16); }, 16 },
    { "gif-animated.gif", 7, 5, [](int x, int y) { return Indexed(x, y, 16); }, 16 },
    // Colour 3 keeps its colour with alpha 0.
    { "gif-transparent.gif", 7, 5,
        [](int x, int y) {
            // Index 3 occurs at (3, 0) and (1, 1), for example; the colour there is (48, 207, 111)
            // and the mask below drops just its alpha.
            const uint32_t c = Indexed(x, y, 16);
            return IndexAt(x, y, 16) == 3 ? c & 0x00FFFFFFu : c;
        },
        16 },
    // A 3 x 2 frame at (2, 1); the screen around it is transparent.
    { "gif-local-frame.gif", 7, 5,
        [](int x, int y) {
            // The frame's pattern starts at its own corner: screen pixel (2, 1) is frame pixel (0,
            // 0). Outside the frame colour and alpha are both 0.
            const bool inside = x >= 2 && x < 5 && y >= 1 && y < 3;
            return inside ? Indexed(x - 2, y - 1, 16) : 0u;
        },
        16 },
};

TEST(ImageReaders, EveryFixtureDecodesToItsPattern)
{
    TImageLibraryScope library;
    for (const Case& c : Fixtures) {
        SCOPED_TRACE(c.File);
        const TBitmap picture = ReadImageFile(ImageFixture(c.File));
        // These assertions end the test early, so the loops below run on a picture of the expected
        // size.
        ASSERT_TRUE(picture.Assigned());
        ASSERT_EQ(picture.Width(), c.Width);
        ASSERT_EQ(picture.Height(), c.Height);
        for (int y = 0; y < c.Height; ++y) {
            for (int x = 0; x < c.Width; ++x) {
                ASSERT_EQ(picture.Pixel(x, y), c.Pixel(x, y)) << "at " << x << ", " << y;
            }
        }
        ASSERT_TRUE(picture.Palette());
        if (c.PaletteSize > 0) {
            ASSERT_EQ(picture.Palette()->Entries.size(), static_cast<std::size_t>(c.PaletteSize));
            const TPaletteEntry& last = picture.Palette()->Entries.back();
            // Checks that the palette is read to its end, beyond the indexes the small pictures
            // use: entry 255 of 256 is (255, 0, 249).
            EXPECT_EQ(Rgb(last.Red, last.Green, last.Blue),
                IndexedColor(c.PaletteSize - 1, c.PaletteSize));
        } else {
            EXPECT_EQ(picture.Palette()->Entries.size(), 256u);
        }
    }
}

// The JPEG fixtures are four 16 x 16 blocks of flat colour; lossy coding
// moves them a little.
const uint32_t JpegBlocks[]
    = { Rgb(200, 40, 40), Rgb(40, 200, 40), Rgb(40, 40, 200), Rgb(220, 220, 60) };

int Channel(uint32_t pixel, int shift)
{
    return static_cast<int>((pixel >> shift) & 0xFF);
}

void ExpectNear(uint32_t actual, uint32_t expected)
{
    // Alpha must be exactly opaque; a colour channel may be off by 8 either way.
    EXPECT_EQ(actual >> 24, 0xFFu);
    for (int shift : { 16, 8, 0 }) {
        EXPECT_NEAR(Channel(actual, shift), Channel(expected, shift), 8);
    }
}

// ImageMagick's RLE8 runs fill each row to its four bytes: a red picture with
// a blue pixel at (6, 0) and a green one at (3, 2).
TEST(ImageReaders, ImageMagickPaddedRle8)
{
    TImageLibraryScope library;
    const TBitmap picture = ReadImageFile(ImageFixture("bmp8-rle-imagemagick.bmp"));
    ASSERT_TRUE(picture.Assigned());
    ASSERT_EQ(picture.Width(), 7);
    ASSERT_EQ(picture.Height(), 5);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            // Rows of 7 pixels come with 8 in the file, and the eighth must neither show nor shift
            // the next row.
            const uint32_t expected = x == 6 && y == 0 ? Rgb(0, 0, 255)
                : x == 3 && y == 2                     ? Rgb(0, 255, 0)
                                                       : Rgb(255, 0, 0);
            ASSERT_EQ(picture.Pixel(x, y), expected) << "at " << x << ", " << y;
        }
    }
}

TEST(ImageReaders, JpegGreyColourBaselineAndProgressive)
{
    struct JpegCase {
        const char* File;
        bool Grey;
    };
    const JpegCase cases[] = { { "jpeg-colour.jpg", false }, { "jpeg-progressive.jpg", false },
        { "jpeg-grey.jpg", true }, { "jpeg-100-scans.jpg", false } };
    TTestScreenScope screen;
    TImageLibraryScope library;
    for (const JpegCase& c : cases) {
        SCOPED_TRACE(c.File);
        const TBitmap picture = ReadImageFile(ImageFixture(c.File));
        ASSERT_TRUE(picture.Assigned());
        ASSERT_EQ(picture.Width(), 32);
        ASSERT_EQ(picture.Height(), 32);
        EXPECT_TRUE(picture.Palette());
        if (std::string(c.File) == "jpeg-100-scans.jpg") {
            continue; // its last scans leave colours unrefined
        }
        for (int block = 0; block < 4; ++block) {
            // Samples the middle of each block, away from the edges where lossy coding mixes
            // neighbours: block 1 at (24, 8), block 2 at (8, 24).
            const int x = (block % 2) * 16 + 8;
            const int y = (block / 2) * 16 + 8;
            const uint32_t colour = JpegBlocks[block];
            // The grey fixture is expected to hold each block's green value as grey: 40, 200, 40
            // and 220.
            const int g = Channel(colour, 8);
            ExpectNear(picture.Pixel(x, y), c.Grey ? Rgb(g, g, g) : colour);
        }
    }
}

TEST(ImageReaders, JpegOnPaletteScreensIsDitheredToTheCube)
{
    TTestScreenScope screen;
    // Set before the library starts, which derives JpegMode and CubePalette from the depth.
    screen.Screen.Bits = 8;
    TImageLibraryScope library;
    ASSERT_EQ(JpegMode, 2);
    const TBitmap picture = ReadImageFile(ImageFixture("jpeg-colour.jpg"));
    ASSERT_TRUE(picture.Assigned());
    EXPECT_EQ(picture.Palette(), CubePalette);
    for (uint32_t pixel : picture.Data()->Pixels) {
        for (int shift : { 16, 8, 0 }) {
            // Cube levels are 0, 51, 102, 153, 204 and 255, so a remainder means the pixel was not
            // mapped.
            ASSERT_EQ(Channel(pixel, shift) % 51, 0) << std::hex << pixel;
        }
    }
    // Grey pictures are left grey.
    const TBitmap grey = ReadImageFile(ImageFixture("jpeg-grey.jpg"));
    ASSERT_TRUE(grey.Assigned());
    // 40 is not a cube level, and the tolerance of 8 spans 32 to 48, leaving out both 0 and 51; a
    // pixel moved to the cube would fail.
    ExpectNear(grey.Pixel(8, 8), Rgb(40, 40, 40));
}

TEST(ImageReaders, TrueColourPicturesShareTheCubePaletteOnPaletteScreens)
{
    TTestScreenScope screen;
    screen.Screen.Bits = 8;
    TImageLibraryScope library;
    // Even the grey JPEG, whose pixels are left undithered, carries the cube palette.
    for (const char* file : { "bmp24.bmp", "pcx24.pcx", "jpeg-grey.jpg" }) {
        SCOPED_TRACE(file);
        const TBitmap picture = ReadImageFile(ImageFixture(file));
        ASSERT_TRUE(picture.Assigned());
        EXPECT_EQ(picture.Palette(), CubePalette);
    }
}

// Every cut of a good file either fails or gives the whole file's picture:
// a truncated file never comes out as a partial or blank picture.
TEST(ImageReaders, EveryPrefixOfAGoodFileFailsOrIsComplete)
{
    TImageLibraryScope library;
    const auto dir
        = std::filesystem::temp_directory_path() / ("tess-prefix-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const char* file : { "bmp4-rle.bmp", "bmp8-rle.bmp", "bmp24.bmp", "pcx8.pcx",
             "pcx4-planar.pcx", "pcx24.pcx", "gif16.gif", "gif-interlaced.gif", "jpeg-colour.jpg",
             "jpeg-progressive.jpg", "png-rgba8.png", "png-palette2-interlaced.png",
             "webp-lossy-alpha.webp", "webp-lossless-alpha.webp", "webp-animated.webp" }) {
        SCOPED_TRACE(file);
        std::ifstream in(ImageFixture(file), std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        const TBitmap whole = ReadImageFile(ImageFixture(file));
        ASSERT_TRUE(whole.Assigned());
        // Keeps the fixture's name, because the extension chooses the reader.
        const std::string cut = (dir / file).string();
        // Starts with an empty file and ends one byte short of the whole.
        for (std::size_t size = 0; size < bytes.size(); ++size) {
            // The temporary stream closes at the end of this statement, so the bytes are in the
            // file before it is read back.
            std::ofstream(cut, std::ios::binary | std::ios::trunc)
                .write(bytes.data(), static_cast<std::streamsize>(size));
            const TBitmap part = ReadImageFile(cut);
            if (part.Assigned()) {
                // A cut may lose just bytes that follow the last pixel data; the picture is then
                // complete and must match pixel for pixel.
                ASSERT_EQ(part.Data()->Pixels, whole.Data()->Pixels) << "cut at " << size;
            }
        }
    }
    std::filesystem::remove_all(dir);
}

} // namespace
