// Tessalyn beside the engines users would pick instead, on the same pages and
// the same Qt fonts at width 780: QTextDocument (setHtml, then its document
// layout) and litehtml (with the container of PeersLitehtml.h). For every
// reference page of make-pages.py and for the HTML manuals under
// /usr/share/doc it prints read plus layout time (median of repeated runs),
// the painting of one screenful (800 x 600 on a QImage; the worst of the top,
// the middle and the end of the page) and the peak memory. The last line sums
// up the 1 MB page and the tables page.
//
// bench_PeersBench PAGES_FOLDER [--quick]
//
// Every engine and page is measured in a child process of its own
// (bench_PeersBench --child ENGINE ...), so that peak memory is that engine's
// alone: the peak resident size is reset once the page is in memory, and its
// growth while reading and laying out (painting not included) is what the
// table shows.

#include "PeersLitehtml.h"
#include "ProcessMeasures.h"

#include "document/SectionList.h"
#include "reader/HtmlReader.h"
#include "surface/Color.h"
#include "surface/qt/QtCanvas.h"
#include "surface/qt/QtScreen.h"
#include "viewer/ViewerDefaults.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int PageWidth = 780;
constexpr int ScreenWidth = 800;
constexpr int ScreenHeight = 600;

double Median(std::vector<double> values)
{
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

QImage Screenful()
{
    QImage image(ScreenWidth, ScreenHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Where a screenful is painted: its top as a fraction of how far the page
// scrolls.
constexpr std::array<double, 3> ScreenfulPlaces = { 0, 0.5, 1 };

// The top of the screenful at place on a page height pixels tall.
int ScreenfulTop(double place, double height)
{
    return static_cast<int>(place * std::max(0.0, height - ScreenHeight));
}

// One engine: reads and lays out a page, and paints a screenful of it.
class TEngine {
public:
    virtual ~TEngine() = default;
    virtual void ReadAndLayOut(const std::string& html, const QString& folder) = 0;
    // The screenful at place (see ScreenfulPlaces).
    virtual void PaintScreenful(QImage& image, double place) = 0;
};

class TTessalynOwner : public TDocumentOwner {
public:
    std::string LinkTargetFile(const std::string& name) override
    {
        return QDir(Folder).filePath(QString::fromStdString(name)).toStdString();
    }
    QString Folder;
};

class TTessalyn : public TEngine {
public:
    TTessalyn()
        : FDocument(&FOwner)
        , FMeasureImage(Screenful())
        , FMeasurePainter(&FMeasureImage)
        , FMeasureCanvas(FMeasurePainter)
    {
        FDocument.ShowImages = true;
    }

    void ReadAndLayOut(const std::string& html, const QString& folder) override
    {
        FOwner.Folder = folder;
        FDocument.Clear();
        FDocument.SetFonts(TViewerDefaults::FontName, TViewerDefaults::FontSize,
            TViewerDefaults::FontColor, TViewerDefaults::HotSpotColor, clWhite);
        TAnchorList anchors;
        TPageInfo page;
        ReadHtmlFromBuffer(FDocument, anchors, html, page);
        int16_t scrollWidth = 0;
        FHeight = FDocument.Layout(FMeasureCanvas, 0, PageWidth, scrollWidth);
    }

    void PaintScreenful(QImage& image, double place) override
    {
        QPainter painter(&image);
        // As the viewer paints a band: document Y of the band's top at the top.
        const int top = ScreenfulTop(place, FHeight);
        painter.translate(0, -top);
        TQtCanvas canvas(painter);
        constexpr int LeftMargin = 10;
        const TRect band { LeftMargin, top, ScreenWidth - 2 * LeftMargin, top + ScreenHeight };
        FDocument.Paint(canvas, band, 1000, LeftMargin, 0);
    }

private:
    TTessalynOwner FOwner;
    TSectionList FDocument;
    QImage FMeasureImage;
    QPainter FMeasurePainter;
    TQtCanvas FMeasureCanvas;
    TCoord FHeight = 0;
};

class TQTextDocument : public TEngine {
public:
    void ReadAndLayOut(const std::string& html, const QString& folder) override
    {
        FDocument = std::make_unique<QTextDocument>();
        FDocument->setDefaultFont(QFont("Times New Roman", 12));
        FDocument->setBaseUrl(QUrl::fromLocalFile(folder + "/"));
        FDocument->setHtml(QString::fromUtf8(html.data(), static_cast<qsizetype>(html.size())));
        FDocument->setTextWidth(PageWidth);
        FDocument->documentLayout()->documentSize();
    }

    void PaintScreenful(QImage& image, double place) override
    {
        QPainter painter(&image);
        const int top = ScreenfulTop(place, FDocument->size().height());
        painter.translate(0, -top);
        FDocument->drawContents(&painter, QRectF(0, top, ScreenWidth, ScreenHeight));
    }

private:
    std::unique_ptr<QTextDocument> FDocument;
};

class TLitehtml : public TEngine {
public:
    TLitehtml() { FContext.load_master_stylesheet(PeersMasterCss); }

    void ReadAndLayOut(const std::string& html, const QString& folder) override
    {
        FDocument.reset();
        FContainer = std::make_unique<TPeersLitehtml>(folder, PageWidth, ScreenHeight);
        FDocument = litehtml::document::createFromUTF8(html.c_str(), FContainer.get(), &FContext);
        FDocument->render(PageWidth);
    }

    void PaintScreenful(QImage& image, double place) override
    {
        QPainter painter(&image);
        const int top = ScreenfulTop(place, FDocument->height());
        const litehtml::position clip(0, 0, ScreenWidth, ScreenHeight);
        FDocument->draw(reinterpret_cast<litehtml::uint_ptr>(&painter), 0, -top, &clip);
    }

private:
    litehtml::context FContext;
    std::unique_ptr<TPeersLitehtml> FContainer;
    litehtml::document::ptr FDocument;
};

std::unique_ptr<TEngine> MakeEngine(std::string_view name)
{
    if (name == "tessalyn") {
        return std::make_unique<TTessalyn>();
    }
    if (name == "qtextdocument") {
        return std::make_unique<TQTextDocument>();
    }
    return std::make_unique<TLitehtml>();
}

QString FolderOf(const std::string& file)
{
    return QFileInfo(QString::fromStdString(file)).absolutePath();
}

// The child's work: the first read and layout of the files measures memory
// (before anything is painted), the rounds after it time; prints the peak in
// KB, the number of rounds, then each round's read plus layout milliseconds
// and each round's painting milliseconds (the slowest of the screenfuls at
// the top, the middle and the end). Several files are one set: each is read
// once a round and a round's times are added up (painting: averaged).
int RunChild(std::string_view engineName, int rounds, const std::vector<std::string>& files)
{
    std::vector<std::string> pages;
    for (const std::string& file : files) {
        pages.push_back(ReadFile(file));
    }
    std::unique_ptr<TEngine> engine = MakeEngine(engineName);
    ResetPeakResident();
    const long baseline = StatusKilobytes("VmRSS:");
    long peak = 0;
    std::vector<double> layouts;
    std::vector<double> paints;
    for (int round = 0; round <= rounds; ++round) {
        double layout = 0;
        double paint = 0;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            const double start = CpuMilliseconds();
            engine->ReadAndLayOut(pages[i], FolderOf(files[i]));
            layout += CpuMilliseconds() - start;
            if (round == 0) {
                peak = std::max(peak, StatusKilobytes("VmHWM:") - baseline);
            }
            double slowest = 0;
            for (const double place : ScreenfulPlaces) {
                QImage image = Screenful();
                const double paintStart = CpuMilliseconds();
                engine->PaintScreenful(image, place);
                slowest = std::max(slowest, CpuMilliseconds() - paintStart);
            }
            paint += slowest;
        }
        // The first round loads fonts and pictures: it counts for memory only.
        if (round > 0) {
            layouts.push_back(layout);
            paints.push_back(paint / static_cast<double>(pages.size()));
        }
    }
    std::cout << peak << ' ' << rounds;
    for (const std::vector<double>* times : { &layouts, &paints }) {
        for (const double time : *times) {
            std::cout << ' ' << time;
        }
    }
    std::cout << '\n';
    return 0;
}

// What the children told of one engine on one page.
struct TResult {
    std::vector<double> Layouts;
    std::vector<double> Paints;
    long PeakKilobytes = 0;
    bool Ok = true;

    double LayoutMs() const { return Median(Layouts); }
    double PaintMs() const { return Median(Paints); }
};

std::string Quote(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// Runs one child and adds what it measured to result; the first child's
// peak memory is kept.
void Measure(
    const std::string& engine, int rounds, const std::vector<std::string>& files, TResult& result)
{
    std::string command = Quote(std::filesystem::read_symlink("/proc/self/exe").string())
        + " --child " + engine + " " + std::to_string(rounds);
    for (const std::string& file : files) {
        command += ' ';
        command += Quote(file);
    }
    FILE* child = popen((command + " 2>/dev/null").c_str(), "r");
    if (!child) {
        result.Ok = false;
        return;
    }
    long peak = 0;
    int count = 0;
    bool ok = std::fscanf(child, "%ld %d", &peak, &count) == 2;
    for (std::vector<double>* times : { &result.Layouts, &result.Paints }) {
        for (int i = 0; ok && i < count; ++i) {
            double time = 0;
            ok = std::fscanf(child, "%lf", &time) == 1;
            times->push_back(time);
        }
    }
    result.Ok = pclose(child) == 0 && ok && result.Ok;
    if (result.PeakKilobytes == 0) {
        result.PeakKilobytes = peak;
    }
}

const char* const EngineNames[] = { "tessalyn", "qtextdocument", "litehtml" };
const char* const EngineTitles[] = { "Tessalyn", "QTextDocument", "litehtml" };

// The engines take turns, pass after pass, so that a change in the machine's
// load meets all three alike; rounds[e] timed rounds for engine e a pass.
std::array<TResult, 3> MeasureEngines(
    int passes, const std::array<int, 3>& rounds, const std::vector<std::string>& files)
{
    std::array<TResult, 3> results;
    for (int pass = 0; pass < passes; ++pass) {
        for (int e = 0; e < 3; ++e) {
            Measure(EngineNames[e], rounds[static_cast<std::size_t>(e)], files,
                results[static_cast<std::size_t>(e)]);
        }
    }
    return results;
}

struct TPage {
    std::string Title;
    std::vector<std::string> Files;
    long Bytes = 0;
};

TPage MakePage(const std::string& title, std::vector<std::string> files)
{
    TPage page { title, std::move(files) };
    for (const std::string& file : page.Files) {
        page.Bytes += static_cast<long>(std::filesystem::file_size(file));
    }
    return page;
}

// The HTML manuals that Debian packages install, read where they are.
std::vector<std::string> Manuals()
{
    std::vector<std::string> files;
    std::error_code error;
    for (auto entry = std::filesystem::recursive_directory_iterator("/usr/share/doc", error);
         !error && entry != std::filesystem::recursive_directory_iterator();
         entry.increment(error)) {
        const std::string extension = entry->path().extension().string();
        if (entry->is_regular_file() && (extension == ".html" || extension == ".htm")) {
            files.push_back(entry->path().string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string Fixed(double value, int decimals)
{
    std::ostringstream text;
    text << std::fixed << std::setprecision(decimals) << value;
    return text.str();
}

void PrintRow(const std::string& page, const std::string& engine, const TResult& result,
    const TResult& ours, long bytes)
{
    std::cout << std::left << std::setw(30) << page << std::setw(15) << engine << std::right;
    if (!result.Ok) {
        std::cout << "  failed\n";
        return;
    }
    const double megabytes = static_cast<double>(result.PeakKilobytes) / 1024;
    const double timesPage = static_cast<double>(result.PeakKilobytes) * 1024 / bytes;
    std::cout << std::setw(12) << Fixed(result.LayoutMs(), 1) << std::setw(10)
              << (ours.Ok && &result != &ours ? Fixed(result.LayoutMs() / ours.LayoutMs(), 1) + "x"
                                              : "")
              << std::setw(11) << Fixed(result.PaintMs(), 2) << std::setw(10) << Fixed(megabytes, 1)
              << std::setw(9) << Fixed(timesPage, 1) << "x\n";
}

int RunTable(const std::string& folder, bool quick)
{
    const auto file = [&folder](const std::string& name) { return folder + "/" + name; };
    std::vector<TPage> pages = {
        MakePage("paragraphs (1 MB)", { file("paragraphs-1x.htm") }),
        MakePage("tables (200 KB)", { file("tables.htm") }),
        MakePage("lists (10000 items)", { file("lists.htm") }),
        MakePage("pictures (100)", { file("pictures.htm") }),
    };
    const std::vector<std::string> manuals = Manuals();
    if (!manuals.empty()) {
        pages.push_back(
            MakePage("manuals (" + std::to_string(manuals.size()) + " pages)", manuals));
    }
    // Short passes, many of them: the machine's speed changes from one
    // second to the next. litehtml takes a second or more a megabyte.
    const int passes = quick ? 1 : 7;
    const std::array<int, 3> rounds = quick ? std::array { 3, 2, 1 } : std::array { 3, 1, 1 };

    std::cout << "Read plus layout at width " << PageWidth << " (CPU time, median of " << passes
              << " passes in which the engines take turns), painting of an " << ScreenWidth << " x "
              << ScreenHeight
              << " screenful (the slowest of top, middle and end), peak memory growth while "
                 "reading and laying out; same Qt fonts "
                 "for all.\n\n";
    std::cout << std::left << std::setw(30) << "page" << std::setw(15) << "engine" << std::right
              << std::setw(12) << "layout ms" << std::setw(10) << "vs ours" << std::setw(11)
              << "paint ms" << std::setw(10) << "peak MB" << std::setw(10) << "x page" << '\n';
    std::array<TResult, 3> headline;
    std::array<TResult, 3> tables;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const TPage& page = pages[p];
        // The manuals are many pages, each read once a round: one round, one pass.
        const bool set = page.Files.size() > 1;
        const std::array<TResult, 3> results
            = MeasureEngines(set ? 1 : passes, set ? std::array { 1, 1, 1 } : rounds, page.Files);
        for (std::size_t e = 0; e < 3; ++e) {
            PrintRow(e == 0 ? page.Title : "", EngineTitles[e], results[e], results[0], page.Bytes);
        }
        if (p == 0) {
            headline = results;
        } else if (p == 1) {
            tables = results;
        }
    }
    if (manuals.empty()) {
        std::cout << "manuals: no *.html or *.htm under /usr/share/doc on this machine\n";
    }

    std::cout << "\nScaling of read plus layout (paragraphs page):\n";
    std::cout << std::left << std::setw(8) << "size" << std::setw(15) << "engine" << std::right
              << std::setw(12) << "ms" << std::setw(14) << "ms per MB" << '\n';
    for (const int times : { 1, 4, 16 }) {
        const std::string name = file("paragraphs-" + std::to_string(times) + "x.htm");
        const double megabytes = static_cast<double>(std::filesystem::file_size(name)) / 1048576;
        // Beyond the first size, litehtml's one run takes many seconds.
        const std::array<TResult, 3> results
            = times == 1 ? headline : MeasureEngines(1, { rounds[0], rounds[1], 1 }, { name });
        for (std::size_t e = 0; e < 3; ++e) {
            const TResult& result = results[e];
            std::cout << std::left << std::setw(8) << (std::to_string(times) + "x") << std::setw(15)
                      << EngineTitles[e] << std::right << std::setw(12)
                      << (result.Ok ? Fixed(result.LayoutMs(), 1) : "failed") << std::setw(14)
                      << (result.Ok ? Fixed(result.LayoutMs() / megabytes, 1) : "") << '\n';
        }
    }

    const double ours = headline[0].LayoutMs();
    const double oursTables = tables[0].LayoutMs();
    std::cout << '\n'
              << "speed 1MB: tessalyn " << Fixed(ours, 1) << " ms, QTextDocument "
              << Fixed(headline[1].LayoutMs(), 1) << " ms ("
              << Fixed(headline[1].LayoutMs() / ours, 1) << "x), litehtml "
              << Fixed(headline[2].LayoutMs(), 1) << " ms ("
              << Fixed(headline[2].LayoutMs() / ours, 1) << "x); tables: tessalyn "
              << Fixed(oursTables, 1) << " ms, QTextDocument " << Fixed(tables[1].LayoutMs(), 1)
              << " ms (" << Fixed(tables[1].LayoutMs() / oursTables, 1) << "x); paint "
              << Fixed(headline[0].PaintMs(), 2) << " ms\n";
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
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    int result = 1;
    if (arguments.size() >= 4 && arguments[0] == "--child") {
        result = RunChild(arguments[1], std::stoi(arguments[2]),
            std::vector<std::string>(arguments.begin() + 3, arguments.end()));
    } else if (!arguments.empty()) {
        result = RunTable(arguments[0], arguments.size() > 1 && arguments[1] == "--quick");
    } else {
        std::cerr << "usage: bench_PeersBench PAGES_FOLDER [--quick]\n";
    }
    SetScreen(nullptr);
    return result;
}
