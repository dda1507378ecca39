// --render paints a page without the viewer widget; its picture must be the
// one the viewer widget paints: the scroll box's background, then the band.

#include "cli/HeadlessPage.h"
#include "cli/HeadlessMessages.h"
#include "cli/HeadlessViewer.h"
#include "cli/PngWriter.h"
#include "images/ImageLibrary.h"
#include "images/Resources.h"
#include "surface/Screen.h"
#include "surface/qt/QtCanvas.h"
#include "surface/qt/QtScreen.h"
#include "surface/qt/svg/QtSvgRasterizer.h"

#include <QBuffer>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// The viewer widget as --print shows the page, painted as its window would
// be in one band from the top.
class TViewerPicture : public THeadlessViewer {
public:
    using THeadlessViewer::THeadlessViewer;

    TCoord PageHeight() const { return FScroller->VertRange(); }

    QImage Picture(int width)
    {
        QImage picture(width, std::max(1, PageHeight()), QImage::Format_RGB32);
        QPainter painter(&picture);
        {
            TQtCanvas canvas(painter);
            FScroller->EraseBackground(canvas, 0, width, picture.height());
        }
        TQtCanvas canvas(painter);
        PaintBand(canvas, 0, picture.height());
        return picture;
    }
};

// The page painted in bands of the given height, joined into one picture.
QImage BandedPicture(THeadlessPage& page, int width, int bandRows)
{
    const int height = std::max(1, page.PageHeight());
    QImage picture(width, height, QImage::Format_RGB32);
    QPainter painter(&picture);
    for (int top = 0; top < height; top += bandRows) {
        QImage band(width, std::min(bandRows, height - top), QImage::Format_RGB32);
        page.PaintBand(band, top);
        painter.drawImage(0, top, band);
    }
    return picture;
}

// The page as --render writes it: painted band by band into the PNG writer.
QImage WrittenPicture(THeadlessPage& page, int width)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const QString error = WritePng(
        width, std::max(1, page.PageHeight()),
        [&page](QImage& band, int top) { page.PaintBand(band, top); }, buffer);
    EXPECT_EQ(error.toStdString(), "");
    return QImage::fromData(buffer.data(), "PNG").convertToFormat(QImage::Format_RGB32);
}

class HeadlessPageTest : public ::testing::Test {
protected:
    HeadlessPageTest()
    {
        SetScreen(&FScreen);
        SetSvgRasterizer(&FRasterizer);
        InitLayoutEngine();
        InitImageLibrary();
    }
    ~HeadlessPageTest() override
    {
        DoneImageLibrary();
        DoneLayoutEngine();
        SetSvgRasterizer(nullptr);
        SetScreen(nullptr);
    }

private:
    TQtScreen FScreen;
    TQtSvgRasterizer FRasterizer;
    THeadlessMessages FMessages;
};

TEST_F(HeadlessPageTest, PaintsWhatTheViewerPaints)
{
    const struct {
        const char* Page;
        int Width;
        bool Images;
    } cases[] = {
        // Pictures, a tiled background picture, a page taller than a band.
        { "examples/pictures.htm", 800, true },
        { "examples/pictures.htm", 800, false },
        // Coloured backgrounds, rules, lists and their bullets, tables.
        { "examples/index.htm", 800, true },
        { "examples/lists.htm", 300, true },
        { "examples/tables.htm", 640, true },
        { "tests/fixtures/viewer/golden.htm", 480, true },
        // A page wider than the client.
        { "examples/tables.htm", 120, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            testing::Message() << c.Page << " at " << c.Width << (c.Images ? "" : ", no images"));
        const std::string file = std::string(TESS_SOURCE_DIR "/") + c.Page;
        THeadlessPage page(c.Width, c.Images);
        ASSERT_TRUE(page.Load(file));
        TViewerPicture viewer(c.Width, c.Images);
        ASSERT_TRUE(viewer.Load(file));
        EXPECT_EQ(page.PageHeight(), viewer.PageHeight());
        const QImage expected = viewer.Picture(c.Width);
        // Bands cut through lines of text and pictures: every seam must join.
        EXPECT_EQ(WrittenPicture(page, c.Width), expected);
        EXPECT_EQ(BandedPicture(page, c.Width, 13), expected);
    }
}

} // namespace
