// Reading plus layout of a generated 1 MB page (headings, paragraphs with
// bold, italic and links, lists, preformatted blocks) with real fonts at width
// 780, against Qt's QTextDocument on the same page at the same width. The
// ratio of the two is printed at the end. TessalynFreeDocument times freeing
// the read and laid-out page. Hostile pages (deep nesting, many anchors, no
// tags at all) at four times the size show that their cost grows in
// proportion.
//
// bench_BuilderBench --peak-memory [tessalyn|qt] instead reads and lays the
// page out once and prints the peak resident memory against the page size.

#include "GeneratedPage.h"

#include "document/SectionList.h"
#include "reader/HtmlReader.h"
#include "surface/Color.h"
#include "surface/qt/QtCanvas.h"
#include "surface/qt/QtScreen.h"
#include "viewer/ViewerDefaults.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <iostream>
#include <map>
#include <string>
#include <string_view>

#include <sys/resource.h>

namespace {

constexpr int16_t LayoutWidth = 780;

class TNoOwner : public TDocumentOwner {
public:
    std::string LinkTargetFile(const std::string& name) override { return name; }
};

// A document and the 800 x 600 picture it is laid out on.
struct TBenchDocument {
    TNoOwner Owner;
    TSectionList Document { &Owner };
    QImage Image { 800, 600, QImage::Format_RGB32 };
    QPainter Painter { &Image };
    TQtCanvas Canvas { Painter };
};

void ReadAndLayOut(
    TSectionList& document, TCanvas& canvas, const std::string& html = GeneratedPage())
{
    document.Clear();
    TViewerDefaults::Apply(document);
    TAnchorList anchors;
    TPageInfo page;
    ReadHtmlFromBuffer(document, anchors, html, page);
    int16_t scrollWidth = 0;
    benchmark::DoNotOptimize(document.Layout(canvas, 0, LayoutWidth, scrollWidth));
}

void QtSetHtmlAndLayOut()
{
    QTextDocument document;
    document.setDefaultFont(QFont("Times New Roman", 12));
    document.setHtml(QString::fromLatin1(
        GeneratedPage().data(), static_cast<qsizetype>(GeneratedPage().size())));
    document.setTextWidth(LayoutWidth);
    benchmark::DoNotOptimize(document.documentLayout()->documentSize());
}

void TessalynReadAndLayout(benchmark::State& state)
{
    TBenchDocument bench;
    bench.Document.ShowImages = true;
    for (auto _ : state) {
        ReadAndLayOut(bench.Document, bench.Canvas);
    }
    state.counters["blocks"] = bench.Document.Count();
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(GeneratedPage().size()));
}

void QTextDocumentSetHtmlAndLayout(benchmark::State& state)
{
    for (auto _ : state) {
        QtSetHtmlAndLayOut();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(GeneratedPage().size()));
}

// Freeing the read and laid-out page, as the next page's reading begins.
void TessalynFreeDocument(benchmark::State& state)
{
    TBenchDocument bench;
    bench.Document.ShowImages = true;
    for (auto _ : state) {
        state.PauseTiming();
        ReadAndLayOut(bench.Document, bench.Canvas);
        state.ResumeTiming();
        bench.Document.Clear();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(GeneratedPage().size()));
}

