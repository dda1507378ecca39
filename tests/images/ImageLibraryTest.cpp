/*
 * Runs the image library through start-up, reading and shutdown. The first tests set a fake screen
 * depth, start the library and look at the display settings and the cube palette derived from it.
 * Later ones copy fixtures to chosen names in a temporary folder and check whether ReadImageFile
 * gives a picture. The last counts calls to the progress hook and refuses one to stop a read. The
 * library takes its settings at start-up, so a test arranges the screen, the switch or the
 * environment before it creates its TImageLibraryScope.
 */
#include "ImageFixtures.h"

#include "support/TestMetrics.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

TEST(ImageLibrary, ScreenDepthGivesDisplayBitsJpegModeAndPalette)
{
    struct Case {
        int Bits;
        uint8_t DisplayBits;
        uint8_t JpegMode;
        bool Palette;
    };
    const Case cases[] = { { 1, 4, 2, false }, { 4, 4, 2, false }, { 8, 8, 2, true },
        { 15, 24, 0, false }, { 16, 24, 0, false }, { 24, 24, 0, false }, { 32, 24, 0, false } };
    TTestScreenScope screen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Bits);
        screen.Screen.Bits = c.Bits;
        // Made afresh for each case and after the depth is set, because start-up derives the
        // values from the screen; one scope around the loop would keep those of a single depth.
        TImageLibraryScope library;
        EXPECT_TRUE(LibraryLoaded);
        EXPECT_EQ(DisplayBits, c.DisplayBits);
        EXPECT_EQ(JpegMode, c.JpegMode);
        EXPECT_EQ(CubePalette != nullptr, c.Palette);
    }
}

TEST(ImageLibrary, CubePaletteKeepsTheSystemColoursAroundTheCube)
{
    TTestScreenScope screen; // each system entry holds its own index
    screen.Screen.Bits = 8;
    TImageLibraryScope library;
    ASSERT_TRUE(CubePalette);
    const auto& e = CubePalette->Entries;
    ASSERT_EQ(e.size(), 256u);
    struct Case {
        int Index;
        int R, G, B;
    };
    // The cube fills 10 to 225, 6 x 6 x 6 = 216 entries with blue changing fastest: index 10 + 36r
    // + 6g + b holds (51r, 51g, 51b). So 11 is one step of blue, 16 one of green and 46 one of
    // red; 9 and 226 check that the neighbours stay system entries.
    const Case cases[] = { { 0, 0, 0, 0 }, { 9, 9, 9, 9 }, { 10, 0, 0, 0 }, { 11, 0, 0, 51 },
        { 16, 0, 51, 0 }, { 46, 51, 0, 0 }, { 225, 255, 255, 255 }, { 226, 226, 226, 226 },
        { 255, 255, 255, 255 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Index);
        const TPaletteEntry& entry = e[static_cast<std::size_t>(c.Index)];
        EXPECT_EQ(entry.Red, c.R);
        EXPECT_EQ(entry.Green, c.G);
        EXPECT_EQ(entry.Blue, c.B);
        EXPECT_EQ(entry.Flags, 0);
    }
    // The scope's destructor calls this a second time, so shutting down twice has to work.
    DoneImageLibrary();
    EXPECT_FALSE(CubePalette);
    EXPECT_FALSE(LibraryLoaded);
}

TEST(ImageLibrary, ShortSystemPaletteIsFilledWithBlack)
{
    // One system entry is supplied: it lands at 0, the missing entry 5 turns black, and 225 is
    // still the last corner of the cube.
    const TPaletteRef palette = CreateCubePalette(TPalette { { { 1, 2, 3, 0 } } });
    ASSERT_EQ(palette->Entries.size(), 256u);
    EXPECT_EQ(palette->Entries[0].Blue, 3);
    EXPECT_EQ(palette->Entries[5].Red, 0);
    EXPECT_EQ(palette->Entries[225].Green, 255);
}

// Copies of fixtures under other names, in a folder of their own.
class ImageNames : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running side by side out of each other's folder.
        Dir = fs::temp_directory_path() / ("tess-names-" + std::to_string(::getpid()));
        // A folder named like a GIF file, used both as a parent with a dot in its name and as a
        // path that is no file.
        fs::create_directories(Dir / "a.gif");
    }
    void TearDown() override { fs::remove_all(Dir); }

    std::string Copy(const char* fixture, const std::string& name)
    {
        const fs::path to = Dir / name;
        fs::copy_file(ImageFixture(fixture), to, fs::copy_options::overwrite_existing);
        return to.string();
    }

    fs::path Dir;
};

