/*
 * Prints a page through the viewer widget into a temporary PDF, then copies that into the output
 * and commits it. Options are parsed and the target is tested before the page is loaded, so a bad
 * command line costs no reading or layout. TPageCounter sits between viewer and printer,
 * forwarding the calls, and its count tells whether the job produced a page.
 */
#include "cli/HeadlessPrint.h"

#include "cli/HeadlessOutput.h"
#include "cli/HeadlessSession.h"
#include "cli/HeadlessViewer.h"
#include "surface/Exceptions.h"
#include "surface/OutOfMemory.h"
#include "viewer/QtPrinterSurface.h"

#include <QApplication>
#include <QPrinter>
#include <QTemporaryFile>

#include <new>

namespace {

// The viewer's own width does not matter: the print copy is laid out for the paper.
constexpr int ViewerWidth = 800;
// All pages, as the browser window prints them.
constexpr int LastPage = 9999;

struct TPageRange {
    int First = 1;
    int Last = LastPage;
};

// For "3-7" the dash is at 1, which gives "3" and "7". A lone "5" has no second number and is
// refused, and "2-4-6" fails because "4-6" is not digits only. The upper limit also lets RunPrint
// narrow both numbers to int16_t without loss.
TPageRange PageRange(const TCommandLine& commandLine)
{
    if (!commandLine.Has("pages")) {
        return {};
    }
    const std::string& text = commandLine.Options.at("pages");
    const std::size_t dash = text.find('-');
    const std::optional<int> first = WholeNumber(std::string_view(text).substr(0, dash));
    const std::optional<int> last = dash == std::string::npos
        ? std::nullopt
        : WholeNumber(std::string_view(text).substr(dash + 1));
    if (!first || !last || *first < 1 || *first > *last || *last > LastPage) {
        throw ECommandLineError("--pages must be A-B with 1 <= A <= B <= "
            + std::to_string(LastPage) + ", not '" + text + "'");
    }
    return { *first, *last };
}

QPageSize::PageSizeId Paper(const TCommandLine& commandLine)
{
    if (!commandLine.Has("paper")) {
        return QPageSize::A4;
    }
    const QString name = QString::fromStdString(commandLine.Options.at("paper")).toLower();
    if (name == "a4") {
        return QPageSize::A4;
    }
    if (name == "letter") {
        return QPageSize::Letter;
    }
    throw ECommandLineError("--paper must be a4 or letter");
}

} // namespace

void TPageCounter::BeginDoc()
{
    FPrinter.BeginDoc();
    // A job opens on its first page without a NewPage call, so two NewPage calls make a count of
    // 3.
    FPages = 1;
}

void TPageCounter::NewPage()
{
    FPrinter.NewPage();
    ++FPages;
}

void TPageCounter::EndDoc()
{
    FPrinter.EndDoc();
}

void TPageCounter::Abort()
{
    FPrinter.Abort();
    FPages = 0;
}

void SetUpPdfPrinter(QPrinter& printer, QPageSize::PageSizeId paper, const QString& fileName)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    printer.setPageSize(QPageSize(paper));
    printer.setCreator(QStringLiteral("Tessalyn " TESS_VERSION));
}

int RunPrint(
    int& argc, char** argv, const std::vector<std::string>& files, const TCommandLine& commandLine)
{
    // Made first, as a QApplication must exist before a widget does, and therefore destroyed last,
    // after the viewer and the printer.
    THeadlessSession session(argc, argv, [](int& count, char** arguments) {
        return std::unique_ptr<QGuiApplication>(std::make_unique<QApplication>(count, arguments));
    });
    const std::string& page = files.front();
    const std::string& output = commandLine.Required("output");
    const TPageRange pages = PageRange(commandLine);
    const QPageSize::PageSizeId paper = Paper(commandLine);
    THeadlessOutput file(output, page);
    THeadlessViewer viewer(ViewerWidth, true);
    const bool whole = viewer.Load(page);

    // The printer writes a file by name; the output is replaced from it only
    // when every page was printed.
    QTemporaryFile pdf;
    if (!pdf.open()) {
        file.Fail(pdf.errorString());
    }
    QPrinter printer(QPrinter::HighResolution);
    SetUpPdfPrinter(printer, paper, pdf.fileName());
    printer.setDocName(QString::fromStdString(viewer.DocTitle()));
    TQtPrinterSurface surface(printer);
    TPageCounter counter(surface);
    viewer.PrintPages(static_cast<int16_t>(pages.First), static_cast<int16_t>(pages.Last), counter);
    if (counter.Pages() == 0) {
        throw EInOutError(
            "nothing to print: the page ends before page " + std::to_string(pages.First));
    }
    // Tested before the output gets a byte, so a print that ran short of memory does not replace
    // an older file.
    if (OutOfMemoryNoted()) {
        throw std::bad_alloc();
    }
    // Nothing was read through this handle before, so readAll starts at the first byte of what the
    // printer wrote under that name.
    file.Write(pdf.readAll());
    file.Commit();
    // A page read only in part is still printed and written, but answers 1.
    return whole ? 0 : 1;
}
