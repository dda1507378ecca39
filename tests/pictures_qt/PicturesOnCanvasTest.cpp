/*
 * Reads picture files through ReadImageFile and checks the pixels, both in the bitmap itself and
 * after drawing on a Qt canvas. The fixture class installs a Qt SVG rasterizer around each test,
 * so SVG files go through the same call as raster files. Expected colours come from an integer
 * blend of straight-alpha pixels in 0xAARRGGBB order and are compared channel by channel within a
 * tolerance. Two further tests feed in SVG that must yield no bitmap and SVG that names outside
 * pictures; for the latter, a listening loopback socket tells whether a connection was made.
 */
#include "images/ImageFixtures.h"
#include "images/WebPictureFixtures.h"
#include "surface_qt/ImageCanvas.h"

#include "images/SvgReader.h"
#include "surface/SvgRasterizer.h"
#include "surface/qt/svg/QtSvgRasterizer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Shift 24 gives alpha, 16 red, 8 green and 0 blue.
int Channel(uint32_t pixel, int shift)
{
    return static_cast<int>((pixel >> shift) & 0xFF);
}

// Source over an opaque colour, per channel, as straight alpha gives it.
uint32_t Over(uint32_t top, uint32_t under)
{
    const int a = Channel(top, 24);
    uint32_t out = 0xFF000000u;
    for (int shift : { 16, 8, 0 }) {
        // Adding 127 rounds to the nearest value instead of down. For 0x800000FF over white, a is
        // 128: red gives (0 * 128 + 255 * 127 + 127) / 255 = 127, and blue stays 255.
        const int c = (Channel(top, shift) * a + Channel(under, shift) * (255 - a) + 127) / 255;
        out |= static_cast<uint32_t>(c) << shift;
    }
    return out;
}

// Compares alpha too. Channels are taken apart first, because a difference of 1 in red would be
// 65536 in the packed value.
void ExpectNear(uint32_t actual, uint32_t expected, int tolerance)
{
    for (int shift : { 24, 16, 8, 0 }) {
        EXPECT_NEAR(Channel(actual, shift), Channel(expected, shift), tolerance)
            << std::hex << actual << " for " << expected;
    }
}

class PicturesTest : public ::testing::Test {
protected:
    // The rasterizer installed is a member of the fixture, so TearDown has to put the earlier one
    // back before the fixture is destroyed.
    void SetUp() override { FPrevious = SetSvgRasterizer(&FRasterizer); }
    void TearDown() override { SetSvgRasterizer(FPrevious); }

private:
    TQtSvgRasterizer FRasterizer;
    TSvgRasterizer* FPrevious = nullptr;
};

// Pictures with alpha are blended over what lies beneath: the page's colour or
// its background tile; pictures without alpha cover it exactly.
TEST_F(PicturesTest, AlphaBlendsOverTheBackgroundColourAndTile)
{
    TImageLibraryScope library;
    const TBitmap tile = ReadImageFile(ImageFixture("bmp24.bmp"));
    ASSERT_TRUE(tile.Assigned());
    struct Case {
        const char* File;
        int Tolerance;
    };
    // The tolerance of 1 leaves room for another rounding in the canvas's blend; a picture without
    // alpha needs no blend and gets 0.
    const Case cases[]
        = { { "png-rgba8.png", 1 }, { "png-grey-alpha16.png", 1 }, { "png-palette8-trns.png", 1 },
              { "png-rgb8.png", 0 }, { "webp-lossless-alpha.webp", 1 }, { "svg-sized.svg", 1 } };
    const uint32_t page = Rgb(20, 200, 60);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        const TBitmap picture = ReadImageFile(ImageFixture(c.File));
        ASSERT_TRUE(picture.Assigned());
        const int w = picture.Width();
        const int h = picture.Height();
        // The colour on the left, the tile on the right.
        TImageCanvas image(2 * w, h);
        TQtCanvas& canvas = image.Canvas();
        canvas.BrushColor = TColor(0x3CC814); // 0x00BBGGRR of page
        canvas.FillRect({ 0, 0, w, h });
        canvas.Draw(w, 0, tile);
        canvas.Draw(0, 0, picture);
        canvas.Draw(w, 0, picture);
        const QImage& done = image.Done();
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
                const uint32_t top = picture.Pixel(x, y);
                ExpectNear(done.pixel(x, y), Over(top, page), c.Tolerance);
                // The tile is drawn once, not repeated, so where the picture is larger than the
                // tile it lies over the canvas's white.
                const bool onTile = x < tile.Width() && y < tile.Height();
                ExpectNear(done.pixel(w + x, y),
                    Over(top, onTile ? tile.Pixel(x, y) : Rgb(255, 255, 255)), c.Tolerance);
                // With alpha 255, Over returns the top pixel itself, so an opaque picture has to
                // arrive bit for bit.
                if (c.Tolerance == 0) {
                    ASSERT_EQ(done.pixel(x, y), top);
                }
            }
        }
    }
}

