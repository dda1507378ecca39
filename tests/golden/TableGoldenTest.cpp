/*
 * Draws one small HTML table on two backgrounds and compares each picture with its own golden one.
 * Draw takes the page through the whole path: the reader fills a section list, the list is laid
 * out on a Qt canvas, then painted into an image. The fixture keeps its Qt screen installed for as
 * long as a test runs.
 */
#include "GoldenImage.h"

#include "document/SectionList.h"
#include "reader/HtmlReader.h"
#include "surface/Color.h"
#include "surface/qt/QtCanvas.h"
#include "surface/qt/QtColor.h"
#include "surface/qt/QtScreen.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <string>

namespace {

// Spans both ways, a header row, alignment in cells, a link and a caption.
const char* const TablePage = "<TABLE BORDER CELLPADDING=3 CELLSPACING=2>"
                              "<CAPTION>A bordered table</CAPTION>"
                              "<TR><TH COLSPAN=2>Across two<TH ROWSPAN=2>Tall"
                              "<TR><TD>one<TD ALIGN=right>two"
                              "<TR><TD ROWSPAN=2 VALIGN=bottom>down<TD COLSPAN=2>a wide cell"
                              "<TR><TD>three<TD><A HREF=\"x.htm\">a link</A>"
                              "</TABLE>";

class TNoOwner : public TDocumentOwner {
public:
    // Gives the name back unchanged, so x.htm stays as the page wrote it.
    std::string LinkTargetFile(const std::string& name) override { return name; }
};

class TableGoldenTest : public ::testing::Test {
protected:
    TableGoldenTest()
        : FPrevious(SetScreen(&FScreen))
    {
    }
    ~TableGoldenTest() override { SetScreen(FPrevious); }

    // The page read and drawn on `background`, which decides the outlines:
    // 3-D on the button face, flat in the text colour elsewhere.
    QImage Draw(TColor background)
    {
        TSectionList document(&FOwner);
        document.SetFonts("Times New Roman", 12, clBlack, clBlue, background);
        TAnchorList anchors;
        TPageInfo page;
        ReadHtmlFromBuffer(document, anchors, TablePage, page);
        QImage image(300, 150, QImage::Format_RGB32);
        // A new QImage has undefined pixels, so it is filled before the painter starts.
        image.fill(ToQColor(ColorToRGB(document.Background)));
        QPainter painter(&image);
        TQtCanvas canvas(painter);
        int16_t scrollWidth = 0;
        const int32_t height
            = document.Layout(canvas, 0, static_cast<int16_t>(image.width() - 20), scrollWidth);
        // A fatal assertion needs a function returning void, so a table taller than 150 is
        // reported here and still painted and compared.
        EXPECT_LE(height, image.height());
        document.Paint(canvas, { 0, 0, image.width(), image.height() }, 1000, 10, 0);
        return image;
    }

private:
    // Stands before FPrevious, whose initialiser passes its address to SetScreen.
    TQtScreen FScreen;
    TScreen* FPrevious;
    TNoOwner FOwner;
};

TEST_F(TableGoldenTest, RaisedAndSunkenOnTheButtonFace)
{
    EXPECT_EQ(CompareWithGolden(Draw(clBtnFace), "Table3D"), "");
}

TEST_F(TableGoldenTest, FlatOnWhite)
{
    EXPECT_EQ(CompareWithGolden(Draw(clWhite), "TableFlat"), "");
}

} // namespace
