/*
 * Checks the page's picture store, reading small BMP files by path and comparing the bitmaps and
 * the byte budget afterwards. Each test works in a folder of its own, and a fresh store starts
 * with nothing read and nothing spent. Reads build on one another within a test, because the store
 * remembers both pictures and failures until it is cleared, so the order of the calls is part of
 * what is tested.
 */
#include "ImageFixtures.h"

#include "images/PictureFiles.h"
#include "support/ChildRun.h"
#include "support/MadePictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

class PictureFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Folder = fs::path(testing::TempDir())
            / ("pictures-"
                + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was killed leaves its folder behind, and an old file there would turn an
        // expected failure into a picture.
        fs::remove_all(Folder);
        fs::create_directories(Folder / "sub");
    }
    void TearDown() override { fs::remove_all(Folder); }

    // Joining does not tidy the path, so "./" and "sub/../" reach the store as written.
    std::string At(const std::string& relative) const { return (Folder / relative).string(); }

    // Declared before Files, so it is set up first and taken down last, after the store has let go
    // of its pictures.
    TImageLibraryScope Library;
    fs::path Folder;
    TPictureFiles Files;
};

TEST_F(PictureFilesTest, SpellingsOfOneFileShareOnePicture)
{
    WriteBytes(Folder / "x.bmp", GreyBmp(6, 4));
    fs::create_symlink(Folder / "x.bmp", Folder / "sub" / "link.bmp");
    const TBitmap first = Files.Read(At("x.bmp"));
    ASSERT_TRUE(first.Assigned());
    for (const char* spelling : { "./x.bmp", "sub/../x.bmp", ".//x.bmp", "sub/link.bmp" }) {
        EXPECT_TRUE(Files.Read(At(spelling)).SameImage(first)) << spelling;
    }
    // Five successful reads are charged once: 6 x 4 pixels at 4 bytes each, 96 in all.
    EXPECT_EQ(Files.Budget.Used(), 6 * 4 * 4);

    // A name that does not exist as written is its own entry, even when it
    // would be the same file once its steps were taken away.
    EXPECT_FALSE(Files.Read(At("gone/../x.bmp")).Assigned());
    EXPECT_TRUE(Files.Read(At("x.bmp")).SameImage(first));
}

TEST_F(PictureFilesTest, FailuresAreRememberedForTheDocument)
{
    EXPECT_FALSE(Files.Read(At("late.bmp")).Assigned());
    WriteBytes(Folder / "late.bmp", GreyBmp(2, 2));
    EXPECT_FALSE(Files.Read(At("./late.bmp")).Assigned()) << "read once";
    Files.Clear();
    EXPECT_TRUE(Files.Read(At("late.bmp")).Assigned());
}

TEST_F(PictureFilesTest, ThePictureThatWouldPassTheBudgetIsNotDecoded)
{
    WriteBytes(Folder / "a.bmp", GreyBmp(100, 50)); // 20000 bytes of pixels
    WriteBytes(Folder / "b.bmp", GreyBmp(100, 50));
    WriteBytes(Folder / "c.bmp", GreyBmp(100, 60));
    WriteBytes(Folder / "d.bmp", GreyBmp(10, 10));
    // a and b take 40000 of the 45000. c needs 24000 and is refused, while d needs 400 and brings
    // the sum to 40400. e would need 20000 more and is refused too, yet the note names c alone: it
    // is written at the first refusal only.
    Files.Budget.SetLimit(45000);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(Files.Read(At("a.bmp")).Assigned());
    EXPECT_TRUE(Files.Read(At("b.bmp")).Assigned());
    EXPECT_FALSE(Files.Read(At("c.bmp")).Assigned());
    EXPECT_TRUE(Files.Read(At("d.bmp")).Assigned()) << "a smaller one still fits";
    EXPECT_FALSE(Files.Read(At("sub/../c.bmp")).Assigned());
    WriteBytes(Folder / "e.bmp", GreyBmp(100, 50));
    EXPECT_FALSE(Files.Read(At("e.bmp")).Assigned());
    const std::string noted = testing::internal::GetCapturedStderr();
    EXPECT_EQ(noted,
        "tessalyn: pictures over the memory budget of 0 MB for one page are not shown, from "
            + At("c.bmp") + " on\n");
    EXPECT_EQ(Files.Budget.Used(), 40400);
    EXPECT_TRUE(Files.Budget.Refused());

    // A picture that fails after it was given its pixels gives them back.
    std::string cut = GreyBmp(100, 50);
    cut.resize(cut.size() - 1);
    WriteBytes(Folder / "cut.bmp", cut);
    EXPECT_FALSE(Files.Read(At("cut.bmp")).Assigned());
    EXPECT_EQ(Files.Budget.Used(), 40400);

    // Clearing drops the remembered refusal of c as well as the spent bytes, so its 24000 bytes
    // now fit.
    Files.Clear();
    EXPECT_EQ(Files.Budget.Used(), 0);
    EXPECT_FALSE(Files.Budget.Refused());
    EXPECT_EQ(Files.Budget.Limit(), 45000) << "the limit stays";
    EXPECT_TRUE(Files.Read(At("c.bmp")).Assigned());
}

TEST(PictureBudget, DefaultIsAQuarterOfTheMachineUpTo512Megabytes)
{
    // The quarter depends on the machine, so only the bounds are checked: above 0 and at most
    // 536870912 bytes.
    const int64_t limit = TPictureBudget::Default();
    EXPECT_LE(limit, int64_t { 512 } << 20);
    EXPECT_GT(limit, 0);
    EXPECT_EQ(TPictureBudget().Limit(), limit);
}

// A FIFO named as a picture gives none at once: nothing waits for a writer.
TEST_F(PictureFilesTest, AFifoIsAMissingPicture)
{
    ASSERT_EQ(::mkfifo(At("pipe.gif").c_str(), 0600), 0);
    const std::string name = At("pipe.gif");
    // The read runs in a child so that a blocked open cannot hang the whole test program. The
    // child answers 1 for a picture and 0 for none.
    const TChildRun run = RunInChild([this, &name] { return Files.Read(name).Assigned() ? 1 : 0; });
    EXPECT_TRUE(run.Finished) << "blocked";
    EXPECT_EQ(run.Result, 0);
}

} // namespace
