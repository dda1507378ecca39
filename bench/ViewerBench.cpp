// The viewer on the generated 1 MB page with real fonts: painting the visible
// 800 x 600 band at the top, in the middle and at the end of the document
// (target 1 ms or less wherever the band is), on the page and on pages of 4
// and 16 times its size (the same figure within 10%: a screenful costs the
// same on a page of any length), and laying the 1 MB page out again after a
// resize (target 30 ms or less). The longer pages begin with the 1 MB page,
// so the band in the middle of the 1 MB page shows the same text on all
// three; the middles of the longer pages would show other text, as the end
// bands do (the counter "chars" says how much text each band holds).

#include "GeneratedPage.h"

#include "document/Section.h"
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

#include <map>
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
    explicit TBenchViewer(const std::string& page)
    {
        SetViewImages(true);
        SetBorderStyle(TBorderStyle::bsNone);
        resize(800, 600);
        show();
        OpenText(page.data(), static_cast<int32_t>(page.size()));
    }

    TThumbScrollBox& Scroller() { return *FScroller; }

    // The characters of the text lines that meet the band from top down.
    int CharsIn(TCoord top, TCoord bottom) const
    {
        int chars = 0;
        for (const auto& block : *FDocument) {
            const auto* section = dynamic_cast<const TSection*>(block.get());
            if (!section || block->BlockTop >= bottom
                || int64_t { block->BlockTop } + block->BlockHeight <= top) {
                continue;
            }
            int64_t y = block->BlockTop;
            for (int i = 0; i < section->LineList.Count(); ++i) {
                const LineRec& line = *section->LineList[i];
                if (y + line.FullHeight() > top && y < bottom) {
                    chars += line.CharCount;
                }
                y += line.FullHeight();
            }
        }
        return chars;
    }
};

// The viewers of the 1 MB page and of pages 4 and 16 times its size, made
// when first needed (once the application and the screen exist).
std::map<int, std::unique_ptr<TBenchViewer>> BenchViewers;

TBenchViewer& Viewer(int scale = 1)
{
    std::unique_ptr<TBenchViewer>& viewer = BenchViewers[scale];
    if (!viewer) {
        viewer = std::make_unique<TBenchViewer>(
            scale == 1 ? GeneratedPage() : MakeGeneratedPage(scale * GeneratedPage().size()));
    }
    return *viewer;
}

enum class TBand { Top, Middle, End };

// state.range(0) is the page's size in units of the 1 MB page.
void PaintBand(benchmark::State& state, TBand band)
{
    TBenchViewer& viewer = Viewer(static_cast<int>(state.range(0)));
    TThumbScrollBox& scroller = viewer.Scroller();
    const int last = scroller.VertRange() - scroller.ClientHeight();
    TThumbScrollBox& first = Viewer().Scroller();
    const int middle = (first.VertRange() - first.ClientHeight()) / 2;
    scroller.SetVertPosition(band == TBand::Top ? 0 : band == TBand::Middle ? middle : last);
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
    state.counters["chars"] = viewer.CharsIn(
        scroller.VertPosition(), scroller.VertPosition() + scroller.ClientHeight());
    state.counters["height"] = scroller.VertRange();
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

BENCHMARK(PaintTop)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(PaintMiddle)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(PaintEnd)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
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
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    BenchViewers.clear();
    SetMessageSink(nullptr);
    SetScreen(nullptr);
    return 0;
}
