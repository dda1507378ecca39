/*
 * Checks SVG reading in two stages. The scanner turns the text into a copy without outside
 * references, or refuses it, and the picture size is worked out from the scan. The reader then
 * gives the copy and a clear bitmap to whichever rasterizer is installed. The tests install a fake
 * one, so they can see what would be drawn and whether drawing was reached at all. The rasterizer
 * and the progress handler are global, so each must be put back after a test.
 */
#include "ImageFixtures.h"

#include "images/PictureReader.h"
#include "images/SvgReader.h"
#include "images/SvgText.h"
#include "surface/SvgRasterizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// The attributes follow the namespace directly, so a non-empty list must begin with a space.
// Nothing is escaped, which lets the tests put in broken markup.
std::string Svg(const std::string& attributes, const std::string& body = "")
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\"" + attributes + ">" + body + "</svg>";
}

TEST(SvgText, SizeComesFromWidthHeightOrViewBox)
{
    struct Case {
        std::string Attributes;
        int64_t Width;
        int64_t Height;
    };
    // Units are turned into pixels at 96 to the inch and rounded: 15pt is 15 * 96 / 72 = 20, 1cm
    // is 37.8 and becomes 38, and 2pc is 32. With one side given, 40 wide on a 20 x 10 viewBox
    // makes 40 * 10 / 20 = 20 high. A relative or negative length counts as not given. A huge one
    // becomes one more than the pixel limit, so that a later size check still sees it as too
    // large.
    const Case cases[] = {
        { " width=\"40\" height=\"20\"", 40, 20 },
        { " width='40px' height = \"20.4\"", 40, 20 },
        { " width=\"15pt\" height=\"0.25in\"", 20, 24 },
        { " width=\"1cm\" height=\"10mm\"", 38, 38 },
        { " width=\"2pc\" height=\"3\"", 32, 3 },
        { " viewBox=\"0 0 20 10\"", 20, 10 },
        { " viewBox=\"-5,-5, 30,12\"", 30, 12 },
        // One side given: the other follows the viewBox's proportions.
        { " width=\"40\" viewBox=\"0 0 20 10\"", 40, 20 },
        { " height=\"30\" viewBox=\"0 0 20 10\"", 60, 30 },
        // Width and height win over the viewBox.
        { " width=\"40\" height=\"40\" viewBox=\"0 0 20 10\"", 40, 40 },
        // Nothing absolute: 150 x 150, or 150 for the missing side.
        { "", 150, 150 },
        { " width=\"100%\" height=\"100%\"", 150, 150 },
        { " width=\"2em\" height=\"-3\"", 150, 150 },
        { " width=\"40\"", 40, 150 },
        { " viewBox=\"0 0 0 10\"", 150, 150 },
        { " viewBox=\"0 0 20\"", 150, 150 },
        // Too large for a picture, not wrapped around.
        { " width=\"1e300\" height=\"1\"", MaxPicturePixels + 1, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Attributes);
        const std::optional<TSvgText> svg = ScanSvg(Svg(c.Attributes));
        ASSERT_TRUE(svg);
        const TSvgSize size = SvgPictureSize(*svg);
        EXPECT_EQ(size.Width, c.Width);
        EXPECT_EQ(size.Height, c.Height);
    }
}

TEST(SvgText, ReferencesOutsideTheDocumentAreEmptied)
{
    struct Case {
        std::string Body;
        std::string Safe;
    };
    // Only the value goes: quotes, spaces and neighbouring attributes must come out as they were.
    // A url() is replaced by url(#), and @import loses its name as well as its address. A
    // reference starting with # is kept on use, even after a space, but not on image.
    const Case cases[] = {
        { "<image xlink:href=\"file:///etc/passwd\"/>", "<image xlink:href=\"\"/>" },
        { "<image href='http://127.0.0.1/x.png' width='5'/>", "<image href='' width='5'/>" },
        { "<image x:href = \"pic.png\"/>", "<image x:href = \"\"/>" },
        { "<image xlink:href=\"&#47;etc/passwd\"/>", "<image xlink:href=\"\"/>" },
        // Embedded pictures could be SVG documents naming files in turn.
        { "<image xlink:href=\"data:image/svg+xml;base64,PHN2Zz4=\"/>",
            "<image xlink:href=\"\"/>" },
        { "<rect fill=\"url(http://a/b.svg#g)\"/>", "<rect fill=\"url(#)\"/>" },
        { "<rect style=\"fill:URL( 'file:x.svg#g' )\"/>", "<rect style=\"fill:url(#)\"/>" },
        { "<style>@import url(x.css); a{}</style>", "<style>@ignored url(#); a{}</style>" },
        { "<style><![CDATA[rect{fill:url(/x#y)}]]></style>",
            "<style><![CDATA[rect{fill:url(#)}]]></style>" },
        // A picture named by a fragment would still be looked for as a file.
        { "<image xlink:href=\"#a\"/><svg:image xlink:href=\"#a\"/>",
            "<image xlink:href=\"\"/><svg:image xlink:href=\"\"/>" },
        // Places inside the document stay.
        { "<use xlink:href=\"#a\"/><rect fill=\"url(#g)\"/>",
            "<use xlink:href=\"#a\"/><rect fill=\"url(#g)\"/>" },
        { "<use href=\" #a\"/>", "<use href=\" #a\"/>" },
        // An attribute that only ends in "href" is no link.
        { "<a nothref=\"x.png\"/>", "<a nothref=\"x.png\"/>" },
        // Comments and text are left alone.
        { "<!-- <image href=\"a\"/> --><text>a > b</text>",
            "<!-- <image href=\"a\"/> --><text>a > b</text>" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Body);
        const std::optional<TSvgText> svg = ScanSvg(Svg("", c.Body));
        ASSERT_TRUE(svg);
        // The whole text is compared, so the root's namespace address must also survive: it is a
        // name, not a link.
        EXPECT_EQ(svg->Safe, Svg("", c.Safe));
    }
}

