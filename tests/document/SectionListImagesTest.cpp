/*
 * Checks how a document finds the picture behind an image name and when it remembers the answer. A
 * lookup goes to the OnBitmapRequest handler if one is set, otherwise to a file whose path the
 * owner makes from the name. The tests follow this path through two lists, Requests for names that
 * reached the handler and Owner.Names for names that reached the owner; a list that does not grow
 * shows that the step was skipped. The handler has to be in place before the lookup it should
 * answer, and the fixture gives each test its own folder for files.
 */
#include "document/SectionList.h"
#include "images/ImageObj.h"
#include "images/Resources.h"
#include "support/TestMetrics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Turns every name into a file of its folder, and notes the names it is given.
class TFolderOwner : public TDocumentOwner {
public:
    std::string LinkTargetFile(const std::string& name) override
    {
        Names.push_back(name);
        return (Folder / name).string();
    }

    fs::path Folder;
    std::vector<std::string> Names;
};

// Low byte first, as the bitmap format wants whatever the byte order of the machine: 54 goes out
// as the bytes 54 and 0.
void Put16(std::ofstream& out, uint16_t v)
{
    out.put(char(v & 0xFF)).put(char(v >> 8));
}
void Put32(std::ofstream& out, uint32_t v)
{
    Put16(out, uint16_t(v & 0xFFFF));
    Put16(out, uint16_t(v >> 16));
}

// A 24-bit Windows bitmap of width x height grey pixels (read also without
// the image library).
void WriteBmp(const fs::path& file, int width, int height)
{
    // Rows of a bitmap are padded to a multiple of 4 bytes: width 4 gives (12 + 3) / 4 * 4 = 12,
    // width 5 gives (15 + 3) / 4 * 4 = 16.
    const uint32_t rowBytes = uint32_t(width * 3 + 3) / 4 * 4;
    const uint32_t pixelBytes = rowBytes * uint32_t(height);
    std::ofstream out(file, std::ios::binary);
    out.write("BM", 2);
    // The pixels follow 54 header bytes, 14 of file header and 40 of info header, so a 4 x 3
    // picture makes a file of 54 + 36 = 90 bytes.
    Put32(out, 54 + pixelBytes);
    Put32(out, 0);
    Put32(out, 54);
    Put32(out, 40);
    Put32(out, uint32_t(width));
    Put32(out, uint32_t(height));
    Put16(out, 1);
    Put16(out, 24);
    // The other six header fields, compression among them, may be zero for an uncompressed 24-bit
    // picture.
    for (int i = 0; i < 6; ++i) {
        Put32(out, 0);
    }
    // Row padding gets the same value as the pixels, since its content does not matter. The stream
    // closes on return, so the file is complete before a test looks it up.
    for (uint32_t i = 0; i < pixelBytes; ++i) {
        out.put(char(0x80));
    }
}

class SectionListImagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitLayoutEngine();
        // The test name keeps the folders apart, so a file written by one test cannot turn up as a
        // missing file of another.
        Owner.Folder = fs::path(testing::TempDir())
            / ("imgobj-"
                + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(Owner.Folder);
        Document.ShowImages = true;
        Document.SetFonts("Times New Roman", 12, clBlack, clBlue, clWhite);
    }
    void TearDown() override { fs::remove_all(Owner.Folder); }

    // Answers a new 5 x 5 picture for every name in `known`, none for others.
    void AnswerPictures(std::vector<std::string> known)
    {
        // The handler outlives this call, so it holds its own copy of `known`. It makes a new
        // bitmap for each request, which lets SameImage tell a cached picture from one that was
        // asked for again. Names already in Requests stay when another handler is installed.
        Document.OnBitmapRequest
            = [this, known](TDocumentOwner* sender, const std::string& src, TBitmap& bitmap) {
                  EXPECT_EQ(sender, &Owner);
                  EXPECT_FALSE(bitmap.Assigned());
                  Requests.push_back(src);
                  if (std::find(known.begin(), known.end(), src) != known.end()) {
                      bitmap = TBitmap(5, 5);
                  }
              };
    }

    // Document takes the address of Owner, so Owner has to be declared before it; members are
    // destroyed in reverse order, which also lets Owner outlive Document.
    TTestScreenScope Screen;
    TRecordingCanvas Canvas;
    TFolderOwner Owner;
    TSectionList Document { &Owner };
    std::vector<std::string> Requests;
};

