/*
 * Follows an image object from its attributes through measuring to duplication, without painting.
 * Construction stores names, alignment and border; Measure takes the document, asks it for the
 * picture when images are shown and sets the box size, so tests of the box or the picture call it
 * first. The request list of the fake document shows when a fetch happened, and the fake screen
 * and recording canvas supply the text sizes that the expected boxes rely on. A duplicate starts
 * without a document and has to be measured again to get one.
 */
#include "FakeImageDocument.h"
#include "TestAttributes.h"

#include "images/ImageObj.h"
#include "images/Resources.h"
#include "support/TestMetrics.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TFont FontOf(int points)
{
    TFont font;
    font.SetName("Times New Roman");
    font.SetSize(points);
    return font;
}

class ImageObjTest : public ::testing::Test {
protected:
    void SetUp() override { InitLayoutEngine(); }

    TTestScreenScope Screen;
    TRecordingCanvas Canvas;
    TFakeImageDocument Document;
};

TEST_F(ImageObjTest, TakesItsAttributes)
{
    struct Case {
        const char* Label;
        std::vector<TAttr> Attrs;
        TVertAlign Align;
        bool Borderless;
        std::optional<std::string> Src;
        std::optional<std::string> Alt;
    };
    // Attributes are applied in order. Of the alignments tried, top and middle take effect and the
    // others change nothing, so top followed by bottom stays at the top while top followed by
    // middle moves. For the border the last value counts: 0 sets Borderless and a later 2 clears
    // it. An empty alt is kept as an empty string, distinct from no alt at all.
    const Case cases[] = {
        { "none", {}, TVertAlign::Bottom, false, std::nullopt, std::nullopt },
        { "middle", { { hsAlign, 0, "middle" } }, TVertAlign::Middle, false, std::nullopt,
            std::nullopt },
        { "mixed case", { { hsAlign, 0, "MiDdLe" } }, TVertAlign::Middle, false, std::nullopt,
            std::nullopt },
        { "top", { { hsAlign, 0, "top" } }, TVertAlign::Top, false, std::nullopt, std::nullopt },
        { "bottom", { { hsAlign, 0, "bottom" } }, TVertAlign::Bottom, false, std::nullopt,
            std::nullopt },
        { "left", { { hsAlign, 0, "left" } }, TVertAlign::Bottom, false, std::nullopt,
            std::nullopt },
        { "top then bottom", { { hsAlign, 0, "TOP" }, { hsAlign, 0, "BOTTOM" } }, TVertAlign::Top,
            false, std::nullopt, std::nullopt },
        { "top then middle", { { hsAlign, 0, "top" }, { hsAlign, 0, "middle" } },
            TVertAlign::Middle, false, std::nullopt, std::nullopt },
        { "border 0", { { hsBorder, 0, "" } }, TVertAlign::Bottom, true, std::nullopt,
            std::nullopt },
        { "border 1", { { hsBorder, 1, "" } }, TVertAlign::Bottom, false, std::nullopt,
            std::nullopt },
        { "border 0 then 2", { { hsBorder, 0, "" }, { hsBorder, 2, "" } }, TVertAlign::Bottom,
            false, std::nullopt, std::nullopt },
        { "src and alt as written", { { hsSrc, 0, "Pics/A.gif" }, { hsAlt, 0, "A Globe" } },
            TVertAlign::Bottom, false, "Pics/A.gif", "A Globe" },
        { "later src wins", { { hsSrc, 0, "a.gif" }, { hsSrc, 0, "b.gif" } }, TVertAlign::Bottom,
            false, "b.gif", std::nullopt },
        { "empty alt is alt", { { hsAlt, 0, "" } }, TVertAlign::Bottom, false, std::nullopt, "" },
        { "others ignored", { { hsWidth, 40, "" }, { hsVAlign, 0, "top" } }, TVertAlign::Bottom,
            false, std::nullopt, std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        const TImageObj image(7, Attributes(c.Attrs));
        EXPECT_EQ(image.CharIndex, 7);
        EXPECT_EQ(image.ImageAlign, c.Align);
        EXPECT_EQ(image.Borderless, c.Borderless);
        EXPECT_EQ(image.SrcName, c.Src);
        EXPECT_EQ(image.AltText, c.Alt);
        EXPECT_FALSE(image.Picture.Assigned());
        EXPECT_EQ(image.Document, nullptr);
    }
}

TEST_F(ImageObjTest, SizesItsBox)
{
    // "Globe" is 5 characters: 40 pixels at 12 points, 120 at 36 (48 high).
    struct Case {
        const char* Label;
        bool Shown;
        bool Found; // the document has a 50 x 20 picture for the name
        std::optional<std::string> Alt;
        int Points;
        int16_t Width;
        int16_t Height;
    };
    // The box is 2 higher than its picture: 50 x 20 gives 50 x 22, and the 27 x 30 broken sign
    // gives 27 x 32. Alt text beside a sign adds its width plus 4, so 32 + 40 + 4 = 76, and the
    // taller of the two sets the height, 48 against 34 at 36 points.
    const Case cases[] = {
        { "on, missing", true, false, std::nullopt, 12, 27, 32 },
        { "off", false, false, std::nullopt, 12, 32, 34 },
        { "off with alt", false, false, "Globe", 12, 32 + 40 + 4, 34 },
        { "off with tall alt", false, false, "Globe", 36, 32 + 120 + 4, 48 },
        { "on, missing, with alt", true, false, "Globe", 12, 27 + 40 + 4, 32 },
        { "on, found", true, true, std::nullopt, 12, 50, 22 },
        { "on, found, alt plays no part", true, true, "Globe", 36, 50, 22 },
        { "off, found, with alt", false, true, "Globe", 12, 32 + 40 + 4, 34 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        // Declared before the image, which holds the address of the document once measured.
        TFakeImageDocument document;
        document.Shown = c.Shown;
        if (c.Found) {
            document.Pictures["pic.gif"] = TBitmap(50, 20);
        }
        std::vector<TAttr> attrs { { hsSrc, 0, "pic.gif" } };
        if (c.Alt) {
            attrs.push_back({ hsAlt, 0, c.Alt->c_str() });
        }
        TImageObj image(0, Attributes(attrs));
        image.Measure(document, Canvas, FontOf(c.Points));
        EXPECT_EQ(image.BoxWidth, c.Width);
        EXPECT_EQ(image.BoxHeight, c.Height);
        EXPECT_EQ(image.Document, &document);
    }
}

TEST_F(ImageObjTest, MissingPictureBecomesTheSharedBrokenSign)
{
    TImageObj image(0, Attributes({}));
    image.Measure(Document, Canvas, FontOf(12));
    // An image with no src still asks once, passing no name, and then takes the sign.
    ASSERT_EQ(Document.Requests.size(), 1u);
    EXPECT_EQ(Document.Requests[0], std::nullopt);
    EXPECT_TRUE(image.Picture.SameImage(BrokenImage()));
    EXPECT_EQ(BrokenImage().Width(), 27);
    EXPECT_EQ(BrokenImage().Height(), 30);
}

TEST_F(ImageObjTest, PictureIsFetchedOnceAndKeptWhileImagesAreOff)
{
    struct Case {
        const char* Label;
        bool Found;
    };
    const Case cases[] = { { "found", true }, { "missing", false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        TFakeImageDocument document;
        document.Shown = false;
        if (c.Found) {
            document.Pictures["a.gif"] = TBitmap(40, 10);
        }
        TImageObj image(0, Attributes({ { hsSrc, 0, "a.gif" } }));
        image.Measure(document, Canvas, FontOf(12));
        EXPECT_TRUE(document.Requests.empty()) << "nothing is fetched while images are off";
        EXPECT_FALSE(image.Picture.Assigned());
        // The first pass fetches, the second switches images off and the third shows them again
        // without a new request. The missing case proves that a failed fetch is remembered too.
        for (bool shown : { true, false, true }) {
            document.Shown = shown;
            image.Measure(document, Canvas, FontOf(12));
        }
        EXPECT_EQ(document.Requests.size(), 1u);
        EXPECT_EQ(image.BoxWidth, c.Found ? 40 : 27);
    }
}

TEST_F(ImageObjTest, DuplicateSharesThePictureButNotTheBrokenSign)
{
    TFakeImageDocument document;
    document.Pictures["a.gif"] = TBitmap(40, 10);
    TImageList list;
    // The list holds one image of each state: found, missing and, at index 2, never measured.
    list.Add(std::make_unique<TImageObj>(3,
        Attributes({ { hsSrc, 0, "a.gif" }, { hsAlt, 0, "A" }, { hsAlign, 0, "top" },
            { hsBorder, 0, "" } })));
    list.Add(std::make_unique<TImageObj>(9, Attributes({ { hsSrc, 0, "gone.gif" } })));
    list.Add(std::make_unique<TImageObj>(12, Attributes({})));
    list[0]->Measure(document, Canvas, FontOf(12));
    list[1]->Measure(document, Canvas, FontOf(12));

    std::unique_ptr<TImageList> copy = list.Duplicate();
    ASSERT_EQ(copy->Count(), 3);
    const TImageObj& found = *copy->Items(0);
    EXPECT_EQ(found.CharIndex, 3);
    EXPECT_EQ(found.BoxWidth, 40);
    EXPECT_EQ(found.BoxHeight, 12);
    EXPECT_EQ(found.SrcName, "a.gif");
    EXPECT_EQ(found.AltText, "A");
    EXPECT_EQ(found.ImageAlign, TVertAlign::Top);
    EXPECT_TRUE(found.Borderless);
    // A copy is not tied to the original's document; its next Measure sets one.
    EXPECT_EQ(found.Document, nullptr);
    EXPECT_TRUE(found.Picture.SameImage(document.Pictures["a.gif"]));

    const TImageObj& broken = *copy->Items(1);
    EXPECT_EQ(broken.CharIndex, 9);
    // The copy has a sign of its own with equal pixels, so identity with the shared one must fail
    // while the size and a pixel near the middle match.
    EXPECT_FALSE(broken.Picture.SameImage(BrokenImage()));
    EXPECT_EQ(broken.Picture.Width(), 27);
    EXPECT_EQ(broken.Picture.Pixel(13, 15), BrokenImage().Pixel(13, 15));

    const TImageObj& unmeasured = *copy->Items(2);
    EXPECT_EQ(unmeasured.CharIndex, 12);
    EXPECT_FALSE(unmeasured.Picture.Assigned());
    EXPECT_EQ(unmeasured.SrcName, std::nullopt);

    // Destroys the originals, so what follows would fail if the copy still leaned on them.
    list.Clear();
    copy->Items(0)->Measure(document, Canvas, FontOf(12));
    EXPECT_EQ(copy->Items(0)->BoxWidth, 40);
    // The two requests are those made by the originals for a.gif and gone.gif; measuring the copy
    // adds none.
    EXPECT_EQ(document.Requests.size(), 2u) << "the copy keeps its picture";
}

TEST_F(ImageObjTest, PrintCopyOfBrokenImageIgnoresItsAltText)
{
    TImageObj image(0, Attributes({ { hsSrc, 0, "gone.gif" }, { hsAlt, 0, "Globe" } }));
    // Measured for the screen first, so that the copy is taken from an image already known to be
    // broken.
    image.Measure(Document, Canvas, FontOf(12));
    EXPECT_EQ(image.BoxWidth, 27 + 40 + 4);

    std::unique_ptr<TImageObj> copy = image.Duplicate();
    TFakeImageDocument printCopy;
    printCopy.Printing = true;
    copy->Measure(printCopy, Canvas, FontOf(12));
    // The 71 of the screen shrinks to the bare 27 of the sign; the height stays at 30 + 2.
    EXPECT_EQ(copy->BoxWidth, 27);
    EXPECT_EQ(copy->BoxHeight, 32);
}

} // namespace