TEST(SvgText, ProcessingInstructionsOtherThanTheDeclarationGo)
{
    // Both instructions begin with "<?xml", so the name has to be matched to its end: a tab ends
    // the declaration's name, a hyphen continues the other's. The line break between them stays.
    const std::optional<TSvgText> svg = ScanSvg(
        "<?xml\tversion=\"1.0\"?>\n<?xml-stylesheet href=\"file:///etc/x.css\"?>" + Svg(""));
    ASSERT_TRUE(svg);
    EXPECT_EQ(svg->Safe, "<?xml\tversion=\"1.0\"?>\n" + Svg(""));
}

TEST(SvgText, DocumentsThatCannotBeReadSafelyAreRefused)
{
    std::string nested;
    for (int i = 0; i < MaxSvgDepth; ++i) {
        nested += "<g>";
    }
    std::string closed = nested;
    for (int i = 0; i < MaxSvgDepth; ++i) {
        closed += "</g>";
    }
    struct Case {
        std::string Text;
        bool Read;
        const char* Why;
    };
    // The root counts as a level, so MaxSvgDepth groups inside it are one too many. Cutting 3
    // characters from the front and 4 from the end removes one "<g>" and one "</g>", which leaves
    // exactly the permitted depth. The two size cases differ in the same way: MaxSvgBytes spaces
    // plus the root are over the limit, and taking the root's own length off the spaces lands
    // exactly on it.
    const Case cases[] = {
        { Svg("", closed.substr(3, closed.size() - 7)), true, "as deep as allowed" },
        { Svg("", closed), false, "one level deeper" },
        { "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
          "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">"
                + Svg(""),
            true, "an external DTD, never fetched" },
        { "<!DOCTYPE svg [<!ENTITY a \"b\">]>" + Svg("", "&a;"), false, "an entity" },
        { "<!DOCTYPE svg [<!ATTLIST image href CDATA \"/etc/passwd\">]>" + Svg(""), false,
            "attribute defaults in an internal subset" },
        { "<!DOCTYPE svg [ ]>" + Svg(""), false, "an internal subset" },
        { "<html><svg/></html>", false, "not an SVG document" },
        { "<svg:svg xmlns:svg=\"http://www.w3.org/2000/svg\"/>", true, "a prefixed root" },
        { "", false, "no text" },
        { "just text", false, "no element" },
        { Svg("", "<g>"), false, "an element left open" },
        { Svg("", "</g></g>"), false, "more end tags than elements" },
        { "<svg width=40/>", false, "an unquoted value" },
        { "<svg width=\"40/>", false, "an unclosed value" },
        { Svg("", "<!-- open"), false, "an unclosed comment" },
        { "<svg", false, "a cut tag" },
        { Svg("", std::string(MaxSvgBytes, ' ')), false, "over the size limit" },
        { Svg("", std::string(MaxSvgBytes - Svg("").size(), ' ')), true, "at the size limit" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Why);
        EXPECT_EQ(ScanSvg(c.Text).has_value(), c.Read);
    }
}

// Records what it was asked to draw and paints every pixel.
class TFakeRasterizer : public TSvgRasterizer {
public:
    // The pixels must be looked at before the fill, or the check would see the fake's own paint.
    // The colour is half transparent, so a reader that dropped or changed alpha would show.
    bool Draw(std::string_view document, bool ownViewBox, TPictureData& picture) override
    {
        // Copied, because the view is only borrowed for the call and the tests look at the text
        // afterwards.
        Documents.emplace_back(document);
        ViewBoxes.push_back(ownViewBox);
        for (uint32_t pixel : picture.Pixels) {
            // Once false it stays false, so the flag speaks for all the draws of a test together.
            AllTransparent = AllTransparent && pixel == 0;
        }
        std::fill(picture.Pixels.begin(), picture.Pixels.end(), 0x80FF0000u);
        return Answer;
    }
    std::vector<std::string> Documents;
    std::vector<bool> ViewBoxes;
    bool AllTransparent = true;
    bool Answer = true;
};

