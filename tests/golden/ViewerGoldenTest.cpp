#include "GoldenImage.h"

#include "images/ImageLibrary.h"
#include "images/Resources.h"
#include "surface/qt/QtScreen.h"
#include "viewer/Pageview.h"

#include <QCoreApplication>
#include <QImage>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

// The fixture page as the browser window shows it: real fonts, images on, no
// border, on the default grey of button faces.
TEST(ViewerGoldenTest, PageWithTextListRuleAndPicture)
{
    TQtScreen screen;
    TScreen* previous = SetScreen(&screen);
    InitLayoutEngine();
    InitImageLibrary();
    {
        RIRARAdevur viewer;
        viewer.SetViewImages(true);
        viewer.SetBorderStyle(TBorderStyle::bsNone);
        viewer.resize(480, 300);
        viewer.show();
        QCoreApplication::processEvents();
        viewer.OpenFile(std::string(TESS_FIXTURES) + "/viewer/golden.htm");
        EXPECT_EQ(viewer.DocTitle(), "Golden page");
        const QImage picture = viewer.grab().toImage();
        EXPECT_EQ(CompareWithGolden(picture, "Viewer"), "");
        // What the window really shows: its paint went to the screen's image.
        viewer.repaint();
        const QImage shown = viewer.screen()->grabWindow(viewer.winId()).toImage();
        EXPECT_EQ(CompareWithGolden(shown, "Viewer"), "");
    }
    SetScreen(previous);
}

// A UTF-8 page of many scripts: accents, quotes and dashes, Greek,
// Cyrillic, Chinese and Japanese broken between characters, Korean and emoji
// in the faces the system's font configuration picks for them.
TEST(ViewerGoldenTest, PageOfManyScripts)
{
    TQtScreen screen;
    TScreen* previous = SetScreen(&screen);
    InitLayoutEngine();
    InitImageLibrary();
    {
        RIRARAdevur viewer;
        viewer.SetBorderStyle(TBorderStyle::bsNone);
        viewer.resize(500, 400);
        viewer.show();
        QCoreApplication::processEvents();
        viewer.OpenFile(std::string(TESS_FIXTURES) + "/viewer/unicode.htm");
        EXPECT_EQ(viewer.DocTitle(), "Today\xE2\x80\x99s text");
        EXPECT_EQ(CompareWithGolden(viewer.grab().toImage(), "Unicode"), "");
        viewer.repaint();
        const QImage shown = viewer.screen()->grabWindow(viewer.winId()).toImage();
        EXPECT_EQ(CompareWithGolden(shown, "Unicode"), "");
    }
    SetScreen(previous);
}

} // namespace
