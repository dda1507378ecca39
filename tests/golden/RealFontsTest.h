#pragma once

#include "document/CurrentStyle.h"
#include "document/SectionList.h"
#include "surface/Color.h"
#include "surface/qt/QtCanvas.h"
#include "surface/qt/QtScreen.h"

#include <gtest/gtest.h>

// The Qt canvas without its advance tables: every piece and word goes to
// CharsInWidth and TextExtent.
class TNoTablesCanvas : public TQtCanvas {
public:
    using TQtCanvas::TQtCanvas;
    const int* NarrowAdvances(const TFont&) override { return nullptr; }
};

// Sections measured with real fonts: the Qt screen, and a document with the
// default fonts of the viewer.
class TRealFontsTest : public ::testing::Test {
protected:
    TRealFontsTest()
        : FPrevious(SetScreen(&FScreen))
    {
        CurrentStyle = 0;
        Doc.SetFonts("Times New Roman", 12, clBlack, clBlue, clWindow);
    }
    ~TRealFontsTest() override { SetScreen(FPrevious); }

    TQtScreen FScreen;
    TScreen* FPrevious;
    TSectionList Doc { nullptr };
};
