/*
 * Checks how a page's pictures are loaded against the document's memory budget, and what appears
 * in place of one that does not fit. ImagesPage builds a page whose images all fall into the first
 * block, where PicturesOf collects them after the load. The budget belongs to the document's
 * PictureFiles, so a limit has to be set before the page is opened.
 */
#include "ViewerFixture.h"

#include "document/Section.h"
#include "images/ImageObj.h"
#include "images/Resources.h"
#include "support/MadePictures.h"

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The pictures of the images of the page's first block, in order.
std::vector<TBitmap> PicturesOf(TTestViewer& viewer)
{
    // The list stays empty if the first block is not a TSection; the callers' size checks then
    // fail before an element is used.
    std::vector<TBitmap> pictures;
    const auto* section = dynamic_cast<const TSection*>(viewer.FDocument->Items(0));
    if (section) {
        for (const auto& image : *section->ImageObjs) {
            pictures.push_back(image->Picture);
        }
    }
    return pictures;
}

std::string ImagesPage(const std::vector<std::string>& names)
{
    std::string html;
    for (const std::string& name : names) {
        html += "<IMG SRC=\"" + name + "\">";
    }
    return html + " text after";
}

// Twenty names of one 8192 x 8192 picture, written as a page may write them:
// the picture is decoded once and every image shows it.
TEST_F(ViewerTest, NamesOfOneHugePictureDecodeItOnce)
{
    WriteFile("d/x.bmp", HugeRleBmp(8192, 8192));
    // The folder must exist for names that pass through it, such as "sub/../x.bmp", to lead
    // anywhere on disk.
    fs::create_directories(PathOf("d/sub"));
    fs::create_symlink(PathOf("d/x.bmp"), PathOf("d/link.bmp"));
    const std::vector<std::string> names = { "x.bmp", "./x.bmp", "././x.bmp", ".//x.bmp",
        "../d/x.bmp", "../d/./x.bmp", "./../d/x.bmp", "X.BMP", "X.bmp", "x.BMP", "sub/../x.bmp",
        "./sub/../x.bmp", "sub/./../x.bmp", "../d/sub/../x.bmp", "link.bmp", ".\\x.bmp",
        "sub\\..\\x.bmp", "..\\d\\x.bmp", "./X.BMP", "file://" + PathOf("d/x.bmp") };
    ASSERT_EQ(names.size(), 20u);
    const std::string page = WriteFile("d/page.htm", ImagesPage(names));
    Viewer->SetViewImages(true);
    Viewer->OpenFile(page);
    const std::vector<TBitmap> pictures = PicturesOf(*Viewer);
    ASSERT_EQ(pictures.size(), names.size());
    // Without this check, twenty broken signs would also count as one and the same picture.
    ASSERT_EQ(pictures[0].Width(), 8192);
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_TRUE(pictures[i].SameImage(pictures[0])) << names[i];
    }
    // One decoding takes 8192 * 8192 * 4 = 268435456 bytes; twenty would take 5368709120.
    EXPECT_EQ(Viewer->FDocument->PictureFiles.Budget.Used(), int64_t { 8192 } * 8192 * 4);
    EXPECT_TRUE(Sink.Messages.empty());
}

// With a small budget the picture that would pass it shows the broken sign,
// noted once on standard error; the page is laid out and painted all the same.
TEST_F(ViewerTest, PictureOverTheBudgetShowsTheBrokenSign)
{
    WriteFile("a.bmp", GreyBmp(100, 50)); // 20000 bytes of pixels
    WriteFile("b.bmp", GreyBmp(100, 60));
    WriteFile("c.bmp", GreyBmp(4, 3));
    WriteFile("d.bmp", GreyBmp(90, 90));
    const std::string page
        = WriteFile("page.htm", ImagesPage({ "a.bmp", "b.bmp", "c.bmp", "d.bmp" }));
    // At 4 bytes a pixel, a.bmp takes 20000. Adding 24000 for b.bmp would make 44000, so it is
    // refused and its bytes are not charged. That leaves room for the 48 of c.bmp, while d.bmp
    // needs 32400, more than the whole limit.
    Viewer->FDocument->PictureFiles.Budget.SetLimit(25000);
    Viewer->SetViewImages(true);
    testing::internal::CaptureStderr();
    Viewer->OpenFile(page);
    const std::string noted = testing::internal::GetCapturedStderr();
    EXPECT_EQ(noted.find("tessalyn: pictures over the memory budget"), 0u) << noted;
    // Two pictures are refused, but the note is a single line.
    EXPECT_EQ(std::count(noted.begin(), noted.end(), '\n'), 1) << noted;
    EXPECT_TRUE(Sink.Messages.empty()) << "no message box";

    const std::vector<TBitmap> pictures = PicturesOf(*Viewer);
    ASSERT_EQ(pictures.size(), 4u);
    EXPECT_EQ(pictures[0].Width(), 100);
    EXPECT_TRUE(pictures[1].SameImage(BrokenImage()));
    EXPECT_EQ(pictures[2].Width(), 4);
    EXPECT_TRUE(pictures[3].SameImage(BrokenImage()));

    TRecordingCanvas canvas;
    Viewer->AreaPaint(canvas);
    const auto drawn = canvas.OfKind(TDrawKind::Picture);
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_TRUE(drawn[0].Picture.SameImage(pictures[0]));
    EXPECT_TRUE(drawn[1].Picture.SameImage(BrokenImage()));
    EXPECT_TRUE(drawn[3].Picture.SameImage(BrokenImage()));
    const auto texts = canvas.OfKind(TDrawKind::Text);
    ASSERT_FALSE(texts.empty());
    // The text behind the images is drawn last, so refused pictures do not cut the block short.
    EXPECT_EQ(texts.back().Text, " text after");
}

} // namespace
