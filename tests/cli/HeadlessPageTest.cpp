// --render paints a page without the viewer widget; its picture must be the
// one the viewer widget paints: the scroll box's background, then the band.

#include "cli/HeadlessPage.h"
#include "cli/HeadlessMessages.h"
#include "cli/HeadlessViewer.h"
#include "images/ImageLibrary.h"
#include "images/Resources.h"
#include "surface/Screen.h"
#include "surface/qt/QtCanvas.h"
#include "surface/qt/QtScreen.h"
#include "surface/qt/QtSvgRasterizer.h"

#include <QPainter>

#include <gtest/gtest.h>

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
        EXPECT_EQ(page.Picture(100000), viewer.Picture(c.Width));
    }
}

} // namespace