TEST_F(PicturesTest, SvgIsDrawnAtItsSize)
{
    TImageLibraryScope library;
    const uint32_t red = Rgb(255, 0, 0);
    // Straight alpha: blue stays 255 beside alpha 128, where a premultiplied pixel would be
    // 0x80000080.
    const uint32_t halfBlue = 0x800000FFu;
    struct Spot {
        int X;
        int Y;
        uint32_t Pixel;
    };
    // Spots lie inside the squares or at their edges. In svg-sized.svg the drawing, 20 units wide,
    // fills 40 pixels, a scale of 2, so (19, 19) is the last red pixel and (39, 0) is in the last
    // blue column. In svg-no-size.svg nothing is scaled, so (25, 5) is already past the drawing
    // and stays 0.
    struct Case {
        const char* File;
        int Width;
        int Height;
        std::vector<Spot> Spots;
    };
    // The drawing: a red 10 x 10 square at (0, 0), a half-transparent blue one
    // right of it, scaled from the viewBox when one is given.
    const Case cases[] = {
        { "svg-sized.svg", 40, 20,
            { { 5, 5, red }, { 19, 19, red }, { 30, 10, halfBlue }, { 39, 0, halfBlue } } },
        { "svg-size-units.svg", 20, 24, { { 5, 5, red }, { 15, 20, halfBlue } } },
        { "svg-viewbox.svg", 20, 10, { { 5, 5, red }, { 15, 5, halfBlue } } },
        { "svg-no-size.svg", 150, 150,
            { { 5, 5, red }, { 15, 5, halfBlue }, { 25, 5, 0 }, { 100, 100, 0 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        const TBitmap picture = ReadImageFile(ImageFixture(c.File));
        ASSERT_TRUE(picture.Assigned());
        EXPECT_EQ(picture.Width(), c.Width);
        EXPECT_EQ(picture.Height(), c.Height);
        for (const Spot& spot : c.Spots) {
            SCOPED_TRACE(std::to_string(spot.X) + ", " + std::to_string(spot.Y));
            ExpectNear(picture.Pixel(spot.X, spot.Y), spot.Pixel, 2);
        }
    }
}

// Refusal has to show as an unassigned bitmap; an exception leaving the reader would fail the test
// as well.
TEST_F(PicturesTest, HostileSvgGivesNone)
{
    TImageLibraryScope library;
    for (const char* file : { "svg-billion-laughs.svg", "svg-nested-100000.svg", "svg-huge.svg",
             "svg-not-svg.svg", "empty.svg" }) {
        SCOPED_TRACE(file);
        EXPECT_FALSE(ReadImageFile(ImageFixture(std::string("bad/") + file)).Assigned());
    }
}

// A local port that listens: a connection to it would wait there.
class TListener {
public:
    TListener()
    {
        // Non-blocking, so that Connected can ask for a connection without waiting for one.
        FSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        // The address still holds port 0 here, so the system picks a free port and getsockname
        // reads it back. If any step fails, Port stays 0, which the test checks before it relies
        // on the listener.
        if (FSocket >= 0 && ::bind(FSocket, reinterpret_cast<sockaddr*>(&address), size) == 0
            && ::listen(FSocket, 4) == 0
            && ::getsockname(FSocket, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
            Port = ntohs(address.sin_port);
        }
    }
    ~TListener()
    {
        if (FSocket >= 0) {
            ::close(FSocket);
        }
    }
    // Takes one waiting connection off the queue and closes it; with none waiting, accept returns
    // -1 at once.
    bool Connected()
    {
        const int client = ::accept(FSocket, nullptr, nullptr);
        if (client >= 0) {
            ::close(client);
        }
        return client >= 0;
    }
    int Port = 0;

private:
    int FSocket = -1;
};

// Pictures and style sheets that the document names outside itself are never
// read or fetched: the places where they would show stay transparent.
TEST_F(PicturesTest, SvgNeverReadsOrFetchesWhatItNames)
{
    TImageLibraryScope library;
    TListener listener;
    ASSERT_NE(listener.Port, 0);
    const std::string picture = std::filesystem::absolute(ImageFixture("png-rgb8.png")).string();
    const std::string web = "http://127.0.0.1:" + std::to_string(listener.Port);
    const std::string dir = std::string(TESS_BINARY_DIR) + "/svg-references";
    // This call and the copy below both accept leftovers, since a failed assertion leaves the test
    // before the folder is removed.
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(ImageFixture("png-rgb8.png"), dir + "/near.png",
        std::filesystem::copy_options::overwrite_existing);
    const std::string names[] = { "file://" + picture, picture, "near.png", web + "/x.png",
        "data:image/png;base64,iVBORw0KGgo=" };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string svg = dir + "/refs.svg";
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before it is read. Each name is tried as xlink:href and as href, while the style sheet
        // and the fill point at the listener in every round, even when the name is a file.
        std::ofstream(svg, std::ios::trunc)
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" "
               "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"20\" height=\"20\">"
               "<style>@import url("
            << web
            << "/a.css);</style><image x=\"0\" y=\"0\" width=\"20\" height=\"20\" xlink:href=\""
            << name << "\"/><image x=\"0\" y=\"0\" width=\"20\" height=\"20\" href=\"" << name
            << "\"/><rect x=\"0\" y=\"0\" width=\"1\" height=\"1\" fill=\"url(" << web
            << "/p.svg#p)\"/></svg>";
        // The reader's own folder, where a relative name would be looked for.
        const auto previous = std::filesystem::current_path();
        std::filesystem::current_path(dir);
        const TBitmap drawn = ReadImageFile(svg);
        // The working folder belongs to the whole process, so it is set back before an assertion
        // can leave the test.
        std::filesystem::current_path(previous);
        ASSERT_TRUE(drawn.Assigned());
        for (uint32_t pixel : drawn.Data()->Pixels) {
            ASSERT_EQ(pixel >> 24, 0u);
        }
        EXPECT_FALSE(listener.Connected());
    }
    std::filesystem::remove_all(dir);
}

} // namespace