// The cache key is the name in upper case, while the handler gets the name as first written. The
// second spelling is answered from the cache and so does not appear in Requests.
TEST_F(SectionListImagesTest, NamesDifferingInCaseShareOneEntry)
{
    AnswerPictures({ "a.gif" });
    const TBitmap first = Document.GetBitmap("a.gif");
    const TBitmap second = Document.GetBitmap("A.GIF");
    ASSERT_TRUE(first.Assigned());
    EXPECT_TRUE(second.SameImage(first));
    EXPECT_EQ(Requests, std::vector<std::string> { "a.gif" });
    ASSERT_EQ(Document.ImageCache.size(), 1u);
    EXPECT_EQ(Document.ImageCache.begin()->first, "A.GIF");
    EXPECT_TRUE(Owner.Names.empty()) << "no file name is made while a handler answers";
}

// The file exists and is readable, so falling back to it would give a picture and fail the test.
// This pins down that a handler's answer is final, even when it is none.
TEST_F(SectionListImagesTest, HandlerThatAnswersNoneReadsNoFile)
{
    WriteBmp(Owner.Folder / "a.bmp", 4, 3);
    AnswerPictures({});
    EXPECT_FALSE(Document.GetBitmap("a.bmp").Assigned());
    EXPECT_FALSE(Document.GetBitmap("a.bmp").Assigned());
    EXPECT_EQ(Requests.size(), 2u) << "a failure is not cached";
    EXPECT_TRUE(Document.ImageCache.empty());
    EXPECT_TRUE(Owner.Names.empty());
}

TEST_F(SectionListImagesTest, NoNameAsksNobody)
{
    AnswerPictures({});
    EXPECT_FALSE(Document.GetBitmap(std::nullopt).Assigned());
    // The same again on the path without a handler, where a name would otherwise reach the owner.
    Document.OnBitmapRequest = nullptr;
    EXPECT_FALSE(Document.GetBitmap(std::nullopt).Assigned());
    EXPECT_TRUE(Requests.empty());
    EXPECT_TRUE(Owner.Names.empty());
}

// No handler is set, so the name goes through the owner to the file. The second lookup differs in
// case and adds nothing to Owner.Names, which shows that it was answered before a path was made.
TEST_F(SectionListImagesTest, ReadsEachFileOnce)
{
    WriteBmp(Owner.Folder / "pic.bmp", 4, 3);
    const TBitmap first = Document.GetBitmap("pic.bmp");
    ASSERT_TRUE(first.Assigned());
    EXPECT_EQ(first.Width(), 4);
    EXPECT_EQ(first.Height(), 3);
    EXPECT_TRUE(Document.GetBitmap("PIC.BMP").SameImage(first));
    EXPECT_EQ(Owner.Names, std::vector<std::string> { "pic.bmp" });
}

// The failure of a file is remembered for the life of the document: a file
// that turns up later is read with the next document.
TEST_F(SectionListImagesTest, MissingFileIsNoneForTheLifeOfTheDocument)
{
    EXPECT_FALSE(Document.GetBitmap("gone.bmp").Assigned());
    WriteBmp(Owner.Folder / "gone.bmp", 4, 3);
    EXPECT_FALSE(Document.GetBitmap("gone.bmp").Assigned());
    // Another spelling of the same file still gives none, so the failure does not hang on the name
    // as written. Owner.Names grows with all three lookups: a remembered failure saves the read,
    // not the making of the path.
    EXPECT_FALSE(Document.GetBitmap("./gone.bmp").Assigned());
    EXPECT_EQ(Owner.Names.size(), 3u);
    EXPECT_TRUE(Document.ImageCache.empty());
    // Clear also forgets the failed files, so the file written above is found now.
    Document.Clear();
    EXPECT_TRUE(Document.GetBitmap("gone.bmp").Assigned());
}

TEST_F(SectionListImagesTest, LongNamesAreNotCut)
{
    // Two 1000-character names that differ only near their end.
    const std::string first = std::string(900, 'x') + "a" + std::string(95, 'x') + ".bmp";
    // The names differ in their 901st character, so a key or request cut to 255 characters would
    // make them one and hand out the same picture twice.
    const std::string second = std::string(900, 'x') + "b" + std::string(95, 'x') + ".bmp";
    AnswerPictures({ first, second });
    const TBitmap a = Document.GetBitmap(first);
    const TBitmap b = Document.GetBitmap(second);
    ASSERT_TRUE(a.Assigned());
    ASSERT_TRUE(b.Assigned());
    EXPECT_FALSE(a.SameImage(b));
    EXPECT_EQ(Requests, (std::vector<std::string> { first, second }));
    EXPECT_EQ(
        Document.ImageCache.count(std::string(900, 'X') + "A" + std::string(95, 'X') + ".BMP"), 1u);

    // Without a handler the file name is made from the whole name; the file
    // is not there (its name is too long for the file system), which is none.
    Document.OnBitmapRequest = nullptr;
    const std::string third = std::string(1000, 'y');
    EXPECT_FALSE(Document.GetBitmap(third).Assigned());
    EXPECT_EQ(Owner.Names, std::vector<std::string> { third });
}

