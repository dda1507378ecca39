#pragma once

#include "images/ImageLibrary.h"
#include "images/Resources.h"
#include "surface/Screen.h"
#include "surface/qt/QtScreen.h"
#include "surface/qt/svg/QtSvgRasterizer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// The pages are checked as the command does: real fonts through the Qt
// screen, the image readers on with SVG drawn by Qt, and the fixture site's folder as the current
// folder, so that pages are named relative to it. Both are restored after.
class SiteCheckTest : public ::testing::Test {
protected:
    SiteCheckTest()
        : FPreviousScreen(SetScreen(&FScreen))
        , FPreviousRasterizer(SetSvgRasterizer(&FRasterizer))
        , FPreviousFolder(std::filesystem::current_path())
    {
        InitLayoutEngine();
        InitImageLibrary();
        std::filesystem::current_path(SiteFolder());
    }
    ~SiteCheckTest() override
    {
        std::filesystem::current_path(FPreviousFolder);
        SetSvgRasterizer(FPreviousRasterizer);
        SetScreen(FPreviousScreen);
    }

    static std::filesystem::path SiteFolder() { return TESS_FIXTURES "/sitecheck"; }

private:
    TQtScreen FScreen;
    TScreen* FPreviousScreen;
    TQtSvgRasterizer FRasterizer;
    TSvgRasterizer* FPreviousRasterizer;
    std::filesystem::path FPreviousFolder;
};
