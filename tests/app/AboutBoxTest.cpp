/*
 * Checks the about box on its own, without the browser's form around it: how its viewer draws the
 * page and what pressing its button does. Both tests build the box on the stack and show it
 * without a modal loop, so the test body itself can read the viewer and click. The fixture
 * prepares the layout engine first, before a test body creates a box.
 */
#include "BrowserTest.h"

#include "app/Htmlabt.h"
#include "images/Resources.h"
#include "surface/qt/QtColor.h"
#include "viewer/Pageview.h"

#include <QImage>
#include <QPushButton>
#include <QTest>

#include <map>

namespace {

class AboutBoxTest : public ::testing::Test {
protected:
    AboutBoxTest() { InitLayoutEngine(); }

    TQtScreenScope Screen;
    TMessageRecorder Messages;
};

TEST_F(AboutBoxTest, ThePageIsShownInNavyMsSansSerifNineOnWhite)
{
    TAboutBox box;
    box.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(box.Viewer->DefFontName(), "MS Sans Serif");
    EXPECT_EQ(box.Viewer->DefFontSize(), 9);
    EXPECT_EQ(box.Viewer->DefFontColor(), RGB(0, 0, 128));
    EXPECT_EQ(box.Viewer->HistoryMaxCount, 0);
    EXPECT_FALSE(box.Viewer->ViewImages());

    const QImage page = box.Viewer->grab().toImage();
    // Indexing the map gives 0 for a colour that never occurs, so the lookups below need no search
    // first.
    std::map<QRgb, int> counts;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            ++counts[page.pixel(x, y)];
        }
    }
    const QRgb white = QColor(Qt::white).rgb();
    const QRgb navy = QColor(0, 0, 128).rgb();
    EXPECT_GT(counts[white], page.width() * page.height() / 2);
    EXPECT_GT(counts[navy], 0);
    // The text is navy, not the black of the viewer's own default.
    EXPECT_EQ(counts[QColor(Qt::black).rgb()], 0);
    EXPECT_TRUE(Messages.Texts.empty());
}

TEST_F(AboutBoxTest, OkEndsTheBox)
{
    TAboutBox box;
    box.show();
    EXPECT_EQ(box.size(), QSize(306, 168));
    QTest::mouseClick(box.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(box.result(), QDialog::Accepted);
    EXPECT_FALSE(box.isVisible());
}

} // namespace