TEST_F(SectionListImagesTest, ImagesOfOneNameShareOnePicture)
{
    AnswerPictures({ "a.gif" });
    TAttributeList lower;
    lower.Add(std::make_unique<TAttribute>(hsSrc, 0, "a.gif"));
    TAttributeList upper;
    upper.Add(std::make_unique<TAttribute>(hsSrc, 0, "A.GIF"));
    TImageObj first(0, lower);
    TImageObj second(1, upper);
    // Hiding the images and showing them again must not cause a second request.
    for (bool shown : { true, false, true }) {
        Document.ShowImages = shown;
        first.Measure(Document, Canvas, Canvas.Font);
        second.Measure(Document, Canvas, Canvas.Font);
    }
    EXPECT_EQ(Requests, std::vector<std::string> { "a.gif" });
    EXPECT_TRUE(first.Picture.SameImage(second.Picture));
    EXPECT_EQ(first.BoxWidth, 5);

    // A handler that answers none for every name: every image is broken.
    AnswerPictures({});
    // Without this the picture cached under A.GIF would answer, and the new handler would not be
    // asked.
    Document.Clear();
    TImageObj third(0, lower);
    third.Measure(Document, Canvas, Canvas.Font);
    EXPECT_TRUE(third.Picture.SameImage(BrokenImage()));
    EXPECT_TRUE(Owner.Names.empty());
}

TEST_F(SectionListImagesTest, UnreadablePicturesShowTheBrokenSign)
{
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the first lookup.
    std::ofstream(Owner.Folder / "text.bmp") << "not a picture";
    struct Case {
        const char* Label;
        std::string Src;
        bool Handler; // a handler that answers none
    };
    const Case cases[] = {
        { "missing file", "gone.bmp", false },
        { "not a picture", "text.bmp", false },
        { "1000-character name, kept to 255 by the tag", std::string(1000, 'n'), false },
        { "handler answers none", "text.bmp", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        Document.OnBitmapRequest = nullptr;
        if (c.Handler) {
            AnswerPictures({});
        }
        TAttributeList attributes;
        attributes.Add(std::make_unique<TAttribute>(hsSrc, 0, c.Src));
        TImageObj image(0, attributes);
        image.Measure(Document, Canvas, Canvas.Font);
        EXPECT_TRUE(image.Picture.SameImage(BrokenImage()));
        EXPECT_EQ(image.BoxWidth, 27);
        EXPECT_EQ(image.BoxHeight, 32);
        EXPECT_TRUE(Document.ImageCache.empty());
    }
}

// SetBackgroundImage only notes the name; the picture is loaded when GetBackgroundBitmap is called
// with images shown. The load uses up the name, so a failed background is not asked for again,
// unlike a failed GetBitmap, which asks the handler each time.
TEST_F(SectionListImagesTest, BackgroundLoadsOnceWhileImagesAreShown)
{
    AnswerPictures({ "paper.gif" });
    Document.SetBackgroundImage("paper.gif");
    Document.ShowImages = false;
    EXPECT_FALSE(Document.GetBackgroundBitmap().Assigned());
    EXPECT_TRUE(Requests.empty());
    EXPECT_EQ(Document.BackgroundImageName, "paper.gif") << "kept for when images are on";

    Document.ShowImages = true;
    const TBitmap background = Document.GetBackgroundBitmap();
    ASSERT_TRUE(background.Assigned());
    EXPECT_TRUE(Document.GetBackgroundBitmap().SameImage(background));
    EXPECT_EQ(Requests.size(), 1u);
    EXPECT_FALSE(Document.BackgroundImageName);

    // A new name drops the old picture and loads on the next need.
    Document.SetBackgroundImage("gone.gif");
    EXPECT_FALSE(Document.BackgroundBitmap);
    EXPECT_FALSE(Document.GetBackgroundBitmap().Assigned());
    EXPECT_FALSE(Document.GetBackgroundBitmap().Assigned());
    EXPECT_EQ(Requests, (std::vector<std::string> { "paper.gif", "gone.gif" }))
        << "a failed background is tried once";
}

TEST_F(SectionListImagesTest, ClearEmptiesTheCache)
{
    AnswerPictures({ "a.gif" });
    const TBitmap first = Document.GetBitmap("a.gif");
    Document.Clear();
    EXPECT_TRUE(Document.ImageCache.empty());
    // The handler stays installed over Clear and makes a new picture, so the two differ although
    // the name is the same.
    EXPECT_FALSE(Document.GetBitmap("a.gif").SameImage(first));
    EXPECT_EQ(Requests.size(), 2u);
    EXPECT_EQ(first.Width(), 5) << "a holder keeps its picture";
}

} // namespace