BENCHMARK(TessalynReadAndLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(TessalynFreeDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(QTextDocumentSetHtmlAndLayout)->Unit(benchmark::kMillisecond);

std::string Repeated(std::string_view piece, int64_t count)
{
    std::string html;
    html.reserve(piece.size() * static_cast<std::size_t>(count));
    for (int64_t i = 0; i < count; ++i) {
        html += piece;
    }
    return html;
}

void ReadHostilePage(benchmark::State& state, const std::string& html)
{
    TBenchDocument bench;
    for (auto _ : state) {
        ReadAndLayOut(bench.Document, bench.Canvas, html);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(html.size()));
    state.SetComplexityN(state.range(0));
}

void NestedLists(benchmark::State& state)
{
    ReadHostilePage(
        state, Repeated("<UL><LI>x", state.range(0)) + Repeated("</UL>", state.range(0)));
}

void NestedBlockQuotes(benchmark::State& state)
{
    ReadHostilePage(state,
        Repeated("<BLOCKQUOTE>x", state.range(0)) + Repeated("</BLOCKQUOTE>", state.range(0)));
}

// A paragraph every hundred anchors, as pages have them.
void ManyAnchors(benchmark::State& state)
{
    std::string html;
    for (int64_t i = 0; i < state.range(0); ++i) {
        html += (i % 100 == 0 ? "<P><A NAME=a" : "<A NAME=a") + std::to_string(i) + ">x</A> ";
    }
    ReadHostilePage(state, html);
}

// Every </A> starts a font run, so one section gathers runs until its text
// limit; laying it out must cost in proportion to them, not their square.
void ManyAnchorsInOneSection(benchmark::State& state)
{
    std::string html;
    for (int64_t i = 0; i < state.range(0); ++i) {
        html += "<A NAME=a" + std::to_string(i) + ">x</A> ";
    }
    ReadHostilePage(state, html);
}

void NoTags(benchmark::State& state)
{
    ReadHostilePage(state, Repeated("words and more words\n", state.range(0) / 21));
}

BENCHMARK(NestedLists)
    ->Arg(25000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(NestedBlockQuotes)
    ->Arg(25000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(ManyAnchorsInOneSection)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(ManyAnchors)
    ->Arg(25000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(NoTags)
    ->Arg(10 * 1024 * 1024 / 4)
    ->Arg(10 * 1024 * 1024)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The console report, then how many times faster Tessalyn was.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    // The median of repetitions when there is one, else the fastest run.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                continue;
            }
            const std::string& name = run.run_name.function_name;
            const double time = run.GetAdjustedRealTime();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                FMedians[name] = time;
            } else if (run.run_type == Run::RT_Iteration
                && (!FFastest.contains(name) || time < FFastest[name])) {
                FFastest[name] = time;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const double ours = Time("TessalynReadAndLayout");
        const double qt = Time("QTextDocumentSetHtmlAndLayout");
        if (ours > 0 && qt > 0) {
            GetOutputStream() << "QTextDocument / Tessalyn: " << qt / ours << " times (page of "
                              << GeneratedPage().size() << " bytes)\n";
        }
    }

private:
    double Time(const std::string& name) const
    {
        if (const auto median = FMedians.find(name); median != FMedians.end()) {
            return median->second;
        }
        const auto fastest = FFastest.find(name);
        return fastest == FFastest.end() ? 0 : fastest->second;
    }

    std::map<std::string, double> FMedians;
    std::map<std::string, double> FFastest;
};

long PeakResidentKilobytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

int PeakMemory(std::string_view engine)
{
    const std::string& page = GeneratedPage();
    const long before = PeakResidentKilobytes();
    TBenchDocument bench;
    bench.Document.ShowImages = true;
    if (engine == "qt") {
        QtSetHtmlAndLayOut();
    } else {
        ReadAndLayOut(bench.Document, bench.Canvas);
    }
    const long after = PeakResidentKilobytes();
    const double pageKilobytes = static_cast<double>(page.size()) / 1024;
    std::cout << engine << ": page " << pageKilobytes << " KB, peak resident " << after
              << " KB, growth while reading and laying out " << after - before << " KB ("
              << static_cast<double>(after - before) / pageKilobytes << " times the page)\n";
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    TQtScreen screen;
    SetScreen(&screen);
    int result = 0;
    if (argc >= 2 && std::string_view(argv[1]) == "--peak-memory") {
        result = PeakMemory(argc >= 3 ? argv[2] : "tessalyn");
    } else {
        benchmark::Initialize(&argc, argv);
        TRatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
    }
    SetScreen(nullptr);
    return result;
}
