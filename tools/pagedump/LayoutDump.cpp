/*
 * Parses the options of the layout mode, lays the page out and prints the result.
 * DumpWithTestMetrics and DumpWithQt each set up a screen and a canvas and then share DumpLayout.
 * The current screen is shared state swapped through SetScreen, so it is installed before the page
 * is read and put back by a scope object.
 */
#include "LayoutDump.h"

#include "BlockDump.h"
#include "DumpedPage.h"
#include "images/ImageLibrary.h"
#include "support/TestMetrics.h"
#include "surface/Screen.h"
#include "surface/qt/QtCanvas.h"
#include "surface/qt/QtScreen.h"
#include "surface/qt/svg/QtSvgRasterizer.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <charconv>
#include <iostream>
#include <limits>

namespace {

// These values hold for options not given; when an option is repeated, the last one wins.
struct TLayoutOptions {
    std::string FileName;
    int16_t Width = 600;
    int16_t FontSize = 12;
    bool ShowImages = true;
    bool TestMetrics = false;
};

// The whole text must be a number from low to 32767, or number stays unchanged. "600" passes,
// while "", "600px", "+5" and "40000" fail. The range is checked on the int, before the cast could
// cut it off.
bool ParseNumber(const std::string& text, int16_t low, int16_t& number)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || value < low
        || value > std::numeric_limits<int16_t>::max()) {
        return false;
    }
    number = static_cast<int16_t>(value);
    return true;
}

bool ParseOptions(const std::vector<std::string>& args, TLayoutOptions& options)
{
    if (args.empty()) {
        return false;
    }
    options.FileName = args[0];
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& option = args[i];
        // An option that lacks its value matches no branch that needs one and is refused by the
        // last else.
        const bool hasValue = i + 1 < args.size();
        if (option == "--test-metrics") {
            options.TestMetrics = true;
        } else if (option == "--width" && hasValue) {
            if (!ParseNumber(args[++i], 1, options.Width)) {
                return false;
            }
        } else if (option == "--font-size" && hasValue) {
            // Sizes from 1 to 5 are accepted and raised to 6, while 0 is refused.
            if (!ParseNumber(args[++i], 1, options.FontSize)) {
                return false;
            }
            // As the viewer keeps its default size.
            options.FontSize = std::max<int16_t>(options.FontSize, 6);
        } else if (option == "--images" && hasValue
            && (args[i + 1] == "on" || args[i + 1] == "off")) {
            options.ShowImages = args[++i] == "on";
        } else {
            return false;
        }
    }
    return true;
}

// Installs a screen for the lifetime of the object.
class TScreenScope {
public:
    // SetScreen returns the screen it replaces, which the destructor puts back. The new screen is
    // not owned and must outlive this object.
    explicit TScreenScope(TScreen& screen)
        : FPrevious(SetScreen(&screen))
    {
    }
    ~TScreenScope() { SetScreen(FPrevious); }
    TScreenScope(const TScreenScope&) = delete;
    TScreenScope& operator=(const TScreenScope&) = delete;

private:
    TScreen* FPrevious;
};

// Installs an SVG rasterizer for the lifetime of the object.
class TSvgRasterizerScope {
public:
    explicit TSvgRasterizerScope(TSvgRasterizer& rasterizer)
        : FPrevious(SetSvgRasterizer(&rasterizer))
    {
    }
    ~TSvgRasterizerScope() { SetSvgRasterizer(FPrevious); }
    TSvgRasterizerScope(const TSvgRasterizerScope&) = delete;
    TSvgRasterizerScope& operator=(const TSvgRasterizerScope&) = delete;

private:
    TSvgRasterizer* FPrevious;
};

// Reads and lays out the page on the screen installed, measuring on canvas.
int DumpLayout(const TLayoutOptions& options, TCanvas& canvas)
{
    InitImageLibrary();
    TDumpedPage page(options.FileName, options.FontSize, options.ShowImages);
    int16_t scrollWidth = 0;
    const int32_t height = page.Document.Layout(canvas, 0, options.Width, scrollWidth);
    std::cout << "document height=" << height << " scroll=" << scrollWidth << '\n';
    DumpPageInfo(std::cout, page.Document, page.Anchors, page.Page);
    DumpBlocks(std::cout, page.Document, 0, TDumpKind::Layout);
    // The error is passed on only after the dump, so a partly read page is still shown.
    page.RethrowError();
    return 0;
}

int DumpWithTestMetrics(const TLayoutOptions& options)
{
    TTestScreen screen;
    // Declared after the screen and so destroyed before it, which keeps a dead screen from staying
    // installed.
    const TScreenScope installed(screen);
    TRecordingCanvas canvas;
    return DumpLayout(options, canvas);
}

// Real fonts: the Qt backend, measuring on a picture, with no window.
int DumpWithQt(const TLayoutOptions& options)
{
    // Qt chooses its platform when the application object is built, so this comes first. A
    // platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // QGuiApplication keeps referring to argc and argv, so both must outlive it.
    int argc = 1;
    char name[] = "pagedump";
    char* argv[] = { name, nullptr };
    const QGuiApplication application(argc, argv);
    TQtScreen screen;
    const TScreenScope installed(screen);
    TQtSvgRasterizer rasterizer;
    const TSvgRasterizerScope svgInstalled(rasterizer);
    // One pixel is enough, as the picture only gives the painter a device to measure on.
    QImage picture(1, 1, QImage::Format_ARGB32);
    QPainter painter(&picture);
    TQtCanvas canvas(painter);
    return DumpLayout(options, canvas);
}

} // namespace

int LayoutDump(const std::vector<std::string>& args)
{
    TLayoutOptions options;
    if (!ParseOptions(args, options)) {
        std::cerr << "usage: pagedump layout FILE [--width W] [--font-size N] [--images on|off] "
                     "[--test-metrics]\n";
        return 2;
    }
    return options.TestMetrics ? DumpWithTestMetrics(options) : DumpWithQt(options);
}