TEST_F(ImageNames, ReaderIsChosenByTheLowerCaseExtension)
{
    struct Case {
        const char* Fixture;
        const char* Name;
        bool Shown;
    };
    const Case cases[] = {
        { "PHOTO.JPG", "PHOTO.JPG", true },
        { "jpeg-colour.jpg", "photo.jpeg", false },
        { "jpeg-colour.jpg", "photo", false },
        { "bmp24.bmp", "PIC.BMP", true },
        { "gif16.gif", "Anim.Gif", true },
        { "pcx8.pcx", "scan.PCX", true },
        { "bmp24.bmp", "bitmap.gif", false }, // a bitmap under a GIF name
        { "gif16.gif", "a.gif/picture", false }, // the dot belongs to the folder
        { "jpeg-colour.jpg", "photo.jpg.", false },
    };
    TImageLibraryScope library;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ReadImageFile(Copy(c.Fixture, c.Name)).Assigned(), c.Shown);
    }
}

TEST_F(ImageNames, WithoutTheLibraryOnlyBitmapsShowWhateverTheirName)
{
    struct Case {
        const char* Fixture;
        const char* Name;
        bool Shown;
    };
    const Case cases[] = {
        { "bmp24.bmp", "pic.gif", true },
        { "bmp8.bmp", "noextension", true },
        { "gif16.gif", "real.gif", false },
        { "jpeg-colour.jpg", "photo.jpg", false },
        { "pcx8.pcx", "scan.pcx", false },
    };
    TImageLibraryScope library(false);
    EXPECT_FALSE(LibraryLoaded);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ReadImageFile(Copy(c.Fixture, c.Name)).Assigned(), c.Shown);
    }
}

TEST_F(ImageNames, EnvironmentSwitchesTheLibraryOff)
{
    const std::string gif = Copy("gif16.gif", "real.gif");
    ::setenv("TESSALYN_NO_IMAGE_LIBRARY", "1", 1);
    {
        // The scope asks for the library to be enabled, so here the variable alone keeps it off.
        TImageLibraryScope library;
        EXPECT_FALSE(LibraryLoaded);
        EXPECT_FALSE(ReadImageFile(gif).Assigned());
    }
    ::setenv("TESSALYN_NO_IMAGE_LIBRARY", "0", 1);
    {
        // A value of 0 leaves the library on.
        TImageLibraryScope library;
        EXPECT_TRUE(LibraryLoaded);
        EXPECT_TRUE(ReadImageFile(gif).Assigned());
    }
    ::unsetenv("TESSALYN_NO_IMAGE_LIBRARY");
}

TEST_F(ImageNames, MissingFilesAndFoldersGiveNone)
{
    TImageLibraryScope library;
    EXPECT_FALSE(ReadImageFile((Dir / "missing.gif").string()).Assigned());
    EXPECT_FALSE(ReadImageFile((Dir / "a.gif").string()).Assigned());
    EXPECT_FALSE(ReadImageFile("").Assigned());
}

TEST(ImageLibrary, ReadersAskTheProgressHookAndStopWhenItSaysSo)
{
    TImageLibraryScope library;
    for (const char* file : { "bmp8.bmp", "bmp8-rle.bmp", "bmp24.bmp", "pcx8.pcx",
             "gif-interlaced.gif", "jpeg-colour.jpg", "jpeg-progressive.jpg" }) {
        SCOPED_TRACE(file);
        int calls = 0;
        SetReadProgressHandler([&calls] {
            ++calls;
            return true;
        });
        EXPECT_TRUE(ReadImageFile(ImageFixture(file)).Assigned());
        EXPECT_GT(calls, 0);
        // Stopping at the third question still fails the whole picture.
        int asked = 0;
        // Answers yes twice and no the third time; asked staying at 3 shows that the reader does
        // not ask again after a refusal.
        SetReadProgressHandler([&asked] { return ++asked < 3; });
        EXPECT_FALSE(ReadImageFile(ImageFixture(file)).Assigned());
        EXPECT_EQ(asked, 3);
    }
}

} // namespace
