#pragma once

#include "support/TestMetrics.h"
#include "surface/MessageBox.h"
#include "viewer/DrawArea.h"
#include "viewer/Pageview.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Records every message box and answers with the first button offered.
class TRecordingSink : public TMessageSink {
public:
    struct TMessage {
        std::string Text;
        TMsgDlgType Type;
    };

    TRecordingSink();
    ~TRecordingSink() override;
    TModalResult Show(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons) override;

    std::vector<TMessage> Messages;

private:
    TMessageSink* FPrevious;
};

// A block of fixed height that counts its layouts and font refreshes.
class TCountingBlock : public TSectionBase {
public:
    explicit TCountingBlock(int16_t height) { BlockHeight = height; }

    TCoord Layout(TCanvas& canvas, TCoord y, int16_t width, int16_t& scrollWidth) override
    {
        ++Layouts;
        return TSectionBase::Layout(canvas, y, width, scrollWidth);
    }
    void RefreshFonts() override { ++Refreshes; }

    int Layouts = 0;
    int Refreshes = 0;
};

// A viewer that shows its inner parts to the tests and counts its paints.
class TTestViewer : public RIRARAdevur {
public:
    using RIRARAdevur::FAnchorNames;
    using RIRARAdevur::FDocument;
    using RIRARAdevur::FDrawArea;
    using RIRARAdevur::FScroller;
    using RIRARAdevur::LeftMargin;

    void AreaPaint(TCanvas& canvas) override
    {
        ++Paints;
        RIRARAdevur::AreaPaint(canvas);
    }

    int Paints = 0;
};

// A shown viewer of 400 x 300 without a border, measuring with the test
// metrics, in a folder of its own for the pages it reads.
class ViewerTest : public ::testing::Test {
protected:
    ViewerTest();
    ~ViewerTest() override;

    // Writes a file below the folder (making its folders) and answers its path.
    std::string WriteFile(const std::string& relative, const std::string& content);
    std::string PathOf(const std::string& relative) const;
    void ShowText(const std::string& html);
    // Replaces the document by `count` blocks of `height` and lays it out.
    void ShowBlocks(int count, int16_t height);

    // Mouse events as the drawing area gets them, in document coordinates.
    void MoveTo(int x, int y);
    void Press(int x, int y);
    void Key(Qt::Key key);
    // Lets posted events (paints, queued work) run.
    void Settle();

    int VertPosition() const { return Viewer->FScroller->VertPosition(); }
    int ClientHeight() const { return Viewer->FScroller->ClientHeight(); }

    TTestScreenScope Screen;
    TRecordingSink Sink;
    QTemporaryDir Dir;
    std::unique_ptr<TTestViewer> Viewer;
};
