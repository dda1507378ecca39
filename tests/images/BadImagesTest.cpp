#include "ImageFixtures.h"

#include "images/BmpReader.h"
#include "images/PictureFiles.h"
#include "images/PictureReader.h"
#include "support/MadePictures.h"
#include "surface/OutOfMemory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <set>
#include <string>

// The largest single allocation through operator new while Tracking is set:
// the readers allocate pictures that way, so it shows whether a refused
// picture was allocated first.
namespace {
bool Tracking = false;
std::size_t Largest = 0;
// While set, an allocation larger than this fails, as when memory runs out.
std::size_t FailAbove = 0;
} // namespace

void* operator new(std::size_t size)
{
    if (Tracking && size > Largest) {
        Largest = size;
    }
    if (FailAbove && size > FailAbove) {
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
// Not inlined: GCC 12 at -O2 would see free() behind a delete of memory it
// takes for the standard operator new's, and warn of a mismatch.
[[gnu::noinline]] void operator delete(void* p) noexcept
{
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

namespace fs = std::filesystem;

// Each named case must be in bad/; every other file there (inputs the fuzzers
// found) must fail as well.
struct Case {
    const char* File;
    const char* Why;
};

const Case NamedCases[] = {
    { "empty.bmp", "no bytes" },
    { "empty.gif", "no bytes" },
    { "empty.pcx", "no bytes" },
    { "empty.jpg", "no bytes" },
    { "bmp-rle-delta-right.bmp", "a delta right of the picture" },
    { "bmp-rle-no-end.bmp", "codes end before the picture does" },
    { "bmp-rle-top-down.bmp", "run-length codes cannot be top-down" },
    { "bmp-rle-index-out-of-range.bmp", "a run of a colour the palette lacks" },
    { "bmp-width-2g.bmp", "width 2^31" },
    { "bmp-height-intmin.bmp", "height INT_MIN" },
    { "bmp-65535.bmp", "65535 x 65535" },
    { "bmp-zero-height.bmp", "height 0" },
    { "bmp-index-out-of-range.bmp", "pixels beyond a 4-colour palette" },
    { "bmp-bad-depth.bmp", "7 bits per pixel" },
    { "bmp-bad-header-size.bmp", "a header size no writer uses" },
    { "bmp-palette-cut.bmp", "the palette is cut short" },
    { "bmp-pixels-cut.bmp", "the pixels are cut short" },
    { "bmp-offset-beyond.bmp", "pixels said to start past the end" },
    { "bmp-mask-gaps.bmp", "a bit-field mask with gaps" },
    { "pcx-bpl-short.pcx", "bytes per line fewer than its width" },
    { "pcx-run-crosses-row.pcx", "a run across a row" },
    { "pcx-run-crosses-plane.pcx", "a run across a plane" },
    { "pcx-no-palette-marker.pcx", "no 256-colour palette marker" },
    { "pcx-palette-cut.pcx", "the 256-colour palette cut short" },
    { "pcx-xmax-below-xmin.pcx", "xmax below xmin" },
    { "pcx-ymax-below-ymin.pcx", "ymax below ymin" },
    { "pcx-65535.pcx", "65535 x 65535" },
    { "pcx-truncated.pcx", "the rows are cut short" },
    { "pcx-bad-depth.pcx", "4 bits in one plane" },
    { "pcx-not-rle.pcx", "not run-length coded" },
    { "pcx-header-only.pcx", "no rows and no palette" },
    { "gif-height-0.gif", "a screen of height 0" },
    { "gif-frame-height-0.gif", "a frame of height 0" },
    { "gif-lzw-13.gif", "LZW minimum code size 13" },
    { "gif-frame-larger.gif", "a frame larger than its screen" },
    { "gif-frame-offset-outside.gif", "a frame that passes the screen's edge" },
    { "gif-index-beyond-palette.gif", "pixel indexes beyond the palette" },
    { "gif-no-palette.gif", "no palette at all" },
    { "gif-65535.gif", "65535 x 65535" },
    { "gif-truncated.gif", "the frame's codes are cut short" },
    { "gif-no-frame.gif", "no frame" },
    { "gif-not-gif.gif", "not a GIF" },
    { "jpeg-101-scans.jpg", "more than 100 scans" },
    { "jpeg-truncated.jpg", "cut short" },
    { "jpeg-progressive-truncated.jpg", "a progressive file cut short" },
    { "jpeg-header-only.jpg", "no scan" },
    { "jpeg-not-jpeg.jpg", "not a JPEG" },
    { "jpeg-65535.jpg", "65535 x 65535" },
    { "empty.png", "no bytes" },
    { "png-bad-crc.png", "a wrong CRC on IDAT" },
    { "png-cut-in-idat.png", "cut in the middle of IDAT" },
    { "png-width-2g.png", "width 2^31 - 1" },
    { "png-bomb.png", "16 KB claiming 8192 x 8192: the data cannot hold it" },
    { "png-not-png.png", "a signature and nothing else" },
    { "png-no-idat.png", "no IDAT" },
    { "png-ztxt-373mb.png", "a text chunk claiming 373 MB" },
    { "empty.webp", "no bytes" },
    { "webp-cut.webp", "a lossless file cut short" },
    { "webp-lossy-cut.webp", "a lossy file cut short" },
    { "webp-lossy-16383.webp", "a lossy frame claiming 16383 x 16383" },
    { "webp-lossless-16383.webp", "a lossless bitstream claiming 16383 x 16383" },
    { "webp-not-webp.webp", "a RIFF header and nothing else" },
};

std::string BadFixture(const std::string& name)
{
    return ImageFixture("bad/" + name);
}

TEST(BadImages, NamedCasesGiveNone)
{
    TImageLibraryScope library;
    for (const Case& c : NamedCases) {
        SCOPED_TRACE(std::string(c.File) + ": " + c.Why);
        ASSERT_TRUE(fs::exists(BadFixture(c.File)));
        EXPECT_FALSE(ReadImageFile(BadFixture(c.File)).Assigned());
    }
}

TEST(BadImages, EveryFileOfTheBadFolderGivesNone)
{
    TImageLibraryScope library;
    int count = 0;
    for (const auto& entry : fs::directory_iterator(ImageFixture("bad"))) {
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_FALSE(ReadImageFile(entry.path().string()).Assigned());
        ++count;
    }
    EXPECT_GE(count, static_cast<int>(std::size(NamedCases)));
}

TEST(BadImages, AbsurdSizesAreRefusedBeforeAnythingIsAllocated)
{
    TImageLibraryScope library;
    for (const char* file : { "bmp-65535.bmp", "bmp-width-2g.bmp", "bmp-height-intmin.bmp",
             "pcx-65535.pcx", "gif-65535.gif", "jpeg-65535.jpg", "png-width-2g.png", "png-bomb.png",
             "webp-lossy-16383.webp", "webp-lossless-16383.webp" }) {
        SCOPED_TRACE(file);
        Largest = 0;
        Tracking = true;
        const bool shown = ReadImageFile(BadFixture(file)).Assigned();
        Tracking = false;
        EXPECT_FALSE(shown);
        EXPECT_LT(Largest, std::size_t { 1 } << 20);
    }
}

// A GIF screen and frame of 8192 x 8192 with four bytes of codes.
std::string CutHugeGif()
{
    std::string bytes = "GIF89a";
    PutLittle(bytes, 8192, 2);
    PutLittle(bytes, 8192, 2);
    bytes += std::string("\x80\x00\x00\x00\x00\x00\xFF\xFF\xFF", 9);
    bytes += ',';
    PutLittle(bytes, 0, 4);
    PutLittle(bytes, 8192, 2);
    PutLittle(bytes, 8192, 2);
    return bytes + std::string("\x00\x02\x04\x84\x8F\xA9\xCB", 7);
}

// A one-bit PCX of 8192 x 8192 with sixteen bytes of rows.
std::string CutHugePcx()
{
    std::string bytes(128, '\0');
    bytes[0] = 0x0A;
    bytes[1] = 5;
    bytes[2] = 1;
    bytes[3] = 1;
    bytes[8] = bytes[10] = static_cast<char>(0xFF);
    bytes[9] = bytes[11] = 0x1F;
    bytes[65] = 1;
    bytes[67] = 4; // 1024 bytes a line
    return bytes + std::string(16, static_cast<char>(0xFF));
}

// A reader looks at what the file can hold before it allocates: a short file
// that declares a huge picture gets nothing.
TEST(BadImages, ShortFilesThatDeclareHugePicturesAllocateNothing)
{
    TImageLibraryScope library;
    const fs::path folder = fs::path(testing::TempDir()) / "short-huge";
    fs::create_directories(folder);
    struct Case {
        const char* File;
        std::string Bytes;
    };
    const Case cases[] = {
        { "cut.jpg", CutHugeJpeg(ImageFixture("jpeg-colour.jpg")) },
        { "cut.gif", CutHugeGif() },
        { "cut.pcx", CutHugePcx() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        ASSERT_FALSE(c.Bytes.empty());
        ASSERT_LT(c.Bytes.size(), 1000u);
        WriteBytes(folder / c.File, c.Bytes);
        Largest = 0;
        Tracking = true;
        const bool shown = ReadImageFile((folder / c.File).string()).Assigned();
        Tracking = false;
        EXPECT_FALSE(shown);
        EXPECT_LT(Largest, std::size_t { 1 } << 20);
    }
    fs::remove_all(folder);
}

// Two hundred spellings of one cut JPEG: the file is read once, its failure
// remembered, and no picture is allocated for it.
TEST(BadImages, ATruncatedHugeJpegNamed200TimesIsReadOnce)
{
    TImageLibraryScope library;
    const fs::path folder = fs::path(testing::TempDir()) / "cut-200";
    fs::create_directories(folder / "sub");
    WriteBytes(folder / "cut.jpg", CutHugeJpeg(ImageFixture("jpeg-colour.jpg")));
    TPictureFiles files;
    std::string spelling = (folder / "cut.jpg").string();
    Largest = 0;
    Tracking = true;
    for (int i = 0; i < 200; ++i) {
        EXPECT_FALSE(files.Read(spelling).Assigned()) << spelling;
        spelling = (folder / (i % 2 ? "." : "sub/..")).string()
            + spelling.substr(folder.string().size());
    }
    Tracking = false;
    EXPECT_LT(Largest, std::size_t { 1 } << 20);
    EXPECT_EQ(files.Budget.Used(), 0);

    // Mended now, it stays failed for this document, and reads for a new one.
    fs::copy_file(
        ImageFixture("jpeg-colour.jpg"), folder / "cut.jpg", fs::copy_options::overwrite_existing);
    EXPECT_FALSE(files.Read((folder / "./cut.jpg").string()).Assigned());
    files.Clear();
    EXPECT_TRUE(files.Read((folder / "./cut.jpg").string()).Assigned());
    fs::remove_all(folder);
}

// Memory that runs out while a picture is read gives the broken sign, and is
// noted, so that a command can fail instead of drawing the page without it.
TEST(BadImages, MemoryThatRunsOutIsNoted)
{
    TImageLibraryScope library;
    const std::string file = ImageFixture("bmp24.bmp");
    ASSERT_TRUE(ReadImageFile(file).Assigned());
    ASSERT_FALSE(OutOfMemoryNoted());
    FailAbove = 64;
    const bool shown = ReadImageFile(file).Assigned();
    FailAbove = 0;
    EXPECT_FALSE(shown);
    EXPECT_TRUE(OutOfMemoryNoted());
}

TEST(BadImages, PictureLimitIsTwoToThe26Pixels)
{
    struct Case {
        int64_t Width;
        int64_t Height;
        bool Made;
    };
    const Case cases[] = { { 1, 1, true }, { 8192, 8192, true }, { 8193, 8192, false },
        { int64_t { 1 } << 26, 1, true }, { (int64_t { 1 } << 26) + 1, 1, false },
        { int64_t { 1 } << 32, int64_t { 1 } << 32, false }, { 0, 5, false }, { 5, -1, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Width) + " x " + std::to_string(c.Height));
        Largest = 0;
        Tracking = true;
        const bool made = NewPicture(c.Width, c.Height) != nullptr;
        Tracking = false;
        EXPECT_EQ(made, c.Made);
        if (!made) {
            EXPECT_LT(Largest, std::size_t { 1 } << 20);
        }
    }
}

} // namespace