// Puts the fake in place of the installed rasterizer for one test. A new fixture is made for each
// test, so the records start empty.
class SvgReaderTest : public ::testing::Test {
protected:
    // Installing one returns the one before it, which is kept for TearDown.
    void SetUp() override { FPrevious = SetSvgRasterizer(&Rasterizer); }
    void TearDown() override
    {
        // Must come before the fixture is destroyed, or the global pointer would be left on a dead
        // fake. The handler is cleared because one that answers false would stop the reads of
        // later tests.
        SetSvgRasterizer(FPrevious);
        SetReadProgressHandler(nullptr);
    }
    // Passes the bytes of the text without copying them, so the text has to live until the call
    // returns.
    static TBitmap Read(const std::string& text)
    {
        return ReadSvgData({ reinterpret_cast<const uint8_t*>(text.data()), text.size() });
    }

    TFakeRasterizer Rasterizer;

private:
    TSvgRasterizer* FPrevious = nullptr;
};

TEST_F(SvgReaderTest, TheRasterizerDrawsTheSafeTextOnATransparentPicture)
{
    const TBitmap picture
        = Read(Svg(" width=\"4\" height=\"3\"", "<image xlink:href=\"/etc/passwd\"/>"));
    ASSERT_TRUE(picture.Assigned());
    EXPECT_EQ(picture.Width(), 4);
    EXPECT_EQ(picture.Height(), 3);
    EXPECT_EQ(picture.Pixel(3, 2), 0x80FF0000u);
    EXPECT_TRUE(Rasterizer.AllTransparent);
    ASSERT_EQ(Rasterizer.Documents.size(), 1u);
    EXPECT_EQ(
        Rasterizer.Documents[0], Svg(" width=\"4\" height=\"3\"", "<image xlink:href=\"\"/>"));
    // Without a viewBox of its own a unit is a pixel.
    EXPECT_FALSE(Rasterizer.ViewBoxes[0]);
    // This second read adds a second entry to the records, at index 1.
    EXPECT_TRUE(Read(Svg(" viewBox=\"0 0 4 3\"")).Assigned());
    EXPECT_TRUE(Rasterizer.ViewBoxes[1]);
}

TEST_F(SvgReaderTest, NoneWithoutAPicture)
{
    struct Case {
        std::string Text;
        const char* Why;
    };
    // 8193 x 8192 is 67117056 pixels. Each case fails at another step: the pixel limit, an empty
    // side, and the scan itself.
    const Case cases[] = {
        { Svg(" width=\"8193\" height=\"8192\""), "over the picture limit" },
        { Svg(" width=\"0\" height=\"10\""), "no width" },
        { "<!DOCTYPE svg [<!ENTITY a \"b\">]>" + Svg(""), "refused text" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Why);
        EXPECT_FALSE(Read(c.Text).Assigned());
    }
    // Refused before the rasterizer is asked, so before anything is drawn.
    EXPECT_TRUE(Rasterizer.Documents.empty());

    // From here the text is good and has a size of 150 x 150. What fails is the drawing: first a
    // rasterizer that reports failure, then none installed. TearDown puts the earlier one back in
    // either case.
    Rasterizer.Answer = false;
    EXPECT_FALSE(Read(Svg("")).Assigned());
    SetSvgRasterizer(nullptr);
    EXPECT_FALSE(Read(Svg("")).Assigned());
}

TEST_F(SvgReaderTest, ProgressCanStopTheReading)
{
    // The handler is asked before the rasterizer, so a stop here costs no drawing.
    SetReadProgressHandler([] { return false; });
    EXPECT_FALSE(Read(Svg("")).Assigned());
    EXPECT_TRUE(Rasterizer.Documents.empty());
}

TEST_F(SvgReaderTest, ChosenByItsExtensionInAnyCase)
{
    // This test goes through the general file reader instead of calling the SVG reader directly.
    // The fake is still installed, so the sizes come from the files but the pixels do not.
    TImageLibraryScope library;
    const TBitmap picture = ReadImageFile(ImageFixture("svg-sized.svg"));
    ASSERT_TRUE(picture.Assigned());
    EXPECT_EQ(picture.Width(), 40);
    EXPECT_EQ(picture.Height(), 20);
    const std::string upper = std::string(TESS_BINARY_DIR) + "/SVG-NAME.SVG";
    // Replaces a copy left by a run that ended early, which would otherwise make the copy fail.
    std::filesystem::copy_file(
        ImageFixture("svg-viewbox.svg"), upper, std::filesystem::copy_options::overwrite_existing);
    EXPECT_TRUE(ReadImageFile(upper).Assigned());
    std::filesystem::remove(upper);
}

} // namespace
