// An arithmetic-coded JPEG can be short and still declare a large picture, so
// no bound on its stream holds: its rows take memory only as they arrive.

#include "ImageFixtures.h"

#include "images/JpegReader.h"
#include "support/ChildRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <sys/resource.h>

namespace {

// A 64 x 64 grey picture, arithmetic-coded.
std::vector<uint8_t> ArithmeticJpeg()
{
    jpeg_compress_struct info {};
    jpeg_error_mgr errors {};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = 64;
    info.image_height = 64;
    info.input_components = 1;
    info.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&info);
    info.arith_code = TRUE;
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            row[static_cast<std::size_t>(x)] = static_cast<JSAMPLE>((x * 4 + y) & 0xFF);
        }
        JSAMPROW rows[] = { row.data() };
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<uint8_t> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

// The file said to be width x height, cut `kept` bytes into its scan.
std::vector<uint8_t> Declared(std::vector<uint8_t> bytes, int width, int height, std::size_t kept)
{
    for (std::size_t at = 2; at + 4 <= bytes.size();) {
        const uint8_t marker = bytes[at + 1];
        const std::size_t length = bytes[at + 2] * 256u + bytes[at + 3];
        if (marker == 0xC9) { // start of an arithmetic-coded sequential frame
            bytes[at + 5] = static_cast<uint8_t>(height >> 8);
            bytes[at + 6] = static_cast<uint8_t>(height & 0xFF);
            bytes[at + 7] = static_cast<uint8_t>(width >> 8);
            bytes[at + 8] = static_cast<uint8_t>(width & 0xFF);
        }
        if (marker == 0xDA) {
            bytes.resize(std::min(bytes.size(), at + 2 + length + kept));
            return bytes;
        }
        at += 2 + length;
    }
    return {};
}

long PeakKilobytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST(JpegRows, ArithmeticCodingIsReadWhole)
{
    TImageLibraryScope library;
    const TBitmap picture = ReadJpegData(ArithmeticJpeg(), 0);
    ASSERT_TRUE(picture.Assigned());
    EXPECT_EQ(picture.Width(), 64);
    EXPECT_EQ(picture.Height(), 64);
    EXPECT_EQ(picture.Data()->Pixels.size(), 64u * 64u);
}

// Cut short, one that declares 8192 x 8192 takes a few rows' worth of memory
// before it fails, not the 256 MB of its whole picture.
TEST(JpegRows, ACutArithmeticFileTakesLittleMemory)
{
    TImageLibraryScope library;
    const std::vector<uint8_t> cut = Declared(ArithmeticJpeg(), 8192, 8192, 16);
    ASSERT_FALSE(cut.empty());
    const TChildRun run = RunInChild([&cut] {
        const long before = PeakKilobytes();
        const bool shown = ReadJpegData(cut, 0).Assigned();
        const long grown = PeakKilobytes() - before;
        return shown ? 2 : grown < 128 * 1024 ? 0 : 1;
    });
    ASSERT_TRUE(run.Finished);
    EXPECT_EQ(run.Result, 0) << "1: the whole picture was taken";
}

} // namespace
