// tessalyn --check on the sample site, and on generated sites of 250, 1000
// and 4000 linked pages with real fonts and the image readers: each page is
// read, laid out and its links, anchors and pictures checked once, so the
// time per page should stay the same as the site grows. A site of today's
// pages (names in the wrong case, queries, escapes, folders, ID anchors) too.
// The same site of 5000 pages named ".html" takes about as long as in ".htm":
// its links need the search that ignores letter case, which reads each folder
// once.

#include "images/ImageLibrary.h"
#include "images/Resources.h"
#include "sitecheck/SiteCheck.h"
#include "surface/Screen.h"
#include "surface/qt/QtScreen.h"
#include "surface/qt/svg/QtSvgRasterizer.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

namespace {

const std::string SampleSite = TESS_SOURCE_DIR "/examples";

std::string PageName(int n, const std::string& extension)
{
    std::ostringstream name;
    name << 'p' << n << extension;
    return name.str();
}

// Page i links to the next and the previous page (an anchor there), to an
// anchor of its own, to a page further on from a table cell, and outside;
// it shows a logo on a background tile, both shared by every page.
std::string GeneratedPage(int i, int count, const std::string& extension)
{
    const auto page
        = [count, &extension](int n) { return PageName((n % count + count) % count, extension); };
    std::ostringstream html;
    html << "<HTML><HEAD><TITLE>Page " << i << "</TITLE></HEAD>\n"
         << "<BODY BACKGROUND=\"pictures/paper.gif\">\n"
         << "<H1><A NAME=\"top\">Page " << i << "</A></H1>\n"
         << "<IMG SRC=\"pictures/logo.gif\" ALT=\"logo\">\n";
    for (int p = 0; p < 3; ++p) {
        html << "<P>This paragraph of a generated site says little, at some length, so that the "
                "page has lines to break: <A HREF=\""
             << page(i + 1) << "\">the next page</A>, <A HREF=\"" << page(i - 1)
             << "#part2\">the previous one</A>, <A HREF=\"#part2\">further down</A> and "
                "<A HREF=\"http://example.com/\">somewhere else</A>.\n";
    }
    html << "<H2><A NAME=\"part2\">Part two</A></H2>\n"
         << "<TABLE BORDER><TR><TH>Where<TH>Link<TR><TD>Ahead<TD><A HREF=\"" << page(i * 7 + 3)
         << "#top\">jump</A></TABLE>\n</BODY></HTML>\n";
    return html.str();
}

// Generated once per size and kept for the run; the answer is its first page.
std::string GeneratedSite(int count, const std::string& extension = ".htm")
{
    static std::map<std::pair<int, std::string>, std::unique_ptr<QTemporaryDir>> sites;
    auto& folder = sites[{ count, extension }];
    const bool made = folder != nullptr;
    if (!made) {
        folder = std::make_unique<QTemporaryDir>();
    }
    const std::filesystem::path root = folder->path().toStdString();
    if (!made) {
        std::filesystem::create_directory(root / "pictures");
        for (const char* picture : { "logo.gif", "paper.gif" }) {
            std::filesystem::copy_file(
                SampleSite + "/pictures/" + picture, root / "pictures" / picture);
        }
        for (int i = 0; i < count; ++i) {
            std::ofstream(root / PageName(i, extension)) << GeneratedPage(i, count, extension);
        }
    }
    return (root / PageName(0, extension)).string();
}

// Pages of today: page i links to the next in the wrong letter case (one
// problem each), to a folder's index with a query, through an escape, and to
// an ID anchor of a page further on. Generated once per size.
std::string TodaysSite(int count)
{
    static std::map<int, std::unique_ptr<QTemporaryDir>> sites;
    auto& folder = sites[count];
    const bool made = folder != nullptr;
    if (!made) {
        folder = std::make_unique<QTemporaryDir>();
    }
    const std::filesystem::path root = folder->path().toStdString();
    if (!made) {
        std::filesystem::create_directory(root / "sub dir");
        std::ofstream(root / "sub dir" / "index.html") << "<html><body>The folder.</body></html>\n";
        for (int i = 0; i < count; ++i) {
            std::ofstream(root / PageName(i, ".html"))
                << "<html><body><h1 id=\"t" << (i + count - 7) % count << "\">Page " << i
                << "</h1>\n<p><a href=\"P" << (i + 1) % count
                << ".HTML\">next</a>, <a href=\"sub%20dir/?from=" << i
                << "\">the folder</a>, <a href=\"p" << (i + 7) % count << ".html#t" << i
                << "\">further on</a>.\n</body></html>\n";
        }
    }
    return (root / PageName(0, ".html")).string();
}

void Check(benchmark::State& state, const std::string& start, int pages, int problems)
{
    for (auto _ : state) {
        const TSiteReport report = CheckSite({ start });
        if (report.Pages != pages || report.Problems() != problems) {
            state.SkipWithError("the site is not what it should be");
            return;
        }
        benchmark::DoNotOptimize(report.Entries.data());
    }
    state.SetItemsProcessed(state.iterations() * pages);
}

// Five pages, which check clean.
void BM_SampleSite(benchmark::State& state)
{
    Check(state, SampleSite + "/index.htm", 5, 0);
}
BENCHMARK(BM_SampleSite)->Unit(benchmark::kMillisecond);

void BM_GeneratedSite(benchmark::State& state)
{
    const int pages = static_cast<int>(state.range(0));
    Check(state, GeneratedSite(pages), pages, 0);
    state.SetComplexityN(pages);
}
BENCHMARK(BM_GeneratedSite)
    ->Arg(250)
    ->Arg(1000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_TodaysSite(benchmark::State& state)
{
    const int pages = static_cast<int>(state.range(0));
    Check(state, TodaysSite(pages), pages + 1, pages);
    state.SetComplexityN(pages);
}
BENCHMARK(BM_TodaysSite)
    ->Arg(250)
    ->Arg(1000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// 5000 pages in one folder, linked as ".htm" and as ".html".
void BM_FolderOfPages(benchmark::State& state, const std::string& extension)
{
    Check(state, GeneratedSite(5000, extension), 5000, 0);
}
BENCHMARK_CAPTURE(BM_FolderOfPages, htm, std::string(".htm"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FolderOfPages, html, std::string(".html"))->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    TQtScreen screen;
    SetScreen(&screen);
    // The sample site shows an SVG, drawn by Qt as the program does.
    TQtSvgRasterizer rasterizer;
    SetSvgRasterizer(&rasterizer);
    InitLayoutEngine();
    InitImageLibrary();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SetSvgRasterizer(nullptr);
    SetScreen(nullptr);
    return 0;
}
