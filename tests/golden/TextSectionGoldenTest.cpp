/*
 * Builds a document by hand, without the HTML reader, and compares its painted picture with a
 * golden one. A paragraph mixes font styles, a link and a picture, and two list items follow it.
 * The fixture installs a Qt screen and sets up Doc, whose picture request is answered from memory.
 * The test then adds the sections in order, lays them out and paints them.
 */
#include "GoldenImage.h"

#include "document/CurrentStyle.h"
#include "document/ListItems.h"
#include "document/Section.h"
#include "document/SectionList.h"
#include "surface/Color.h"
#include "surface/qt/QtCanvas.h"
#include "surface/qt/QtColor.h"
#include "surface/qt/QtScreen.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A 24 x 16 picture of four coloured quarters.
TBitmap QuarteredPicture()
{
    auto data = std::make_shared<TPictureData>();
    data->Width = 24;
    data->Height = 16;
    for (int y = 0; y < data->Height; ++y) {
        for (int x = 0; x < data->Width; ++x) {
            const bool right = x >= 12;
            const bool bottom = y >= 8;
            // Pixels go in row by row, so (x, y) lands at y * 24 + x: (12, 0) is entry 12 and gets
            // 0xFF2060E0, (0, 8) is entry 192 and gets 0xFF20A040.
            data->Pixels.push_back(right ? (bottom ? 0xFFFFC000u : 0xFF2060E0u)
                                         : (bottom ? 0xFF20A040u : 0xFFD02020u));
        }
    }
    return TBitmap(std::move(data), nullptr);
}

class TextSectionGoldenTest : public ::testing::Test {
protected:
    TextSectionGoldenTest()
        : FPrevious(SetScreen(&FScreen))
    {
        // This variable outlives the fixture, so it is set here and not left as earlier code had
        // it.
        CurrentStyle = 0;
        Doc.SetFonts("Times New Roman", 12, clBlack, clBlue, clWindow);
        Doc.ShowImages = true;
        // The name asked for is ignored, so quarters.gif need not exist as a file.
        Doc.OnBitmapRequest = [](TDocumentOwner*, const std::string&, TBitmap& bitmap) {
            bitmap = QuarteredPicture();
        };
    }
    ~TextSectionGoldenTest() override { SetScreen(FPrevious); }

    // Starts from a new font each time, so styles do not add up: italic after bold is italic
    // alone.
    TMyFont Font(TFontStyles style = 0)
    {
        TMyFont font;
        font.SetName("Times New Roman");
        font.SetBaseSize(Doc, 12);
        font.SetStyle(style);
        return font;
    }

    TQtScreen FScreen;
    TScreen* FPrevious;
    TSectionList Doc { nullptr };
};

TEST_F(TextSectionGoldenTest, RunsLinkImageAndMarkers)
{
    auto paragraph = std::make_unique<TSection>(0, Font(), "", THorzAlign::Left);
    paragraph->AppendText(u"Plain text, ");
    paragraph->ChangeFont(Font(fsBold));
    paragraph->AppendText(u"bold, ");
    paragraph->ChangeFont(Font(fsItalic));
    paragraph->AppendText(u"italic, ");
    paragraph->ChangeFont(Font(fsUnderline));
    paragraph->AppendText(u"underlined,");
    paragraph->ChangeFont(Font());
    paragraph->AppendText(u" then ");
    paragraph->SetLink(hsHref, "next.htm", Font(fsUnderline));
    paragraph->AppendText(u"a link");
    // Ends the link and goes back to the plain font before more text is appended.
    paragraph->SetLink(hsAEnd, "", Font());
    paragraph->AppendText(u" and a picture ");
    TAttributeList attributes;
    attributes.Add(std::make_unique<TAttribute>(hsSrc, 0, "quarters.gif"));
    paragraph->AddImage(attributes);
    paragraph->AppendText(u" standing on the baseline of a line that wraps.");
    // Ownership passes to Doc and the pointer is left null, so everything must be appended before
    // this.
    Doc.Add(std::move(paragraph));

    auto bullet = std::make_unique<TUListItem>(1, Font(), "");
    bullet->AppendText(u"A bulleted item");
    Doc.Add(std::move(bullet));
    auto numbered = std::make_unique<TOListItem>(1, 3, Font(), "");
    numbered->AppendText(u"A numbered item");
    Doc.Add(std::move(numbered));

    QImage image(400, 110, QImage::Format_RGB32);
    image.fill(ToQColor(ColorToRGB(Doc.Background)));
    {
        // The block ends the painter before the image is compared.
        QPainter painter(&image);
        TQtCanvas canvas(painter);
        int16_t scrollWidth = 0;
        const int32_t height
            = Doc.Layout(canvas, 0, static_cast<int16_t>(image.width() - 20), scrollWidth);
        // A failure leaves the test here, so a page taller than 110 is neither painted nor
        // compared.
        ASSERT_LE(height, image.height());
        Doc.Paint(canvas, { 0, 0, image.width(), image.height() }, 1000, 10, 0);
    }
    EXPECT_EQ(CompareWithGolden(image, "TextSection"), "");
}

} // namespace
