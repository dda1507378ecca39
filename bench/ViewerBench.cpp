// The viewer on the generated 1 MB page with real fonts: painting the visible
// band at the top, in the middle and at the end of the document (target 2 ms
// or less wherever the band is), and laying the page out again after a
// resize (target 30 ms or less). The page is taller than 32767 pixels, so the
// end is the last screenful that can be scrolled to.

#include "GeneratedPage.h"

#include "images/ImageLibrary.h"
#include "images/Resources.h"
#include "surface/MessageBox.h"
#include "surface/qt/QtCanvas.h"
#include "surface/qt/QtScreen.h"
#include "viewer/Pageview.h"
#include "viewer/ThumbScrollBox.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// The truncation warning of the long page is answered without a box.
class TSilentSink : public TMessageSink {
public:
    TModalResult Show(const std::string&, TMsgDlgType, TMsgDlgButtons) override
    {
        return TModalResult::mrOk;
    }
};

// The browser window's viewer: images on, no border, 800 x 600.
class TBenchViewer : public RIRARAdevur {
public:
    TBenchViewer()
    {
        SetViewImages(true);
        SetBorderStyle(TBorderStyle::bsNone);
        resize(800, 600);
        show();
        const std::string& page = GeneratedPage();
        OpenText(page.data(), static_cast<int32_t>(page.size()));
    }

    TThumbScrollBox& Scroller() { return *FScroller; }
};

// Made in main, once the application and the screen exist.
std::unique_ptr<TBenchViewer> BenchViewer;

TBenchViewer& Viewer()
{
    return *BenchViewer;
}

enum class TBand { Top, Middle, End };

void PaintBand(benchmark::State& state, TBand band)
{
    TBenchViewer& viewer = Viewer();
    TThumbScrollBox& scroller = viewer.Scroller();
    const int last = scroller.VertRange() - scroller.ClientHeight();
    scroller.SetVertPosition(band == TBand::Top ? 0 : band == TBand::Middle ? last / 2 : last);
    QImage image(scroller.ClientWidth(), scroller.ClientHeight(), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        // As the drawing area paints: document Y of the band's top at the top.
        const int top = scroller.VertPosition();
        painter.translate(0, -top);
        TQtCanvas canvas(painter);
        viewer.AreaPaint(canvas);
    }
    state.counters["y"] = scroller.VertPosition();
}

void PaintTop(benchmark::State& state)
{
    PaintBand(state, TBand::Top);
}
void PaintMiddle(benchmark::State& state)
{
    PaintBand(state, TBand::Middle);
}
void PaintEnd(benchmark::State& state)
{
    PaintBand(state, TBand::End);
}

// Alternating widths, so that every layout really breaks its lines anew.
void RelayoutAfterResize(benchmark::State& state)
{
    TBenchViewer& viewer = Viewer();
    int width = 800;
    for (auto _ : state) {
        width = width == 800 ? 760 : 800;
        viewer.resize(width, 600);
    }
}

BENCHMARK(PaintTop)->Unit(benchmark::kMillisecond);
BENCHMARK(PaintMiddle)->Unit(benchmark::kMillisecond);
BENCHMARK(PaintEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(RelayoutAfterResize)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    TQtScreen screen;
    SetScreen(&screen);
    TSilentSink sink;
    SetMessageSink(&sink);
    InitLayoutEngine();
    InitImageLibrary();
    BenchViewer = std::make_unique<TBenchViewer>();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    BenchViewer.reset();
    SetMessageSink(nullptr);
    SetScreen(nullptr);
    return 0;
}
